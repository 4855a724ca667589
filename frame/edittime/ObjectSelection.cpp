/*
 * Answers both selection calls with the same error box and changes no selection; the object
 * arguments are ignored.
 */
#include "frame/edittime/ObjectSelection.h"

#include "platform/Diagnostics.h"

using namespace quorvel;

namespace {

// The caller passes its whole signature, because the box shows nothing else that identifies it.
void ReportMissing(const char* signature) {
  ErrorBox("Missing function", "Function %s has not been programmed on Android.", signature);
}

}  // namespace

void Drummet::ObjectSelection::SelectOneObject(RunObject*) {
  ReportMissing("void Drummet::ObjectSelection::SelectOneObject(RunObject *)");
}

void Drummet::ObjectSelection::SelectObjects(short, RunObject**, int count) {
  if (count <= 0) return;
  ReportMissing("void Drummet::ObjectSelection::SelectObjects(short, RunObject **, int)");
}
