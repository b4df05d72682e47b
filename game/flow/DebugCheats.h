#pragma once
// The debug console's cheats: money, pearls and pipes for the player, a broken tank to repair,
// and the cheat switch for the next map.
class SROptions;

namespace DebugCheats {
void AddTo(SROptions& options);
}
