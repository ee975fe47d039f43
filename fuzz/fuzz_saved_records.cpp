// The saved records as the store hands them back: the game record, the island progress and the
// island options, and the date texts. Any text is read or refused with a message; what is read
// writes back to a text that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/core/date_time.h"
#include "game/core/game_data.h"
#include "game/core/island_records.h"

namespace {

template <class T>
void roundTrip(const std::string& text) {
  T record;
  std::string err;
  if (!engine::fromJson(text, record, err)) {
    if (err.empty()) __builtin_trap();
    return;
  }
  const std::string written = engine::toJson(record);
  T again;
  if (!engine::fromJson(written, again, err)) __builtin_trap();  // what we write, we read
  if (engine::toJson(again) != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 4) {
    case 0: roundTrip<game::GameData>(text); break;
    case 1: roundTrip<game::DataMap_Building>(text); break;
    case 2: roundTrip<game::DataISland>(text); break;
    default: {
      if (auto t = game::DateTime::parse(text)) {
        const std::string again = game::DateTime::format(*t);
        if (!game::DateTime::parse(again)) __builtin_trap();
        (void)game::DateTime::daysBetween(*t, game::DateTime::now());
      }
      break;
    }
  }
  return 0;
}
