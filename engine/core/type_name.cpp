/*
 * Demangles a type name through the C++ ABI and keeps the part after the last "::"; if demangling
 * fails, the mangled name is used.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

std::string shortTypeName(const char* mangledName) {
  int status = 0;
  char* dem = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
  std::string n = status == 0 && dem ? dem : mangledName;
  std::free(dem);
  if (auto p = n.rfind("::"); p != std::string::npos) n = n.substr(p + 2);
  return n;
}

}  // namespace engine
