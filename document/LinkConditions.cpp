// Binds every condition ID to the member that implements it.
#include "document/Extension.h"
#include "frame/Links.h"

void Extension::LinkConditions() {
}
