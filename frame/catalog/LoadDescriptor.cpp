// The process-wide catalogue, loaded once from the embedded descriptor.
#include <memory>

#include "frame/catalog/AceCatalog.h"
#include "frame/descriptor/EmbeddedDescriptor.h"

namespace quorvel {

namespace {

AceCatalog* catalogPointer = nullptr;

// Owns the catalogue until process exit; the pointer is cleared with it so
// nothing that runs later at exit reads a destroyed catalogue.
struct CatalogOwner {
  std::unique_ptr<AceCatalog> catalog;
  ~CatalogOwner() { catalogPointer = nullptr; }
};

CatalogOwner& Owner() {
  static CatalogOwner owner;
  return owner;
}

}  // namespace

AceCatalog* Catalog() { return catalogPointer; }

int LoadDescriptor() {
  // Parsed once per process, under the language's thread-safe static
  // initialisation; later calls give the first call's answer.
  static const bool loaded = [] {
    CatalogOwner& owner = Owner();
    owner.catalog = BuildCatalog(vantrelExtJSON, vantrelExtJSONSize);
    catalogPointer = owner.catalog.get();
    return catalogPointer != nullptr;
  }();
  return loaded ? 0 : -1;
}

}  // namespace quorvel
