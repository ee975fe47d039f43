/*
 * Keeps a font file in memory and opens SDL2_ttf faces from it, one for each pair of pixel size
 * and outline width. load() proves the bytes are a font by opening a first face; face() then finds
 * or opens others and stamps each use from a counter. closeIdleFaces() compares those stamps to
 * decide which faces go, which ends the life of their raw pointers.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {

bool ensureTtf() {
  static int state = 0;  // 0 not tried, 1 running, -1 failed
  if (state == 0) {
    // TTF_WasInit() accepts a library already started elsewhere; a failed start is remembered and
    // not tried again.
    if (TTF_WasInit() || TTF_Init() == 0) {
      state = 1;
    } else {
      state = -1;
      log::error("text: SDL2_ttf failed to start: {}", TTF_GetError());
    }
  }
  return state == 1;
}

Font::Font(std::string path, std::vector<unsigned char> bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {}

// Members are destroyed in reverse order, so faces_ closes its fonts before bytes_, which they
// still read, is freed.
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& fullPath, std::string& err) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    err = "cannot read font file " + fullPath;
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto font = std::make_shared<Font>(fullPath, std::move(bytes));
  if (!ensureTtf()) {
    err = "cannot open font " + fullPath + ": SDL2_ttf did not start";
    return nullptr;
  }
  // Open one size now so that a file that is no font fails here, with its name.
  SDL_RWops* rw = SDL_RWFromConstMem(font->bytes_.data(), static_cast<int>(font->bytes_.size()));
  // The 1 hands the stream to SDL2_ttf, which closes it even when opening fails.
  TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
  if (!probe) {
    err = "cannot open font " + fullPath + ": " + TTF_GetError();
    return nullptr;
  }
  // lastUse stays 0 until face() asks for this size, so an unused probe is the first to be closed.
  font->faces_[{16, 0}].face.reset(probe);
  return font;
}

std::shared_ptr<Font> Font::defaultFont() {
  std::string err;
  auto f = Assets::get().load<Font>(nlohmann::json(kDefaultPath), err);
  if (!f) {
    static bool logged = false;
    if (!logged) log::error("text: the bundled font is unavailable: {}", err);
    logged = true;
  }
  return f;
}

TTF_Font* Font::face(int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // hasFace() and closeFace() clamp the same way, so out-of-range requests reach the same key.
  outline = std::clamp(outline, 0, pixelSize);
  auto key = std::make_pair(pixelSize, outline);
  if (auto it = faces_.find(key); it != faces_.end()) {
    it->second.lastUse = ++uses_;
    return it->second.face.get();
  }
  if (!ensureTtf()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!f) {
    // Failures are not stored in faces_: a later call tries again, but only the first is logged.
    if (!loggedFailure_) log::error("text: cannot open {} at {} px: {}", path_, pixelSize, TTF_GetError());
    loggedFailure_ = true;
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(f, outline);
  OpenFace& open = faces_[key];
  open.face.reset(f);
  open.lastUse = ++uses_;
  return f;
}

bool Font::hasFace(int pixelSize, int outline) const {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  return faces_.count({pixelSize, std::clamp(outline, 0, pixelSize)}) > 0;
}

void Font::closeFace(int pixelSize, int outline) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  faces_.erase({pixelSize, std::clamp(outline, 0, pixelSize)});
}

void Font::closeIdleFaces(size_t keep) {
  if (faces_.size() <= keep) return;
  std::vector<std::uint64_t> uses;
  uses.reserve(faces_.size());
  for (const auto& [key, open] : faces_) uses.push_back(open.lastUse);
  std::nth_element(uses.begin(), uses.end() - static_cast<std::ptrdiff_t>(keep), uses.end());
  // The keep-th newest stamp is the limit: stamps 0, 3, 5, 7 with keep 2 give 5, so 0 and 3 close.
  // With keep 0 there is no element to read at end(), and the maximum value closes every face.
  const std::uint64_t oldestKept = keep == 0 ? UINT64_MAX : *(uses.end() - static_cast<std::ptrdiff_t>(keep));
  std::erase_if(faces_, [&](const auto& e) { return e.second.lastUse < oldestKept; });
}

}  // namespace engine
