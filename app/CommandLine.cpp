/*
 * Turns the words of the command line into a ParseResult: one pass over the arguments, each word
 * matched against the known options and its value checked before it lands in Options. The first
 * bad word ends the pass with a message in error, so a caller has to look at help and error before
 * trusting the options. The number helpers accept a text only when the whole of it is a number.
 * The profile folder's default is filled in last, once no --profile can follow.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

// A length of game time: finite and not negative ("inf" or "nan" would never end a run).
bool ParseSeconds(const std::string& s, double& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  // from_chars stops at the first character it cannot use, so "1.5s" leaves p at the "s" and fails
  // the p == end test.
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out) && out >= 0;
}

// The type sets the range: an unsigned T refuses "-1", and a number too big for T comes back as an
// error code instead of wrapping.
template <class T>
bool ParseInt(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

std::string Usage() {
  return "usage: aquarium [--profile DIR] [--headless] [--seconds S] [--seed N] [--autoplay] [--input FILE]\n"
         "                [--record FILE] [--screenshot FILE@SECONDS] [--size WxH] [--stats] [--assets DIR]\n"
         "                [--scene NAME] [--ads fill|none|fail] [--clock YYYY-MM-DDTHH:MM:SS]\n"
         "       aquarium prefs dump [--profile DIR]\n"
         "       aquarium prefs set KEY int|float|string VALUE [--profile DIR]\n";
}

std::string DefaultProfileDir() {
  // A variable that is set but empty counts as unset. With neither variable the folder is relative
  // to the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/aquarium";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/aquarium";
  return ".aquarium";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto fail = [&](std::string msg) {
    r.error = std::move(msg);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i onto the value, so the loop does not read it again as an option. The next word is
    // taken whatever it looks like, even one that starts with dashes.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so help and error can both be set.
      r.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--profile" || a == "--assets" || a == "--input" || a == "--record" || a == "--scene") {
      if (!value(v) || v.empty()) return fail(a + " needs a value");
      if (a == "--profile") o.profileDir = v;
      else if (a == "--assets") o.assetDir = v;
      else if (a == "--input") o.inputFile = v;
      else if (a == "--record") o.recordFile = v;
      else o.scene = v;
    } else if (a == "--ads") {
      const auto fill = value(v) ? sdk::ParseAdFill(v) : std::nullopt;
      if (!fill) return fail("--ads needs fill, none or fail, got '" + v + "'");
      o.ads = *fill;
    } else if (a == "--clock") {
      DateTime at;
      if (!value(v) || !DateTime::ParseIso(v, at))
        return fail("--clock needs a local date and time YYYY-MM-DDTHH:MM:SS, e.g. 2027-01-01T23:45:00, got '" + v +
                    "'");
      o.clock = at;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !ParseSeconds(v, s)) return fail("--seconds needs a finite number of seconds >= 0, got '" + v + "'");
      o.seconds = s;
    } else if (a == "--seed") {
      uint64_t s = 0;
      if (!value(v) || !ParseInt(v, s)) return fail("--seed needs a non-negative integer, got '" + v + "'");
      o.seed = s;
    } else if (a == "--size") {
      // "1280x720" splits at index 4 into 1280 and 720; "1280x720x2" leaves "720x2" for the
      // height, which ParseInt refuses.
      const size_t x = (value(v) ? v.find('x') : std::string::npos);
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 16 || h < 16 ||
          w > 16384 || h > 16384)
        return fail("--size needs WxH, e.g. 1280x720, got '" + v + "'");
      o.width = w;
      o.height = h;
    } else if (a == "--screenshot") {
      const size_t at = (value(v) ? v.rfind('@') : std::string::npos);
      double s = 0;
      if (at == std::string::npos || at == 0 || !ParseSeconds(v.substr(at + 1), s))
        return fail("--screenshot needs FILE@SECONDS, e.g. shot.png@2, got '" + v + "'");
      o.screenshot = ScreenshotRequest{v.substr(0, at), s};
    } else if (a == "prefs" && i == 0) {
      // Only as the first word. The inner loop shares i and runs it to the end, so the outer loop
      // stops after it.
      o.prefsCommand = true;
      // Everything after "prefs" belongs to it, but --profile may appear anywhere.
      for (++i; i < args.size(); ++i) {
        if (args[i] == "--profile") {
          if (i + 1 >= args.size() || args[i + 1].empty()) return fail("--profile needs a value");
          o.profileDir = args[++i];
        } else {
          o.prefsArgs.push_back(args[i]);
        }
      }
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }
  if (o.profileDir.empty()) o.profileDir = DefaultProfileDir();
  return r;
}

}  // namespace app
