#pragma once
// The display the game is shown on.

namespace engine {

// The refresh rate of the display's current mode in Hz; 60 when it is unknown (no video yet,
// headless, or a driver that does not say).
int DisplayRefreshRate(int displayIndex = 0);

}  // namespace engine
