// The dash cutter: any bytes are taken without a crash or a hang, and a picture none of whose
// elements it cuts comes back byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/svg_dashes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  int rewritten = 0;
  const std::string out = engine::svg::expandDashedStrokes(in, &rewritten);
  if (rewritten == 0 && out != in) __builtin_trap();
  return 0;
}
