// The window front end: SDL2, the grid drawn from its uploaded mesh as two geometry
// batches (backgrounds, then glyphs from the atlas texture), centred and pixel-aligned.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/frontend/Display.h"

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

  const Atlas* GetAtlas(const std::string& material);
  void Render(const FrameView& view);
  void DrawLabels(const FrameView& view, const Atlas* atlas);
  void UpdateScreenSize();

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::map<std::string, Atlas> atlases_;
  bool sdlStarted_ = false;
};

}  // namespace engine
