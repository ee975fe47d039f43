// The install id: a random UUID made on first use and kept in <data dir>/install_id, so the game can
// tell installs apart. It is not a hardware id and says nothing about the device.
#pragma once
#include <string>

namespace engine {

// A version 4 UUID in lowercase text ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx") from std::random_device
// (not the game's seeded generator: two installs must not share an id).
std::string makeUuidV4();
// Text in the 8-4-4-4-12 hexadecimal form.
bool isUuidText(const std::string& text);

// Reads the id from <dataDir>/install_id, or makes one and saves it there. An empty, missing or
// read-only data dir still gives an id, kept for this run only (logged). A file that does not hold an
// id is kept aside as install_id.corrupt (logged) and replaced.
std::string loadOrCreateInstallId(const std::string& dataDir);

}  // namespace engine
