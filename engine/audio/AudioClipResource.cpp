// Lets Resources load sound clips by resource path ("Sounds/coin"), so content can name them.
#include "engine/audio/AudioClipLoader.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// A broken file still gives a clip, of silence, so that a missing sound never stops the game;
// the problem is reported once, naming the file.
std::shared_ptr<AudioClip> ReadClip(ResourceLoadContext& ctx) {
  std::string error;
  return DecodeAudioClip(ctx.bytes.data(), ctx.bytes.size(), ctx.file, &error);
}

const bool kRegistered = [] {
  Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, ReadClip, "AudioClip");
  return true;
}();

}  // namespace

}  // namespace engine
