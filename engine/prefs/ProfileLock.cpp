/*
 * Guards a profile folder with a non-blocking flock on a file inside it, held for as long as the
 * descriptor stays open. Acquire opens, locks, then records its process number, which a refused
 * process reads back for its message. Release closes the descriptor, and the destructor calls it.
 */
#include "engine/prefs/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

ProfileLock::~ProfileLock() { Release(); }

bool ProfileLock::Acquire(const std::string& profileDir, std::string& why) {
  // flock treats two opens as rivals even within one process, so a lock still held here could
  // refuse the new one.
  Release();
  std::error_code ec;
  std::filesystem::create_directories(profileDir, ec);
  const std::string path = (std::filesystem::path(profileDir) / "profile.lock").string();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = "Cannot make the profile lock " + path + " (" + std::strerror(errno) + ")";
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before pread and close, which may overwrite errno.
    const int err = errno;
    // The holder wrote its process number: worth naming to whoever has two windows open.
    char holder[32] = {};
    const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
    ::close(fd);
    std::string pid(holder, n > 0 ? static_cast<size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    if (err == EWOULDBLOCK)
      why = "The profile " + profileDir + " is in use by another game" + (pid.empty() ? "" : " (process " + pid + ")") +
            "; close it first, or start this one with another --profile";
    else
      why = "Cannot lock the profile " + path + " (" + std::strerror(err) + ")";
    return false;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied first, or 99 written over 12345 would leave old digits behind.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  fd_ = fd;
  return true;
}

void ProfileLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // lets go of the lock; the file stays, as another game may be opening it now
  fd_ = -1;
}

}  // namespace engine
