#include "engine/platform/OpenUrl.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The executable `program` names: itself when it holds a slash, else the first match on PATH.
std::string FindProgram(const char* program) {
  const std::string p = program ? program : "";
  if (p.empty()) return {};
  if (p.find('/') != std::string::npos) return access(p.c_str(), X_OK) == 0 ? p : std::string();
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + p;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://")) hostStart = 8;
  else if (StartsWithNoCase(url, "http://")) hostStart = 7;
  else return false;
  if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#') return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return url.size() <= 8192;
}

bool OpenUrl(std::string_view url, const char* opener) {
  const std::string address(url);
  if (!IsOpenableUrl(url)) {
    Log::Warning("[OpenUrl] refused '" + address + "': only http and https addresses are opened");
    return false;
  }
  const std::string program = FindProgram(opener);
  if (program.empty()) {
    Log::Warning("[OpenUrl] cannot open '" + address + "': no program '" + (opener ? opener : "") + "'");
    return false;
  }
  // Everything the children use is made before fork: they only exec or exit.
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(address.c_str()), nullptr};
  // Fork twice so that the opener belongs to init and never lingers as our zombie.
  const pid_t child = fork();
  if (child < 0) {
    Log::Warning("[OpenUrl] cannot open '" + address + "': fork failed");
    return false;
  }
  if (child == 0) {
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      close_range(3, ~0U, 0);  // the browser gets none of our files or sockets
      execv(argv[0], argv);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log::Warning("[OpenUrl] cannot open '" + address + "': fork failed");
    return false;
  }
  return true;
}

}  // namespace engine
