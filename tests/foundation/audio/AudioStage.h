#pragma once
// A world with a memory-only preference store and an AudioManager, stepped at a fixed 1/60 s.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "foundation/audio/AudioManager.h"

namespace audiotest {

using namespace engine;
using KeloExtension::AudioManager;

constexpr float kStep = 1.0f / 60.0f;

// A clip of `seconds` of quiet noise at 8 kHz.
inline std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.01f);
  return AudioClip::FromSamples(name, samples, 1, 8000);
}

struct Stage {
  World world{3};
  AudioManager* manager = nullptr;

  Stage() { world.Emplace<PrefsStore>(); }
  AudioManager* Make(int items = 2) {
    GameObject* g = world.CreateGameObject("Audio");
    manager = g->AddComponent<AudioManager>();
    manager->defaultAudioItemAmout = items;
    world.Frame(kStep);  // Start
    return manager;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kStep);
  }
  float Decibels(const char* parameter) {
    float db = 1e9f;
    AudioSystem::Of(world).mixer().GetFloat(parameter, db);
    return db;
  }
  int Playing() {
    int n = 0;
    for (auto* item : world.FindObjectsOfType<KeloExtension::AudioItem>())
      if (item->IsPlaying()) ++n;
    return n;
  }
};

}  // namespace audiotest
