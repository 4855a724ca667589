/*
 * Runs one extension object on the headless host and counts how often it raises condition 0, which
 * is how Parse learns that a document was refused. The descriptor is loaded before the first
 * object is constructed.
 */
#include "bench/BenchObject.h"

#include <cstdio>
#include <cstdlib>

#include "frame/catalog/AceCatalog.h"
#include "host/headless/Headless.h"

namespace bench {
namespace {
RuntimeFunctions& LoadedFunctions() {
  static const bool loaded = LoadDescriptor() == 0;
  if (!loaded) {
    std::fprintf(stderr, "The embedded descriptor did not load.\n");
    std::abort();
  }
  return headless::Functions();
}
}  // namespace

BenchObject::BenchObject() : ext(LoadedFunctions(), nullptr, this) {
  // The constructor hands this to the extension as its host reference, which is why the handler
  // can cast the wrapper back.
  headless::SetEventHandler([](Oskel::HostRef wrapper, int id) {
    if (id == 0) ++static_cast<BenchObject*>(wrapper)->errors;
  });
}

BenchObject::~BenchObject() { headless::SetEventHandler(nullptr); }

void BenchObject::Parse(const std::string& text) {
  PreparedReader reader({text.c_str()});
  // The count is a running total, so only a change across the call matters.
  const int before = errors;
  Action(58, reader);
  if (errors != before) {
    std::fprintf(stderr, "A benchmark document did not parse: %s\n", ext.lastError.c_str());
    std::abort();
  }
}

}  // namespace bench
