#pragma once
// Loading clips from WAV and Ogg Vorbis files. A file that cannot be read is reported once and
// becomes a silent placeholder, so that the game goes on without that sound.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Never null: a missing or broken file gives AudioClip::Silent (placeholder() is true).
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);
// Decodes a WAV or Ogg Vorbis file held in memory (told apart by their headers); `name` is for
// messages. Null, with the reason in `error`, when it cannot.
std::shared_ptr<AudioClip> DecodeAudioClip(const void* bytes, size_t size, const std::string& name, std::string* error);

}  // namespace engine
