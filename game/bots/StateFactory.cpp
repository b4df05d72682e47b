/*
 * Turns a mangled type name into readable text, giving the mangled name back when the demangler
 * fails.
 */
#include "game/bots/StateFactory.h"

#include <cxxabi.h>

#include <cstdlib>

namespace botdetail {

std::string Demangle(const char* mangled) {
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && plain ? plain : mangled;
  std::free(plain);
  return out;
}

}  // namespace botdetail
