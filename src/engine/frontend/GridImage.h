// Draws an uploaded grid into an image with the glyph atlas: backgrounds, then glyphs
// tinted with their foreground colour, one atlas tile per cell, then the Unicode overlay.
#pragma once

#include <optional>
#include <string>

#include "engine/frontend/Display.h"
#include "engine/frontend/Png.h"

namespace engine {

// The atlas of a material (asset path), read once and kept; null when it cannot be read.
[[nodiscard]] const Image* LoadAtlas(const std::string& material);
[[nodiscard]] Image RenderGridImage(const FrameView& view, const Image& atlas);
// The grid as text: one line per row, each cell as the character its glyph stands for, or
// its overlay text.
[[nodiscard]] std::string GridText(const FrameView& view);
// Writes the text and PNG dumps named (an empty name skips that dump); failures are logged.
void WriteGridDumps(const FrameView& view, const std::string& gridFile, const std::string& pngFile);

}  // namespace engine
