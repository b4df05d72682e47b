#pragma once
// CounterValidation: content checks of the shop counters in an asset folder's templates that
// loading alone cannot make: a counter needs enough queue slots for its first-sale queue.
#include <string>
#include <vector>

// One warning line per counter with fewer queue slots than the first sale's queue of buyers:
// "<file>: <object path>: CashierDeskR.queuePositions: <what>". Loads in a world of its own (the
// current world is restored); a folder without Templates/ gives no lines.
std::vector<std::string> ValidateCounters(const std::string& assetDir);
