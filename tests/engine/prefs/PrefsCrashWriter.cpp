// A writer for the crash test, which kills it at random moments: frame after frame it writes a
// rising FRAME and keys whose values follow from it, commits at the frame's end as the game
// does, then prints the committed frame. It never stops on its own.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/prefs/PrefsSystem.h"

using namespace engine;

namespace {
// Long enough to spill over several database pages, so a commit has many pages in flight.
std::string Blob(int frame) {
  return std::string(1000 + (frame * 7919) % 30000, static_cast<char>('a' + frame % 26)) + std::to_string(frame);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_crash_writer DIR\n");
    return 2;
  }
  World world;
  PrefsStore& store = PrefsSystem::Of(world).Open(argv[1]);
  if (!store.IsOpen()) return 1;
  for (int frame = store.GetInt("FRAME", 0) + 1;; ++frame) {
    store.SetInt("FRAME", frame);
    store.SetInt("TRIPLE", frame * 3);
    store.SetFloat("HALF", static_cast<float>(frame) * 0.5f);
    store.SetString("TEXT", "frame " + std::to_string(frame));
    store.SetString("BLOB", Blob(frame));
    for (int i = 0; i < 100; ++i) store.SetInt("K" + std::to_string(i), frame + i);
    if (frame % 2) store.SetInt("ODD", frame);
    else store.DeleteKey("ODD");
    world.Frame(1.0f / 60.0f);
    // A frame's commit is put off while a fold starts the log over: the next frames take it, and
    // here they write nothing new, so that each commit is still one frame's keys.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (store.Dirty()) {
      if (std::chrono::steady_clock::now() > giveUp || store.Trouble() != SaveTrouble::None) {
        std::fprintf(stderr, "prefs_crash_writer: frame %d was not committed\n", frame);
        return 1;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      world.Frame(1.0f / 60.0f);
    }
    // Now and then the app goes to the background, which folds the log into the file.
    if (frame % 100 == 0) {
      world.Pause(true);
      world.Pause(false);
    }
    std::printf("%d\n", frame);
    std::fflush(stdout);
  }
}
