// The command line: the input is its words, one a line.
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string word;
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      args.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) args.push_back(std::move(word));
  const app::ParseResult r = app::ParseCommandLine(args);
  // A run that parses has a length the loop can reach.
  if (r.error.empty() && r.options.seconds && !(*r.options.seconds >= 0 && *r.options.seconds < 1e300)) __builtin_trap();
  return 0;
}
