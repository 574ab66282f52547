// PNG reading and writing through libpng's simplified API.
#include "engine/frontend/Png.h"

#include <png.h>

#include <string>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

// Moves RGBA8 images between memory and PNG files. WritePng encodes the whole picture in memory
// before handing it to Files::WriteAtomic, so a failed encoding touches no file. ReadPng first
// reads the header for the size, then allocates the buffer and decodes into it.
bool WritePng(const std::string& path, const Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  std::string bytes;
  if (png_image_write_get_memory_size(png, size, 0, image.rgba.data(), 0, nullptr)) {
    bytes.resize(size);
    // Size 0 empties the buffer, so the one check below catches both a failed size query and a
    // failed encoding.
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.rgba.data(), 0, nullptr)) size = 0;
    bytes.resize(size);
  }
  if (bytes.empty()) {
    Log::Write(LogSeverity::Error, "Could not write PNG " + path + ": " + png.message);
    png_image_free(&png);
    return false;
  }
  std::string error;
  if (!Files::WriteAtomic(path, bytes, &error)) {
    Log::Write(LogSeverity::Error, "Could not write PNG " + path + ": " + error);
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, Image& out) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    Log::Write(LogSeverity::Error, "Could not read PNG " + path + ": " + png.message);
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE, which depends on it: at four bytes per pixel, 16 x 16 needs
  // 1024 bytes.
  png.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(png.width);
  out.height = static_cast<int>(png.height);
  out.rgba.assign(PNG_IMAGE_SIZE(png), 0);
  if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) {
    Log::Write(LogSeverity::Error, "Could not read PNG " + path + ": " + png.message);
    png_image_free(&png);
    // Clears the size and any partly decoded pixels, so the caller is not left with half an image.
    out = Image{};
    return false;
  }
  return true;
}

}  // namespace engine
