/*
 * Keeps both answers in the current world's preference store, looked up again on each call. With
 * no world or no store, reads give false and writes are dropped.
 */
#include "services/consent/AdConsentSetting.h"

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"

namespace {
engine::PrefsStore* Store() {
  engine::World* w = engine::World::Current();
  return w ? w->GetService<engine::PrefsStore>() : nullptr;
}
bool GetBool(const std::string& key) {
  engine::PrefsStore* s = Store();
  // Only a stored 1 is true; a missing key reads as 0, so no answer counts as no.
  return s && s->GetInt(key, 0) == 1;
}
void SetBool(const std::string& key, bool value) {
  if (engine::PrefsStore* s = Store()) s->SetInt(key, value ? 1 : 0);
}
}  // namespace

bool AdConsentSetting::IsShowGDPR() { return GetBool(kShowGDPRKey); }
void AdConsentSetting::SetShowGDPR(bool shown) { SetBool(kShowGDPRKey, shown); }
bool AdConsentSetting::UserConsent() { return GetBool(ConsentKey()); }
void AdConsentSetting::SetUserConsent(bool consent) { SetBool(ConsentKey(), consent); }
