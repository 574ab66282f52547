// The window front end: SDL2, the grid drawn from its uploaded mesh as two geometry
// batches (backgrounds, then glyphs from the atlas texture), centred and pixel-aligned,
// then the Unicode overlay's characters from FreeType, one cached texture per glyph.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/frontend/Display.h"
#include "engine/frontend/OverlayFont.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class WindowDisplay : public Display {
 public:
  struct Options {
    int width = 1280;
    int height = 720;
    std::string screenshotFile;  // written by Finish: what the window shows
  };

  explicit WindowDisplay(Options options);
  ~WindowDisplay() override;

  [[nodiscard]] bool Open() override;
  void PollEvents() override;
  void Present(const FrameView& view) override;
  void Finish(const FrameView& view) override;
  void Close() override;

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const;
  };
  using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
  struct Atlas {
    Texture texture;
    int cellWidth = 0;
    int cellHeight = 0;
  };

  // White coverage, tinted with the cell's colour when drawn; no texture for empty glyphs.
  struct OverlayGlyph {
    Texture texture;
    OverlayFont::Glyph glyph;  // metrics only: the coverage lives in the texture
  };
  using OverlayGlyphKey = std::tuple<char32_t, int, bool>;

  const Atlas* GetAtlas(const std::string& material);
  const OverlayGlyph* GetOverlayGlyph(char32_t c, int pixelSize, bool bold);
  void Render(const FrameView& view);
  // The game's size request, vertical sync and screen-saver switch, applied as they change.
  void ApplyScreenSwitches();
  void DrawOverlay(const FrameView& view, const Vector2& origin, float cellWidth, float cellHeight);
  void DrawLabels(const FrameView& view, const Atlas* atlas);
  void UpdateScreenSize();

  Options options_;
  SDL_Window* window_ = nullptr;
  int appliedVSyncCount_ = -1;
  int appliedScreenSaver_ = -1;  // -1: not yet applied
  SDL_Renderer* renderer_ = nullptr;
  std::map<std::string, Atlas> atlases_;
  std::map<OverlayGlyphKey, OverlayGlyph> overlayGlyphs_;
  bool sdlStarted_ = false;
};

}  // namespace engine
