// Expressions about the object as a whole: the last error (0), the current
// path (14) and the whole document as JSON text (34).
#include <string>

#include "document/Extension.h"

namespace {

// Indents beyond this are refused: the text grows with indent times depth,
// and an indent taken straight from the event sheet could otherwise ask for
// gigabytes. Formatting never needs more.
constexpr int MostIndent = 256;

}  // namespace

const char* Extension::GetLastError() { return Runtime.CopyString(lastError.c_str()); }

const char* Extension::GetCurrentPath() { return CurrentPathText(); }

const char* Extension::GetDocument(int indent) {
  if (indent > MostIndent) {
    SetError("Error: indent " + std::to_string(indent) + " is too large; the most is " +
             std::to_string(MostIndent));
    return Runtime.CopyString("");
  }
  std::string text;
  try {
    // A negative indent gives the compact form; strings are written as UTF-8.
    text = document.dump(indent, ' ', false, Json::error_handler_t::strict);
  } catch (const Json::exception& e) {
    // A stored string that is not valid UTF-8 (type error 316).
    SetError(std::string("Error: ") + e.what());
    return Runtime.CopyString("");
  }
  return Runtime.CopyString(text.c_str());
}
