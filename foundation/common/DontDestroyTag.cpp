/*
 * The tag may sit at any depth: on waking it climbs to the topmost object and makes that
 * persistent.
 */
#include "foundation/common/DontDestroyTag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"

namespace KeloExtension {

ENGINE_COMPONENT(DontDestroyTag);

void DontDestroyTag::Awake() {
  engine::SceneManager::DontDestroyOnLoad(transform()->Root()->gameObject());
}

}  // namespace KeloExtension
