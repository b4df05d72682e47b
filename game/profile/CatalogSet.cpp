/*
 * Fills a fresh CatalogSet by walking ForEachCatalog, loading each row's path as the list type its
 * member points to.
 */
#include "game/profile/CatalogSet.h"

#include "engine/resources/Resources.h"

CatalogSet CatalogSet::Load(engine::Resources& resources) {
  CatalogSet c;
  ForEachCatalog([&](const char* name, auto member) {
    using List = typename std::remove_reference_t<decltype(c.*member)>::element_type;
    c.*member = resources.LoadAsset<List>(PathOf(name));
  });
  return c;
}
