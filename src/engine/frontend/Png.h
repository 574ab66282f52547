// RGBA8 images read from and written to PNG files (the glyph atlas and grid dumps).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row-major from the top, 4 bytes per pixel
  [[nodiscard]] uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  [[nodiscard]] const uint8_t* Pixel(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }
};

// False with a logged reason on failure; a partly written file is never left behind.
[[nodiscard]] bool WritePng(const std::string& path, const Image& image);
[[nodiscard]] bool ReadPng(const std::string& path, Image& out);

}  // namespace engine
