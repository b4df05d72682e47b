/*
 * Makes a hidden ad overlay by copying a template, marking the copy to outlive scene loads and
 * finding its StandInAdView, and logs a reason and returns null when a step fails.
 */
#include "services/sdk/StandInScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"

namespace sdk {

StandInAdView* MakeAdView(engine::World& world, const std::string& templatePath) {
  engine::Resources* res = world.GetService<engine::Resources>();
  if (!res) {
    engine::Log::Warning("[Ads] no resources to draw " + templatePath + " from: the ad shows nothing");
    return nullptr;
  }
  std::string why;
  engine::GameObject* tmpl = res->LoadTemplate(templatePath, &why);
  if (!tmpl) {
    engine::Log::Error("[Ads] cannot draw an ad: " + why);
    return nullptr;
  }
  world.BeginConstruction();
  engine::GameObject* copy = world.Instantiate(*tmpl);
  world.EndConstruction();
  engine::SceneManager::DontDestroyOnLoad(copy);
  auto* view = copy->GetComponent<StandInAdView>();
  if (!view) {
    engine::Log::Error("[Ads] " + templatePath + " has no StandInAdView");
    // The copy is already marked to outlive scene loads, so a scene change would not clear it
    // away.
    world.Destroy(copy);
    return nullptr;
  }
  // Stays hidden until the view's Play activates it.
  copy->SetActive(false);
  return view;
}

}  // namespace sdk
