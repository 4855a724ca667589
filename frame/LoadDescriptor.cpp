// The process-wide catalogue: loaded once from the embedded descriptor, and
// the link tables every Extension fills.
#include <memory>

#include "frame/AceCatalog.h"
#include "frame/MainThread.h"
#include "frame/descriptor/EmbeddedDescriptor.h"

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
  if (RecordMainThread) RecordMainThread();
  if (catalogPointer != nullptr) return 0;
  std::unique_ptr<AceCatalog> built = BuildCatalog(vantrelExtJSON, vantrelExtJSONSize);
  if (!built) return -1;
  CatalogOwner& owner = Owner();
  owner.catalog = std::move(built);
  catalogPointer = owner.catalog.get();
  return 0;
}

void LinkAction(int id, AceLink link) {
  if (catalogPointer) catalogPointer->Bind(AceKind::Action, id, link);
}
void LinkCondition(int id, AceLink link) {
  if (catalogPointer) catalogPointer->Bind(AceKind::Condition, id, link);
}
void LinkExpression(int id, AceLink link) {
  if (catalogPointer) catalogPointer->Bind(AceKind::Expression, id, link);
}
