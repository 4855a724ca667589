#include "document/JsonTextForHost.h"

#include <utility>

#include "document/json/write/WriteDocument.h"

namespace quorvel {

// The written text is handed to the host's return buffer as it is: a JSON
// text holds no NUL byte (U+0000 in a string is written escaped).
const char* JsonTextForHost(Extension& ext, const Json& value, int indent) {
  BoundedText written = WriteDocument(value, indent);
  if (!written.error.empty()) {
    ext.SetError(written.error);
    return ext.Runtime.CopyString("");
  }
  return ext.Runtime.AdoptString(std::move(written.text));
}

}  // namespace quorvel
