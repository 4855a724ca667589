#pragma once
// Shows a long toast "<title> -  <text>" and logs it; used by MessageBox.
// Type is the log priority of the "Msg Box swallowed" line; an odd type with
// a title beginning with "Vantrel" raises SIGINT afterwards. Returns 0.
#include "platform/Diagnostics.h"

namespace quorvel {
int ShowToast(const char* text, const char* title, BoxType type);

}  // namespace quorvel
