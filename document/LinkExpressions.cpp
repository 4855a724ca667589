// Binds every expression ID to the member that implements it.
#include "document/Extension.h"
#include "frame/Links.h"

void Extension::LinkExpressions() {
}
