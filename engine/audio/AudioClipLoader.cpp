/*
 * Turns sound files into 16-bit clips. LoadAudioClip reads the whole file and passes it to
 * DecodeAudioClip, which picks a decoder by the leading bytes and not by the file extension. The
 * decoders report failure as null plus an error text, and LoadAudioClip turns that into one
 * warning per path and a silent clip. Nothing is cached here, so loading a path twice decodes it
 * twice.
 */
#include "engine/audio/AudioClipLoader.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::shared_ptr<AudioClip> DecodeWav(const void* bytes, size_t size, const std::string& name, std::string* error) {
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  // The 1 makes SDL close rw, also when loading fails. The buffer it returns belongs to SDL and
  // needs SDL_FreeWAV on each way out.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length)) {
    *error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Whatever the file's sample format, clips hold 16-bit samples at the file's rate and channels.
  SDL_AudioCVT cvt;
  // Rate and channel count are the same on both sides, so only the sample format can change. Zero
  // means that no conversion is needed, and only a negative result is an error.
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, format.channels, format.freq) <
      0) {
    *error = std::string("unsupported WAV sample format (") + SDL_GetError() + ")";
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place, so the buffer must have room for the largest intermediate size: 1000
  // bytes of 8-bit sound need 2000.
  std::vector<Uint8> work(static_cast<size_t>(length) * std::max(1, cvt.len_mult));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    *error = std::string("cannot convert WAV samples (") + SDL_GetError() + ")";
    return nullptr;
  }
  // The converted size can also shrink: 4000 bytes of 32-bit samples end as 2000 bytes, which is
  // 1000 samples.
  const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  std::vector<int16_t> pcm(converted / sizeof(int16_t));
  std::memcpy(pcm.data(), work.data(), pcm.size() * sizeof(int16_t));
  // Without this, FromPcm16 would refuse the whole clip over a few stray samples.
  pcm.resize(pcm.size() - pcm.size() % format.channels);  // a torn last frame is dropped
  auto clip = AudioClip::FromPcm16(name, std::move(pcm), format.channels, format.freq);
  if (!clip) *error = "impossible channel layout";
  return clip;
}

std::shared_ptr<AudioClip> DecodeOgg(const void* bytes, size_t size, const std::string& name, std::string* error) {
  int channels = 0, rate = 0;
  short* output = nullptr;
  const int frames = stb_vorbis_decode_memory(static_cast<const unsigned char*>(bytes), static_cast<int>(size),
                                              &channels, &rate, &output);
  if (frames < 0 || channels < 1) {
    std::free(output);
    *error = "not a readable Ogg Vorbis file";
    return nullptr;
  }
  // Frames count samples per channel, hence the product. The decoder's malloc'd block is copied
  // and then released with free.
  std::vector<int16_t> pcm(output, output + static_cast<size_t>(frames) * channels);
  std::free(output);
  auto clip = AudioClip::FromPcm16(name, std::move(pcm), channels, rate);
  if (!clip) *error = "impossible channel layout";
  return clip;
}

// A missing sound is said once per path, however often content asks for it.
bool FirstReport(const std::string& path) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard lock(mutex);
  return reported.insert(path).second;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeAudioClip(const void* bytes, size_t size, const std::string& name,
                                           std::string* error) {
  // Lets the decoders write their error text without a null check when the caller wants none.
  std::string scratch;
  if (!error) error = &scratch;
  const auto* b = static_cast<const unsigned char*>(bytes);
  // Both decoders take the size as an int, so a larger one must be stopped before the casts.
  if (size > static_cast<size_t>(INT32_MAX)) {
    *error = "file too large";
    return nullptr;
  }
  // Bytes 4 to 7 hold the RIFF chunk size and are skipped; the length test comes first so that
  // short input is never read past its end.
  if (size >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WAVE", 4) == 0)
    return DecodeWav(bytes, size, name, error);
  if (size >= 4 && std::memcmp(b, "OggS", 4) == 0) return DecodeOgg(bytes, size, name, error);
  *error = "neither a WAV nor an Ogg Vorbis file";
  return nullptr;
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path) {
  std::string error;
  std::shared_ptr<AudioClip> clip;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "no such file";
  } else {
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
      error = "read error";
    else
      clip = DecodeAudioClip(bytes.data(), bytes.size(), path, &error);
  }
  // Callers never get null from here; they can tell a failed load by placeholder().
  if (clip) return clip;
  if (FirstReport(path))
    Log::Warning("[Audio] cannot load clip '" + path + "': " + error + "; playing silence instead");
  return AudioClip::Silent(path);
}

}  // namespace engine
