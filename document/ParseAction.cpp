// Action 58, ParseText: the document replaced by the one a JSON text holds.
#include <new>
#include <string_view>

#include "document/Extension.h"
#include "document/json/DocumentParser.h"
#include "document/json/ReleaseTree.h"
#include "platform/OutOfMemory.h"

namespace quorvel {

// The host's text stays valid for the whole call and no handler runs
// during the parse, so it is read where it is. The document is replaced
// only once the new one is whole: a failure, memory running out included,
// keeps it as it was, and what was built is freed before the report.
void Extension::ParseText(const char* text) {
  const std::string_view source = text ? text : "";
  OwnedTree parsed;
  try {
    ParseDocument(source, parsed.value);
  } catch (const Json::exception& e) {
    ReleaseTree(parsed.value);
    SetError(e.what());
    return;
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryWhile("parsing a text of %zu bytes", source.size());
  }
  document.swap(parsed.value);
  ReleaseTree(parsed.value);  // the document replaced
  Raise(Raised::DocumentParsed);
}

}  // namespace quorvel
