/*
 * Renders the game's sounds from one table and writes each as a WAV file. GenerateSounds goes
 * through SoundDefs in order, calls the row's render function, hands the signal to WriteWav and,
 * if asked, records its length, rate and peak. A sound is made only if it has a row in that table.
 */
#include "tools/soundgen/SoundSet.h"

#include <filesystem>
#include <system_error>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"
#include "tools/soundgen/Wav.h"

namespace engine::soundgen {

const std::vector<SoundDef>& SoundDefs() {
  // The flag is true for the looped sounds. RenderSwim and RenderBoatEngine also build their
  // Signal as looped, so flag and renderer have to change together.
  static const std::vector<SoundDef> defs = {
      {"catch.wav", "a creature is caught: a short rising bubbly blip", false, RenderCatch},
      {"catch_progress.wav", "a catch in progress: a soft tick", false, RenderCatchProgress},
      {"coin.wav", "one coin picked up: a bright, very short chime that repeats well", false, RenderCoin},
      {"coin_stack.wav", "a money pile picked up: a cascade of clinks", false, RenderCoinStack},
      {"buy_step.wav", "one payment step on a buy zone: a soft click-pop", false, RenderBuyStep},
      {"unlock.wav", "a zone unlocks: a happy rising arpeggio", false, RenderUnlock},
      {"level_up.wav", "the player levels up: a short fanfare", false, RenderLevelUp},
      {"splash.wav", "jumping into the sea: a splash with droplets", false, RenderSplash},
      {"swim.wav", "swimming, looped: a gentle water stroke", true, RenderSwim},
      {"dive.wav", "diving from a board: a rush of air and a deep plunge", false, RenderDive},
      {"button.wav", "any button: a short wooden click", false, RenderButton},
      {"popup_open.wav", "a popup opens: a rising bloop", false, RenderPopupOpen},
      {"popup_close.wav", "a popup closes: a falling bloop", false, RenderPopupClose},
      {"fish_into_tank.wav", "a creature drops into a tank: a plop", false, RenderFishIntoTank},
      {"boat_engine.wav", "the boat's outboard, looped: a low putter", true, RenderBoatEngine},
      {"bag_full.wav", "the bag is full: a soft two-note warning", false, RenderBagFull},
      {"music_main.wav", "background music, looped: a light seaside tune", true, RenderMusic},
  };
  return defs;
}

// error must not be null, since a failure here writes through it; written may be null to skip the
// report.
bool GenerateSounds(const std::string& dir, std::string* error, std::vector<WrittenSound>* written) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Creating a folder that already exists is no error, so a repeated run gets past this check.
  if (ec || !std::filesystem::is_directory(dir)) {
    *error = "cannot make the folder '" + dir + "'" + (ec ? " (" + ec.message() + ")" : std::string());
    return false;
  }
  for (const SoundDef& def : SoundDefs()) {
    const Signal signal = def.render();
    const std::string path = (std::filesystem::path(dir) / def.file).string();
    // The first failure ends the run but leaves the earlier files on disk and their entries in
    // written, so the caller can still list them.
    if (!WriteWav(path, signal, error)) return false;
    if (written) written->push_back({def.file, signal.seconds(), signal.rate(), PeakDb(signal)});
  }
  return true;
}

}  // namespace engine::soundgen
