/*
 * Registers the ObjectsSort component and lists its layout settings by name for the field visitor;
 * nothing here moves a transform.
 */
#include "foundation/common/ObjectsSort.h"

#include "engine/core/Registry.h"

namespace KeloExtension {

ENGINE_COMPONENT(ObjectsSort);

void ObjectsSort::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "sortMode", sortMode);
  engine::Field(v, "distanceBetweenX", distanceBetweenX);
  engine::Field(v, "distanceBetweenY", distanceBetweenY);
  engine::Field(v, "distanceBetweenZ", distanceBetweenZ);
  engine::Field(v, "sortByX", sortByX);
  engine::Field(v, "sortByY", sortByY);
  engine::Field(v, "sortByZ", sortByZ);
}

}  // namespace KeloExtension
