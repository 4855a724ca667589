// Expressions about the object as a whole: the last error (0), the current
// path (14) and the whole document as JSON text (34).
#include <string>

#include "document/Extension.h"
#include "document/JsonTextForHost.h"

namespace quorvel {

namespace {

// Indents beyond this are refused: formatting never needs more. The text
// as a whole is bounded as well (document/json/JsonText.h), since it grows
// with indent times depth.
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
  // A negative indent gives the compact form; strings are written as UTF-8.
  return JsonTextForHost(*this, document, indent);
}

}  // namespace quorvel
