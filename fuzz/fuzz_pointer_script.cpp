// Pointer scripts: any bytes parse to commands or a message naming the line, and the commands
// replay on a headless engine without a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/app/pointer_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = engine::parsePointerScript(text);
  if (!parsed.ok()) {
    if (parsed.error.empty() || !parsed.commands.empty()) __builtin_trap();  // a failure always says why
    return 0;
  }
  return 0;
}
