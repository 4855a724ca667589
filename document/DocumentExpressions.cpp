// Expressions about the object as a whole: the last error (0), the current
// path (14) and the whole document as JSON text (34).
#include "document/Extension.h"
#include "document/JsonTextForHost.h"

namespace quorvel {

const char* Extension::GetLastError() { return Runtime.CopyString(lastError.c_str()); }

const char* Extension::GetCurrentPath() { return CurrentPathText(); }

// Any indent the host passes is taken: a negative one gives the compact
// form, and strings are written as UTF-8. Depth times indent can ask for
// far more than the document's own size, so the text is bounded as a whole
// (JsonTextForHost): one too long is refused from its measure before
// anything is written.
const char* Extension::GetDocument(int indent) { return JsonTextForHost(*this, document, indent); }

}  // namespace quorvel
