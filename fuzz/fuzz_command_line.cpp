// The command line: arguments split at NUL bytes; every list is taken or refused with a message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += static_cast<char>(data[i]);
  }
  std::string error;
  auto cl = engine::parseCommandLine(args, error);
  if (!cl && error.empty()) __builtin_trap();        // a refusal always says why
  if (cl && cl->frames < -1) __builtin_trap();       // no option wraps into another meaning
  return 0;
}
