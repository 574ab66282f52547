// SDL2 window front end.
#include "engine/frontend/WindowDisplay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Clipboard.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ScreenModes.h"
#include "engine/Text.h"
#include "engine/frontend/Gui.h"
#include "engine/frontend/Png.h"

namespace engine {

namespace {

// Runs the SDL2 window: SDL events become engine input, and a frame view becomes coloured quads,
// atlas glyphs, overlay characters and labels. Open must succeed before polling or drawing, which
// use the window and renderer it makes; Close undoes it and may be called again. PollEvents starts
// the input frame, applies pending screen switches and drains SDL's queue, while Present passes
// through Render to the screen. Drawing shares two texture caches, filled on first use and emptied
// before the renderer goes. Finish draws once more when a screenshot file was asked for.
KeyCode MapKey(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
  // SDL's digit codes are consecutive, so the distance from SDLK_0 carries over: SDLK_7 gives
  // Alpha0 + 7. The letter, keypad and function key ranges work alike and need KeyCode to keep
  // each run in the same order.
  if (sym >= SDLK_0 && sym <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
  // SDL places keypad 0 after keypad 9, so it can't join this range and has its own case in the
  // switch.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sym - SDLK_KP_1));
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
  switch (sym) {
    case SDLK_KP_0:
      return KeyCode::Keypad0;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_KP_PLUS:
      return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS:
      return KeyCode::KeypadMinus;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LGUI:
      return KeyCode::LeftMeta;
    case SDLK_RGUI:
      return KeyCode::RightMeta;
    case SDLK_COMMA:
      return KeyCode::Comma;
    case SDLK_PERIOD:
      return KeyCode::Period;
    case SDLK_SLASH:
      return KeyCode::Slash;
    case SDLK_BACKSLASH:
      return KeyCode::Backslash;
    case SDLK_SEMICOLON:
      return KeyCode::Semicolon;
    case SDLK_QUOTE:
      return KeyCode::Quote;
    case SDLK_BACKQUOTE:
      return KeyCode::BackQuote;
    case SDLK_MINUS:
      return KeyCode::Minus;
    case SDLK_EQUALS:
      return KeyCode::Equals;
    case SDLK_LEFTBRACKET:
      return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET:
      return KeyCode::RightBracket;
    // PollEvents sends no key event for None, so an unmapped key can still reach the game as typed
    // text.
    default:
      return KeyCode::None;
  }
}

// Each channel is clamped before scaling, so values outside 0 to 1 can't wrap in the byte. The
// result is rounded, not cut: 0.5 gives 127.5 and so 128.
SDL_Color ToSdl(const Color& c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

class SdlClipboard : public ClipboardBackend {
 public:
  std::u16string Get() override {
    // SDL returns a UTF-8 buffer that the caller must release with SDL_free, so the text is
    // converted into its own string first.
    char* text = SDL_GetClipboardText();
    std::u16string out = text ? Utf8ToUtf16(text) : std::u16string();
    SDL_free(text);
    return out;
  }
  bool Set(const std::u16string& text) override {
    // SDL reports success as 0, which becomes true here.
    return SDL_SetClipboardText(Utf16ToUtf8(text).c_str()) == 0;
  }
};

}  // namespace

// Runs when a cached Texture is dropped or replaced. The texture's renderer must still exist then,
// which is why Close empties both caches first.
void WindowDisplay::TextureDeleter::operator()(SDL_Texture* t) const {
  SDL_DestroyTexture(t);
}

WindowDisplay::WindowDisplay(Options options) : options_(std::move(options)) {}
WindowDisplay::~WindowDisplay() {
  Close();
}

// Returns false after logging SDL's reason. When the window or renderer can't be made, Close takes
// down what was already started, so a failed Open leaves nothing half built.
bool WindowDisplay::Open() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Write(LogSeverity::Error, std::string("No window: ") + SDL_GetError());
    return false;
  }
  // Set as soon as SDL_Init succeeds, so that a Close from the failures below also reaches
  // SDL_Quit.
  sdlStarted_ = true;
  window_ = SDL_CreateWindow("Glyphrun", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    Log::Write(LogSeverity::Error, std::string("No window: ") + SDL_GetError());
    Close();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // Without an accelerated renderer with vertical sync, the software renderer is tried before
  // giving up.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::Write(LogSeverity::Error, std::string("No renderer for the window: ") + SDL_GetError());
    Close();
    return false;
  }
  // Untextured geometry takes its blend mode from the renderer, so this lets the alpha of the cell
  // backgrounds count. Textures get their own blend mode when they are created.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // SDL sends text input and composition events only while text input is on; PollEvents relies on
  // both.
  SDL_StartTextInput();
  Clipboard::SetBackend(std::make_unique<SdlClipboard>());
  std::vector<Resolution> modes;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // On failure SDL gives a negative count, so the loop doesn't run and the list stays empty. A
  // single mode that can't be read is left out.
  for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(display, i, &m) == 0) modes.push_back(Resolution{m.w, m.h, m.refresh_rate});
  }
  Screen::SetResolutions(modes);
  UpdateScreenSize();
  return true;
}

