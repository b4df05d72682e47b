#pragma once
// ProfileLock: one game at a time on a profile folder, as an advisory lock on DIR/profile.lock.
#include <string>

namespace engine {

// Held for as long as the object lives; the system lets go of it when the process ends, however
// it ends, so a killed game never leaves its profile locked.
class ProfileLock {
 public:
  ProfileLock() = default;
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  // Takes the profile, making the folder when missing. False, with `why` saying so for the
  // player, when another process holds it or the lock file cannot be made.
  bool Acquire(const std::string& profileDir, std::string& why);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
