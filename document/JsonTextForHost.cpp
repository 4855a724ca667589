#include "document/JsonTextForHost.h"

#include "document/json/JsonText.h"

namespace quorvel {

const char* JsonTextForHost(Extension& ext, const Json& value, int indent) {
  const BoundedText written = WriteBounded(value, indent);
  if (!written.error.empty()) {
    ext.SetError(written.error);
    return ext.Runtime.CopyString("");
  }
  return ext.Runtime.CopyString(written.text.c_str());
}

}  // namespace quorvel
