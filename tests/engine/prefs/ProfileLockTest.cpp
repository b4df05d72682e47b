// One game at a time on a profile: a second process is refused with a clear message, and a
// holder that dies lets go of the profile without anyone tidying up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/prefs/ProfileLock.h"
#include "tests/engine/prefs/PrefsTestUtil.h"

using namespace engine;
using prefs_test::TempDir;

namespace {

// A second process that takes the profile and holds it until killed; returns once it holds it.
pid_t HoldInAChild(const std::string& dir) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    ProfileLock lock;
    std::string why;
    const char ok = lock.Acquire(dir, why) ? '1' : '0';
    [[maybe_unused]] const ssize_t n = write(ready[1], &ok, 1);
    for (;;) pause();
  }
  close(ready[1]);
  char ok = 0;
  const bool held = read(ready[0], &ok, 1) == 1 && ok == '1';
  close(ready[0]);
  return held ? pid : -1;
}

void KillAndReap(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

TEST(ProfileLockTest, ASecondProcessIsRefusedUntilTheFirstDies) {
  TempDir dir;
  const pid_t holder = HoldInAChild(dir.Path());
  ASSERT_GT(holder, 0);
  ProfileLock second;
  std::string why;
  EXPECT_FALSE(second.Acquire(dir.Path(), why));
  EXPECT_FALSE(second.Held());
  EXPECT_EQ(why, "The profile " + dir.Path() + " is in use by another game (process " + std::to_string(holder) +
                     "); close it first, or start this one with another --profile");
  KillAndReap(holder);  // no clean exit: the system lets go
  EXPECT_TRUE(second.Acquire(dir.Path(), why)) << why;
  EXPECT_TRUE(second.Held());
}

TEST(ProfileLockTest, AReleasedProfileCanBeTakenAgainAndOtherProfilesAreFree) {
  TempDir dir, other;
  std::string why;
  {
    ProfileLock first;
    ASSERT_TRUE(first.Acquire(dir.Path(), why)) << why;
    const pid_t elsewhere = HoldInAChild(other.Path());
    EXPECT_GT(elsewhere, 0) << "another profile is not locked by this one";
    if (elsewhere > 0) KillAndReap(elsewhere);
  }
  const pid_t again = HoldInAChild(dir.Path());
  EXPECT_GT(again, 0) << "the lock outlived its holder";
  if (again > 0) KillAndReap(again);
}

TEST(ProfileLockTest, AProfileThatCannotHoldALockSaysWhere) {
  TempDir dir;
  prefs_test::WriteBytes(dir / "file", "not a folder");
  ProfileLock lock;
  std::string why;
  EXPECT_FALSE(lock.Acquire(dir / "file", why));
  EXPECT_NE(why.find(dir / "file/profile.lock"), std::string::npos) << why;
}

}  // namespace
