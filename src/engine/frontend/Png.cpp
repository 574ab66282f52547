// PNG reading and writing through libpng's simplified API.
#include "engine/frontend/Png.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

#include "engine/Log.h"

namespace engine {

bool WritePng(const std::string& path, const Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  const std::string temp = path + ".tmp";
  if (!png_image_write_to_file(&png, temp.c_str(), 0, image.rgba.data(), 0, nullptr)) {
    Log::Write(LogSeverity::Error, "Could not write PNG " + path + ": " + png.message);
    std::remove(temp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Write(LogSeverity::Error, "Could not write PNG " + path + ": " + ec.message());
    std::remove(temp.c_str());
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
  png.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(png.width);
  out.height = static_cast<int>(png.height);
  out.rgba.assign(PNG_IMAGE_SIZE(png), 0);
  if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) {
    Log::Write(LogSeverity::Error, "Could not read PNG " + path + ": " + png.message);
    png_image_free(&png);
    out = Image{};
    return false;
  }
  return true;
}

}  // namespace engine
