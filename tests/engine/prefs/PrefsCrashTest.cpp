// Killing a writer at any moment loses at most the frame it was committing; the store always
// opens clean, holding exactly one frame's keys.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestUtil.h"

extern char** environ;

using namespace engine;
using prefs_test::FilesStartingWith;
using prefs_test::TempDir;

namespace {

std::string Blob(int frame) {
  return std::string(1000 + (frame * 7919) % 30000, static_cast<char>('a' + frame % 26)) + std::to_string(frame);
}

struct Killed {
  int lastReported = -1;  // the last frame the writer said it committed, -1 for none
  bool bySigkill = false;
};

// Runs the writer until `delay` has passed (reading what it reports meanwhile), kills it, and
// reads what it had printed before it died.
Killed RunAndKill(const std::string& dir, std::chrono::microseconds delay) {
  Killed k;
  int fds[2];
  if (pipe(fds) != 0) return k;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string path = PREFS_CRASH_WRITER;
  std::string arg = dir;
  char* argv[] = {path.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return k;
  }
  std::string pending;
  auto take = [&](bool untilEof) {
    char buf[4096];
    const auto deadline = std::chrono::steady_clock::now() + delay;
    for (;;) {
      int timeout = -1;
      if (!untilEof) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        timeout = static_cast<int>(left.count());
      }
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, timeout) <= 0) {
        if (untilEof) return;
        continue;
      }
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) return;
      pending.append(buf, static_cast<size_t>(n));
      for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
        k.lastReported = std::stoi(pending.substr(0, nl));
    }
  };
  take(false);
  kill(pid, SIGKILL);
  take(true);  // lines written before the kill are still in the pipe
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  k.bySigkill = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return k;
}

TEST(PrefsCrashTest, AKilledWriterLosesAtMostTheFrameInFlight) {
  TempDir dir;
  std::mt19937 rng(20240611);
  // Mostly short lives, so that kills land in the open, in the first commits and later on.
  std::uniform_int_distribution<int> micros(0, 60000);
  int stored = 0;
  int roundsWithProgress = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const Killed k = RunAndKill(dir.Path(), std::chrono::microseconds(micros(rng)));
    ASSERT_TRUE(k.bySigkill) << "the writer stopped on its own";

    LogCapture log;
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.Path())) << log.Joined();
    EXPECT_EQ(log.Lines().size(), 0u) << log.Joined();
    ASSERT_TRUE(FilesStartingWith(dir.Path(), "prefs-damaged-").empty());

    const int frame = store.GetInt("FRAME", 0);
    const int reported = k.lastReported < 0 ? stored : k.lastReported;
    // Everything reported is there; at most the frame committed but not yet reported is more.
    EXPECT_GE(frame, reported);
    EXPECT_LE(frame, reported + 1);
    roundsWithProgress += frame > stored;
    stored = frame;
    if (frame == 0) {
      EXPECT_EQ(store.Size(), 0u);
      continue;
    }
    // All keys are from that one frame.
    EXPECT_EQ(store.GetInt("TRIPLE"), frame * 3);
    EXPECT_EQ(store.GetFloat("HALF"), static_cast<float>(frame) * 0.5f);
    EXPECT_EQ(store.GetString("TEXT"), "frame " + std::to_string(frame));
    EXPECT_EQ(store.GetString("BLOB"), Blob(frame));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(store.GetInt("K" + std::to_string(i), -1), frame + i) << i;
    EXPECT_EQ(store.HasKey("ODD"), frame % 2 == 1);
    EXPECT_EQ(store.Size(), 105u + (frame % 2));
  }
  // The writer got somewhere in most rounds: the kills did land among commits.
  EXPECT_GT(roundsWithProgress, 20);
}

}  // namespace
