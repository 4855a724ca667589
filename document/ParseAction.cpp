// Action 58, ParseText: the document replaced by the one a JSON text holds.
#include <new>
#include <string_view>

#include "document/Extension.h"
#include "document/json/read/DocumentParser.h"
#include "document/json/storage/ReleaseTree.h"
#include "platform/OutOfMemory.h"

namespace quorvel {

// The host's text stays valid for the whole call and no handler runs
// during the parse, so it is read where it is. The document is replaced
// only once the new one is whole: a failure, memory running out included,
// keeps it as it was. What a failed parse built is freed before the report
// (the owner dies with the try block, before the handler runs); the
// document replaced is freed as the swap's other half.
void Extension::ParseText(const char* text) {
  const std::string_view source = text ? text : "";
  try {
    OwnedTree parsed;
    ParseDocument(source, parsed.value);
    document.swap(parsed.value);
  } catch (const Json::exception& e) {
    SetError(e.what());
    return;
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryWhile("parsing a text of %zu bytes", source.size());
  }
  Raise(Raised::DocumentParsed);
}

}  // namespace quorvel