void WindowDisplay::Close() {
  // Textures go before their renderer: SDL_DestroyRenderer frees the textures it made, and a later
  // deleter call would then act on a dead pointer.
  atlases_.clear();
  overlayGlyphs_.clear();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  if (sdlStarted_) {
    // The SDL clipboard backend is taken out before SDL_Quit, so no clipboard call reaches SDL
    // after it has shut down. The flag keeps a second Close from quitting twice.
    Clipboard::SetBackend(nullptr);
    SDL_Quit();
    sdlStarted_ = false;
  }
}

void WindowDisplay::UpdateScreenSize() {
  int w = 0, h = 0;
  // The size is the renderer's output in pixels, the same space in which Render lays out the grid.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Screen::SetSize(w, h);
}

void WindowDisplay::ApplyScreenSwitches() {
  if (const std::optional<Resolution> r = Screen::TakeResolutionRequest()) {
    if (Screen::fullScreen()) {
      // Full screen at a listed mode: the display switches to it (its own rate when none is asked).
      SDL_DisplayMode mode{};
      mode.w = r->width;
      mode.h = r->height;
      mode.refresh_rate = r->refreshRate;
      SDL_DisplayMode closest{};
      const int display = SDL_GetWindowDisplayIndex(window_);
      // The display mode is chosen before full screen is entered, because SDL uses the window's
      // stored mode for that switch. If SDL finds no close mode, the stored one stays as it was.
      if (SDL_GetClosestDisplayMode(display, &mode, &closest)) SDL_SetWindowDisplayMode(window_, &closest);
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
    } else {
      // The window leaves full screen first, so that the new size applies to its windowed form.
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowSize(window_, r->width, r->height);
    }
  }
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test sees both
  // kinds of full screen. The block below then serves a toggle that came without a size request,
  // and it keeps the desktop's own mode.
  const bool windowFull = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (Screen::fullScreen() != windowFull) {
    SDL_SetWindowFullscreen(window_, Screen::fullScreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  // A switch of mode may reach the renderer a few frames later, with or without an event.
  UpdateScreenSize();
  // The applied count starts at -1, so a first count of 0 or more always reaches SDL. Later calls
  // act on changes only, and a count above 1 still just turns the sync on.
  if (ScreenModes::vSyncCount() != appliedVSyncCount_) {
    appliedVSyncCount_ = ScreenModes::vSyncCount();
    SDL_RenderSetVSync(renderer_, appliedVSyncCount_ > 0 ? 1 : 0);
  }
  const int screenSaver = ScreenModes::screenSaverEnabled() ? 1 : 0;
  if (screenSaver != appliedScreenSaver_) {
    appliedScreenSaver_ = screenSaver;
    if (screenSaver) {
      SDL_EnableScreenSaver();
    } else {
      SDL_DisableScreenSaver();
    }
  }
}

void WindowDisplay::PollEvents() {
  // The input frame begins before any event is fed in, and the screen switches come next so that
  // the pointer positions below are flipped with the current height.
  Input::BeginFrame();
  ApplyScreenSwitches();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocused(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::SetFocused(false);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const KeyCode code = MapKey(e.key.keysym.sym);
        const Uint16 mod = e.key.keysym.mod;
        // Left and right keys fold into one flag each, since every KMOD mask here covers both
        // sides.
        const int modifiers = ((mod & KMOD_SHIFT) ? MOD_SHIFT : 0) | ((mod & KMOD_ALT) ? MOD_ALT : 0) |
                              ((mod & KMOD_CTRL) ? MOD_CONTROL : 0) | ((mod & KMOD_GUI) ? MOD_META : 0);
        // A repeat joins the ordered presses only; the key stays held.
        if (code != KeyCode::None) Input::KeyEvent(code, e.type == SDL_KEYDOWN, modifiers);
        // Repeats stop here, so the control characters below are added once per physical press.
        if (e.key.repeat) break;
        // Tab with Control or Alt held is taken as a shortcut and adds no text; Shift doesn't
        // prevent it.
        if (e.type == SDL_KEYDOWN && code == KeyCode::Tab && (modifiers & (MOD_CONTROL | MOD_ALT)) == 0) {
          Input::Text(u"\t");  // SDL types no text for tab
        } else if (e.type == SDL_KEYDOWN && (code == KeyCode::Return || code == KeyCode::KeypadEnter)) {
          Input::Text(u"\n");
        } else if (e.type == SDL_KEYDOWN && code == KeyCode::Backspace) {
          Input::Text(u"\b");
        }
        break;
      }
      case SDL_TEXTINPUT:
        Input::Text(Utf8ToUtf16(e.text.text));
        break;
      case SDL_TEXTEDITING:
        Input::Composition(Utf8ToUtf16(e.edit.text));
        break;
      case SDL_MOUSEMOTION:
        // Touches come as finger events below; SDL's mouse copies of them would count twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // SDL counts y from the top edge and Input is given it from the bottom: in a window 720
        // high, y 20 becomes 700.
        Input::MouseMove(static_cast<float>(e.motion.x), static_cast<float>(Screen::height() - e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        // Normalised to the window; pixels with y counted from the bottom edge.
        const Vector2 position(e.tfinger.x * static_cast<float>(Screen::width()),
                               (1.0f - e.tfinger.y) * static_cast<float>(Screen::height()));
        Input::TouchEvent(static_cast<int>(e.tfinger.fingerId), phase, position);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // Left is 0, right is 1, and every other button, the middle one included, is 2.
        const int index = e.button.button == SDL_BUTTON_LEFT    ? 0
                          : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                : 2;
        // The position is sent before the button, so the press is handled at the place of the
        // click even if no motion event came first.
        Input::MouseMove(static_cast<float>(e.button.x), static_cast<float>(Screen::height() - e.button.y));
        Input::MouseButtonEvent(index, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL:
        Input::Scroll(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
        break;
      default:
        break;
    }
  }
  SDL_ShowCursor(Application::cursorVisible() ? SDL_ENABLE : SDL_DISABLE);
}

// Looks the texture up by material name and loads it on first use. The pointer leads into a
// std::map, whose entries don't move, so it holds until Close clears the cache. Null means that
// there is no usable texture.
const WindowDisplay::Atlas* WindowDisplay::GetAtlas(const std::string& material) {
  auto it = atlases_.find(material);
  // An entry without a texture is a remembered failure: the file isn't read again and the error
  // isn't logged every frame.
  if (it != atlases_.end()) return it->second.texture ? &it->second : nullptr;
  Atlas atlas;
  Image image;
  const auto file = Assets::ResolveFile(material);
  if (!file) {
    Log::Write(LogSeverity::Error, "Glyph atlas not found: " + material);
  } else if (ReadPng(file->string(), image)) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                       image.width, image.height);
    if (t) {
      // The pitch is four bytes per pixel, as the image is held as tightly packed RGBA rows.
      SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      atlas.texture.reset(t);
      // The atlas is a square table of 16 by 16 glyphs, so an image 256 pixels wide has cells 16
      // pixels wide. A remainder is dropped.
      atlas.cellWidth = image.width / 16;
      atlas.cellHeight = image.height / 16;
    }
  }
  // Stored even when loading failed, which is what makes the early return above work.
  auto& slot = atlases_[material] = std::move(atlas);
  return slot.texture ? &slot : nullptr;
}

void WindowDisplay::Present(const FrameView& view) {
  Render(view);
  SDL_RenderPresent(renderer_);
}

// Draws back to front: black, cell backgrounds, glyphs, overlay, labels. It doesn't present, so
// Finish can read the pixels back first.
void WindowDisplay::Render(const FrameView& view) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const Atlas* atlas = GetAtlas(view.material);
  if (view.mesh && view.columns > 0 && view.rows > 0) {
    const int sw = Screen::width(), sh = Screen::height();
    // Whole pixels: the grid's corner sits on a pixel and each cell edge is rounded.
    const float cw = view.gridScale.x * view.pixelsPerUnit;
    const float ch = view.gridScale.y * view.pixelsPerUnit;
    // A camera tilt (screen shake) moves the whole grid and its overlay by whole pixels.
    const Vector2 origin = view.CellToPixel(0, 0, sw, sh) + view.TiltOffset(ch);
    std::vector<SDL_Vertex> backgrounds, glyphs;
    std::vector<int> indices;
    // Each cell takes four vertices in both batches and six indices, which the two batches share.
    const size_t cells = static_cast<size_t>(view.columns) * view.rows;
    backgrounds.reserve(cells * 4);
    glyphs.reserve(cells * 4);
    indices.reserve(cells * 6);
    for (int y = 0; y < view.rows; ++y) {
      for (int x = 0; x < view.columns; ++x) {
        // The right edge uses the same formula as the next cell's left edge, so neighbours meet
        // without gap or overlap. With origin 0 and cells 10.4 wide, the edges fall at 0, 10, 21
        // and 31, giving widths of 10, 11 and 10.
        const float x0 = std::round(origin.x + x * cw), x1 = std::round(origin.x + (x + 1) * cw);
        const float y0 = std::round(origin.y + y * ch), y1 = std::round(origin.y + (y + 1) * ch);
        // The mesh holds four vertices per cell, row by row. With 80 columns, cell (3, 2) starts
        // at 4 * (2 * 80 + 3) = 652. The glyph colour is read from the first of the four.
        const size_t b = 4 * (static_cast<size_t>(y) * view.columns + x);
        const SDL_Color bg = ToSdl(view.BackgroundAt(x, y));
        const SDL_Color fg = ToSdl(view.mesh->colors[b]);
        const auto& uv = view.mesh->uv;
        // The mesh measures v from the bottom of the atlas; SDL from the top.
        const SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        // Both vertex lists grow in step, so an index counted from the backgrounds fits the glyphs
        // too.
        const auto base = static_cast<int>(backgrounds.size());
        for (int k = 0; k < 4; ++k) {
          backgrounds.push_back(SDL_Vertex{corners[k], bg, SDL_FPoint{0, 0}});
          glyphs.push_back(SDL_Vertex{corners[k], fg, SDL_FPoint{uv[b + k].x, 1.0f - uv[b + k].y}});
        }
        // Two triangles per cell, 0-1-2 and 3-2-1, which share the diagonal from top right to
        // bottom left.
        for (int k : {0, 1, 2, 3, 2, 1}) indices.push_back(base + k);
      }
    }
    SDL_RenderGeometry(renderer_, nullptr, backgrounds.data(), static_cast<int>(backgrounds.size()),
                       indices.data(), static_cast<int>(indices.size()));
    // Without an atlas the backgrounds and the overlay are still drawn; only the glyph batch is
    // skipped.
    if (atlas) {
      // At the atlas's own cell size nearest sampling keeps the pixels sharp. Any other size is
      // filtered, since uneven scaling would distort thin strokes.
      const bool exact = std::fabs(cw - static_cast<float>(atlas->cellWidth)) < 0.01f &&
                         std::fabs(ch - static_cast<float>(atlas->cellHeight)) < 0.01f;
      SDL_SetTextureScaleMode(atlas->texture.get(), exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      SDL_RenderGeometry(renderer_, atlas->texture.get(), glyphs.data(), static_cast<int>(glyphs.size()),
                         indices.data(), static_cast<int>(indices.size()));
    }
    DrawOverlay(view, origin, cw, ch);
  }
  DrawLabels(view, atlas);
}

// Glyphs are cached by character, size and weight. The pointer is good only until the next call,
// which may empty the cache, so DrawOverlay finishes with one glyph before it asks for another.
const WindowDisplay::OverlayGlyph* WindowDisplay::GetOverlayGlyph(char32_t c, int pixelSize, bool bold) {
  const OverlayGlyphKey key{c, pixelSize, bold};
  auto it = overlayGlyphs_.find(key);
  if (it != overlayGlyphs_.end()) return &it->second;
  // A few thousand glyphs at most; a window resized many times starts the cache over.
  if (overlayGlyphs_.size() >= 4096) overlayGlyphs_.clear();
  OverlayGlyph entry;
  if (auto g = OverlayFont::Shared().Render(c, pixelSize, bold)) {
    if (g->width > 0 && g->height > 0) {
      // Every pixel is white and only its alpha carries the coverage, so one texture can be tinted
      // to any colour.
      std::vector<uint8_t> rgba(g->alpha.size() * 4, 255);
      for (size_t i = 0; i < g->alpha.size(); ++i) rgba[i * 4 + 3] = g->alpha[i];
      SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                         g->width, g->height);
      if (t) {
        SDL_UpdateTexture(t, nullptr, rgba.data(), g->width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        entry.texture.reset(t);
      }
    }
    g->alpha.clear();
    entry.glyph = std::move(*g);
  }
  // Blank or failed glyphs are stored as well, without a texture, and so aren't rendered again
  // each time they appear.
  return &(overlayGlyphs_[key] = std::move(entry));
}

void WindowDisplay::DrawOverlay(const FrameView& view, const Vector2& origin, float cw, float ch) {
  if (!view.overlay) return;
  for (const OverlayText& o : *view.overlay) {
    if (o.column < 0 || o.row < 0 || o.column >= view.columns || o.row >= view.rows) continue;
    // The edges are computed exactly as in Render, so a character stays on its cell under scaling
    // and tilt.
    const float x0 = std::round(origin.x + static_cast<float>(o.column) * cw);
    const float x1 = std::round(origin.x + static_cast<float>(o.column + 1) * cw);
    const float y0 = std::round(origin.y + static_cast<float>(o.row) * ch);
    const float y1 = std::round(origin.y + static_cast<float>(o.row + 1) * ch);
    const int size = OverlayFont::PixelSize(o, cw);
    const SDL_Color color = ToSdl(o.color);
    size_t k = 0;
    bool first = true;
    while (k < o.text.size()) {
      // NextCodePoint moves k past the character it reads, which is what ends this loop.
      const char32_t c = NextCodePoint(o.text, k);
      const OverlayGlyph* g = GetOverlayGlyph(c, size, o.bold);
      // All characters after the first are placed as marks on the same cell: in "e" plus a
      // combining accent, only the accent is a mark. The flag changes before the skip below, so a
      // first character without a texture still counts as the first.
      const bool mark = !first;
      first = false;
      if (!g || !g->texture) continue;
      const OverlayFont::Placement p = OverlayFont::Place(g->glyph, mark, x0, y0, x1 - x0, y1 - y0);
      const SDL_Rect dst{p.x, p.y, g->glyph.width, g->glyph.height};
      // The tint is stored in the cached texture, which other cells may share, so it is set again
      // before every copy.
      SDL_SetTextureColorMod(g->texture.get(), color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(g->texture.get(), color.a);
      SDL_RenderCopy(renderer_, g->texture.get(), nullptr, &dst);
    }
  }
}

void WindowDisplay::DrawLabels(const FrameView& view, const Atlas* atlas) {
  const auto& labels = Gui::Labels();
  if (labels.empty() || !atlas || !view.glyphChars) {
    // The labels are used up even when they can't be drawn; otherwise they would pile up from
    // frame to frame.
    Gui::Clear();
    return;
  }
  // Labels are drawn with the grid's own font: characters without a glyph show as '?'.
  std::map<char16_t, int> glyphOf;
  // emplace keeps the first index when a character occurs twice in the table.
  for (int g = 0; g < 256; ++g) glyphOf.emplace((*view.glyphChars)[static_cast<size_t>(g)], g);
  // Printable ASCII then overrides the table, so these characters always use the glyph at their
  // own code.
  for (int g = 32; g < 127; ++g) glyphOf[static_cast<char16_t>(g)] = g;
  for (const GuiLabel& l : labels) {
    const int lineHeight = l.fontSize > 0 ? l.fontSize : 20;
    const int cellW = std::max(1, lineHeight * atlas->cellWidth / std::max(1, atlas->cellHeight));
    SDL_SetTextureColorMod(atlas->texture.get(), ToSdl(l.color).r, ToSdl(l.color).g, ToSdl(l.color).b);
    float x = l.rect.x, y = l.rect.y;
    for (char16_t c : l.text) {
      // A line breaks at a newline or before a character that would cross the right edge. With
      // cells 13 wide in a rectangle of 100, seven fit (91) and the eighth wraps. The newline
      // itself draws nothing.
      if (c == u'\n' || x + cellW > l.rect.x + l.rect.width) {
        x = l.rect.x;
        y += static_cast<float>(lineHeight);
        if (c == u'\n') continue;
      }
      const auto it = glyphOf.find(c);
      const int g = it == glyphOf.end() ? '?' : it->second;
      // The index is split into column and row of the 16-wide atlas: '?' is 63, so column 15 of
      // row 3.
      const SDL_Rect src{(g % 16) * atlas->cellWidth, (g / 16) * atlas->cellHeight, atlas->cellWidth,
                         atlas->cellHeight};
      const SDL_Rect dst{static_cast<int>(x), static_cast<int>(y), cellW, lineHeight};
      SDL_RenderCopy(renderer_, atlas->texture.get(), &src, &dst);
      x += static_cast<float>(cellW);
    }
    // The tint belongs to the shared atlas texture, so it goes back to white, which leaves colours
    // unchanged.
    SDL_SetTextureColorMod(atlas->texture.get(), 255, 255, 255);
  }
  Gui::Clear();
}

void WindowDisplay::Finish(const FrameView& view) {
  if (options_.screenshotFile.empty()) return;
  // Read back before presenting: after a present the back buffer's content is undefined.
  Render(view);
  Image shot;
  SDL_GetRendererOutputSize(renderer_, &shot.width, &shot.height);
  shot.rgba.assign(static_cast<size_t>(shot.width) * shot.height * 4, 0);
  // The file is written only if the read succeeded, as the second test isn't reached otherwise.
  // The pixel format and pitch match the layout of Image's RGBA data.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, shot.rgba.data(), shot.width * 4) !=
          0 ||
      !WritePng(options_.screenshotFile, shot)) {
    Log::Write(LogSeverity::Error, std::string("Could not take the window screenshot: ") + SDL_GetError());
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
