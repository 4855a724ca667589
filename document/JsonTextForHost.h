#pragma once
// JSON texts handed to the host: the whole document (expression 34) and the
// object and array members (expressions 4, 5, 15, 16), bounded as
// document/json/write/JsonText.h bounds them.
#include "document/Extension.h"

namespace quorvel {

// The text of `value` through the runtime's CopyString, never null. A text
// that would be too long, a stored string that is not valid UTF-8 (the
// library's type error 316) and memory running out are reported with
// "Error: " through SetError and give the empty text. `value` is not read
// after a report.
const char* JsonTextForHost(Extension& ext, const Json& value, int indent);

}  // namespace quorvel
