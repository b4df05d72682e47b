#pragma once
// The game's sound effects, each a short one-shot at 44.1 kHz (swim is a seamless loop).
#include "tools/soundgen/Synth.h"

namespace engine::soundgen {

inline constexpr int kEffectRate = 44100;

// Catching and money.
Signal RenderCatch();
Signal RenderCatchProgress();
Signal RenderCoin();
Signal RenderCoinStack();
Signal RenderBuyStep();
Signal RenderUnlock();
Signal RenderLevelUp();
Signal RenderBagFull();

// Water.
Signal RenderSplash();
Signal RenderSwim();
Signal RenderDive();
Signal RenderFishIntoTank();
Signal RenderBoatEngine();

// Screens.
Signal RenderButton();
Signal RenderPopupOpen();
Signal RenderPopupClose();

}  // namespace engine::soundgen
