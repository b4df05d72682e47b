#pragma once
// A profile on which the player answered the consent popup (with no consent) on an earlier
// launch, so that no popup holds a headless boot. Written before the game opens the profile.
#include <filesystem>
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "services/consent/AdConsentSetting.h"

namespace testsupport {

// Into a store the test is already filling with its own start.
inline void AnswerConsent(engine::PrefsStore& store) { store.SetInt(AdConsentSetting::kShowGDPRKey, 1); }

// Into the profile at `profileDir`, made when missing; false when the profile cannot be written.
inline bool AnswerConsent(const std::string& profileDir) {
  std::error_code ec;
  std::filesystem::create_directories(profileDir, ec);
  engine::PrefsStore store;
  if (!store.Open(profileDir)) return false;
  AnswerConsent(store);
  return store.Save();
}

}  // namespace testsupport
