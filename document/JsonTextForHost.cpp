#include "document/JsonTextForHost.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "document/json/JsonText.h"
#include "document/json/JsonWriter.h"
#include "document/json/Limits.h"

namespace quorvel {

// The text is bounded first, as WriteBounded bounds it, then written once
// by our own writer into a string sized from the bound (exact but for
// floating-point numbers) and handed to the host's return buffer as it is:
// a JSON text holds no NUL byte (U+0000 in a string is written escaped).
// Whatever stops the writing (the writer leaves invalid UTF-8 to the
// library, whose error names the byte) is reported in WriteBounded's words,
// by WriteBounded itself.
const char* JsonTextForHost(Extension& ext, const Json& value, int indent) {
  const std::uint64_t size = WrittenSize(value, indent);
  if (size <= MaxTextSize) {
    try {
      std::string text;
      if (WriteJson(value, indent, static_cast<std::size_t>(size), text) == WriteOutcome::Written) {
        return ext.Runtime.AdoptString(std::move(text));
      }
    } catch (const std::bad_alloc&) {
    }
  }
  BoundedText written = WriteBounded(value, indent);
  if (!written.error.empty()) {
    ext.SetError(written.error);
    return ext.Runtime.CopyString("");
  }
  return ext.Runtime.AdoptString(std::move(written.text));
}

}  // namespace quorvel
