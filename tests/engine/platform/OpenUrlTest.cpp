/*
 * Checks which addresses IsOpenableUrl accepts, when OpenUrl returns false, and what a started
 * opener receives. The second argument of OpenUrl names the program to run, which lets a test put
 * its own script there. That script runs detached, so its findings come back through a file in the
 * fixture's folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(OpenUrl, OnlyWebAddressesAreOpenable) {
  const struct {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://play.example.com/store/apps/details?id=com.example.game", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"https://example.com/a?q=x;rm -rf", false},  // a space
      {"https://example.com/\nnext", false},
      {"https://", false},
      {"https:///path", false},
      {"http:/example.com", false},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"", false},
  };
  // The scheme matches in either case, a host must follow the two slashes, and a space or line
  // break anywhere rules the address out.
  for (const auto& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST(OpenUrl, RefusalsAreLoggedAndStartNothing) {
  LogCapture log;
  // The first call has an address of the wrong scheme; the other two have a good address but a
  // missing opener, once as a path and once as a bare name.
  EXPECT_FALSE(OpenUrl("file:///etc/passwd", "/bin/false"));
  EXPECT_FALSE(OpenUrl("https://example.com", "/no/such/opener"));
  EXPECT_FALSE(OpenUrl("https://example.com", "no-such-opener-on-path"));
  ASSERT_EQ(log.Lines().size(), 3u) << log.Joined();
  EXPECT_NE(log.Lines()[0].second.find("file:///etc/passwd"), std::string::npos);
  EXPECT_NE(log.Lines()[1].second.find("/no/such/opener"), std::string::npos);
}

// Where the test opener writes what it was given; removed afterwards.
class OpenUrlRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // An args file left by an earlier run with the same process id would end the wait below too
    // early.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  const fs::path dir = fs::temp_directory_path() / ("aquarium-openurl-" + std::to_string(getpid()));
};

// The address reaches the opener as its one argument, exactly, with no shell in between to
// read its quotes, semicolons or $(...).
TEST_F(OpenUrlRun, TheAddressIsOneArgumentAndNoShellSeesIt) {
  const fs::path script = dir / "opener";
  const fs::path out = dir / "args";
  {
    std::ofstream s(script);
    // The script writes its argument count and first argument to args.tmp and then renames it. A
    // rename within one folder happens in one step, so the waiting test cannot see a half-written
    // file.
    s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '" << out.string() << ".tmp' '"
      << out.string() << "'\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  // ${IFS} stands where a shell command needs a space, since a real space would make the address
  // unopenable. If a shell did read this text, touch could create the file that the last check
  // looks for.
  const std::string url = "https://example.com/a?b=1&c='2'\";touch${IFS}" + (dir / "pwned").string() + ";$(id)|`id`";
  ASSERT_TRUE(IsOpenableUrl(url));
  ASSERT_TRUE(OpenUrl(url, script.c_str()));
  // The opener runs detached; wait for its answer, within a bound.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(fs::exists(out));
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  EXPECT_FALSE(fs::exists(dir / "pwned"));
}

}  // namespace
