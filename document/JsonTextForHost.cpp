#include "document/JsonTextForHost.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "document/json/JsonText.h"
#include "document/json/Limits.h"

namespace quorvel {

namespace {

// The library's dump (strings as UTF-8, invalid UTF-8 refused with its type
// error 316), appended to `text`.
void DumpInto(std::string& text, const Json& value, int indent) {
  nlohmann::detail::serializer<Json> writer(nlohmann::detail::output_adapter<char, std::string>(text), ' ',
                                            Json::error_handler_t::strict);
  if (indent >= 0) {
    writer.dump(value, true, false, static_cast<unsigned int>(indent));
  } else {
    writer.dump(value, false, false, 0);
  }
}

}  // namespace

// The text is bounded first, as WriteBounded bounds it, then written once
// into a string sized from the bound (exact but for floating-point numbers)
// and handed to the host's return buffer as it is: a JSON text holds no NUL
// byte (U+0000 in a string is written escaped). Whatever stops the writing
// is reported in WriteBounded's words, by WriteBounded itself.
const char* JsonTextForHost(Extension& ext, const Json& value, int indent) {
  const std::uint64_t size = WrittenSize(value, indent);
  if (size <= MaxTextSize) {
    try {
      std::string text;
      text.reserve(static_cast<std::size_t>(size));
      DumpInto(text, value, indent);
      return ext.Runtime.AdoptString(std::move(text));
    } catch (const Json::exception&) {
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
