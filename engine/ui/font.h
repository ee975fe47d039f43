// A TrueType font asset (SDL2_ttf). The file is read once; faces of a pixel size (and outline
// width) are opened on first use and kept for the font's lifetime.
#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_loader.h"

namespace engine {

// Starts SDL2_ttf once for the process; false (logged once) when it cannot start.
bool ensureTtf();

class Font : public std::enable_shared_from_this<Font> {
 public:
  static constexpr int kMaxPixelSize = 512;
  static constexpr const char* kDefaultPath = "fonts/Quicksand-Bold.ttf";  // the bundled font

  // Takes the whole font file. Use load() or the asset loader rather than this directly.
  Font(std::string path, std::vector<unsigned char> bytes);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads a font file; null with `err` naming the file when it cannot be read or is no font.
  static std::shared_ptr<Font> load(const std::string& fullPath, std::string& err);
  // The bundled font through the asset cache; null (logged) when it is missing.
  static std::shared_ptr<Font> defaultFont();

  // The face at `pixelSize` (clamped to 1..kMaxPixelSize) drawing an outline of `outline` pixels
  // (0: plain glyphs). Owned by the font; null (logged once) when SDL2_ttf fails.
  TTF_Font* face(int pixelSize, int outline = 0);
  const std::string& path() const { return path_; }
  // Closes all but the `keep` faces used last: each open face holds its glyphs, and a font used at
  // many sizes (best fit tries several) would keep them all. A face closed here opens again when
  // asked for. Pointers face() gave stay valid until this is called.
  static constexpr size_t kFacesKept = 6;
  void closeIdleFaces(size_t keep = kFacesKept);
  size_t openFaces() const { return faces_.size(); }
  // Whether the face at that size and outline is open now; closes it (opened again when asked for).
  bool hasFace(int pixelSize, int outline = 0) const;
  void closeFace(int pixelSize, int outline = 0);

 private:
  struct CloseFace { void operator()(TTF_Font* f) const { if (f) TTF_CloseFont(f); } };
  std::string path_;
  std::vector<unsigned char> bytes_;  // the faces read from this memory
  struct OpenFace {
    std::unique_ptr<TTF_Font, CloseFace> face;
    std::uint64_t lastUse = 0;
  };
  std::map<std::pair<int, int>, OpenFace> faces_;
  std::uint64_t uses_ = 0;
  bool loggedFailure_ = false;
};

PI_DECLARE_ASSET(Font)
template <> struct AssetLoader<Font> {
  static std::shared_ptr<Font> load(const std::string& fullPath, const nlohmann::json& spec, std::string& err) {
    return Font::load(fullPath, err);
  }
};

}  // namespace engine
