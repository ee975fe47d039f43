/*
 * Gives an install a random UUID that survives restarts. A stored id is trimmed, checked and
 * lowercased before it is returned; when there is none, or its file had to be moved aside, a new
 * one is made and saved. If reading, moving aside or saving fails, the caller still gets a fresh
 * id, good for this run.
 */
#include "engine/platform/install_id.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <iterator>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

std::string makeUuidV4() {
  std::random_device rd;
  unsigned char b[16];
  for (int i = 0; i < 16; i += 4) {
    unsigned int r = rd();
    // Each draw fills four bytes, lowest first: 0x11223344 is stored as 44 33 22 11.
    for (int k = 0; k < 4; ++k) b[i + k] = static_cast<unsigned char>(r >> (8 * k));
  }
  // The low four bits stay random and the high four become 0100: 0xAB turns into 0x4B, so the
  // third group starts with 4.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  // The top two bits become 10 (0xFF turns into 0xBF), so the fourth group starts with 8, 9, a or
  // b.
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    // A dash before bytes 4, 6, 8 and 10 lands at text positions 8, 13, 18 and 23, the ones
    // isUuidText checks.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += hex[b[i] >> 4];
    out += hex[b[i] & 0x0F];
  }
  return out;
}

bool isUuidText(const std::string& t) {
  if (t.size() != 36) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? t[i] != '-' : !std::isxdigit(static_cast<unsigned char>(t[i]))) return false;
  }
  return true;
}

namespace {

std::string trimmed(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  // base() of the reverse match points just past the last character to keep, so only the trailing
  // space goes.
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// Writes through a temporary file and a rename, so a crash never leaves half an id behind.
bool save(const fs::path& file, const std::string& id, std::string& why) {
  fs::path tmp = file;
  tmp += ".tmp";
  {
    // The inner block closes the stream before the rename; the explicit flush makes a failed write
    // show here, where it can still be reported.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!(out << id << '\n') || !out.flush()) {
      why = "cannot write " + tmp.string();
      std::error_code ec;
      fs::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) {
    why = "cannot rename to " + file.string() + ": " + ec.message();
    // The message is built first because this call overwrites ec.
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace

std::string loadOrCreateInstallId(const std::string& dataDir) {
  if (dataDir.empty()) {
    std::string id = makeUuidV4();
    log::info("install id {} for this run only (no data dir)", id);
    return id;
  }
  fs::path file = fs::path(dataDir) / "install_id";
  std::error_code ec;
  if (fs::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
      std::string id = makeUuidV4();
      log::error("cannot read {}; install id {} for this run only", file.string(), id);
      return id;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string stored = trimmed(text);
    if (isUuidText(stored)) {
      std::transform(stored.begin(), stored.end(), stored.begin(), [](unsigned char c) { return std::tolower(c); });
      return stored;
    }
    fs::path aside = file;
    aside += ".corrupt";
    fs::rename(file, aside, ec);
    log::error("{} holds no install id; kept aside as {}{}", file.string(), aside.string(), ec ? " (failed: " + ec.message() + ")" : "");
    // The old file is still in place, so nothing is saved over it.
    if (ec) {
      std::string id = makeUuidV4();
      log::error("install id {} for this run only", id);
      return id;
    }
  }
  std::string id = makeUuidV4();
  std::string why;
  if (!save(file, id, why)) log::warn("install id {} for this run only: {}", id, why);
  return id;
}

}  // namespace engine
