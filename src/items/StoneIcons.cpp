// Drawing the level-coloured stone layers and choosing the ki crystal's frame.
#include "items/StoneIcons.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/core/NumberParser.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

namespace {

// Paints extra layers and picks frames from what the player's inventory holds. A stone icon finds
// its child sprites in Start and hooks its own sprite's OnDraw, so the layers are painted whenever
// that sprite draws. The crystal icon instead overrides Draw and refreshes its frame first. Both
// read the inventory while drawing, so an upgrade or a new crystal shows without being announced.
engine::Color Times(const engine::Color& c, float m) { return {c.r * m, c.g * m, c.b * m, c.a * m}; }

// An empty path, a missing child and a child without a sprite all give an empty handle, which
// drawing skips.
engine::Handle<AsciiSprite> ChildSprite(engine::GameObject& object, const std::string& path) {
  if (path.empty()) return {};
  engine::Transform* child = object.transform().Find(path);
  return engine::Handle<AsciiSprite>(child ? child->gameObject().GetComponent<AsciiSprite>() : nullptr);
}

}  // namespace

// Only the paths are kept here; Start looks the children up.
void LevelColoredSoulStoneIcon::ReadFields(const engine::TemplateFields& fields) {
  backgroundPath_ = engine::Utf16ToUtf8(fields.String("backgroundSprite"));
  foregroundPath_ = engine::Utf16ToUtf8(fields.String("foregroundSprite"));
  rainbowPath_ = engine::Utf16ToUtf8(fields.String("rainbowSprite"));
  levelColorOffset = fields.Int("levelColorOffset", levelColorOffset);
}

void LevelColoredSoulStoneIcon::Start() {
  engine::GameObject& object = gameObject();
  backgroundSprite = ChildSprite(object, backgroundPath_);
  foregroundSprite = ChildSprite(object, foregroundPath_);
  rainbowSprite = ChildSprite(object, rainbowPath_);
  // A sprite assigned beforehand is kept.
  if (!mySprite) mySprite = engine::Handle<AsciiSprite>(object.GetComponent<AsciiSprite>());
  if (AsciiSprite* fg = foregroundSprite.get()) fg->Load();
  if (AsciiSprite* own = mySprite.get()) {
    own->OnDraw.Subscribe(this, [this](AsciiSprite& s, AsciiRenderProcedural& r, int x, int y) { HandleDraw(s, r, x, y); });
  }
}

void LevelColoredSoulStoneIcon::HandleDraw(AsciiSprite& sprite, AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Drawing a layer can raise OnDraw again and lead back here; the flag ends that at the first
  // level. The code below must reach the reset at the end, so an early return added there would
  // stop the layers for good.
  if (recursionStop) return;
  recursionStop = true;
  const float m = sprite.lastColorMultiply;
  const int32_t level = GetItemLevel() + levelColorOffset;
  // The offset counts: an item at level 1 with offset 0 paints no layers, with offset 1 it paints
  // those of level 2.
  if (level > 1) {
    if (AsciiSprite* bg = backgroundSprite.get()) {
      bg->colorOverride = Times(backgroundColorOverride, m);
      bg->Draw(r, offsetX, offsetY);
    }
    // From level 7 the rainbow replaces the coloured foreground; without a rainbow sprite the
    // foreground is drawn at those levels too.
    AsciiSprite* rainbow = level >= 7 ? rainbowSprite.get() : nullptr;
    if (rainbow) {
      rainbow->Draw(r, offsetX, offsetY, m);
    } else if (AsciiSprite* fg = foregroundSprite.get()) {
      // Set anew on each draw, because both the level and the multiplier may have changed.
      fg->colorOverride = Times(ColorConstants::GetColorForLevel(level), m);
      fg->Draw(r, offsetX, offsetY);
    }
  }
  recursionStop = false;
}

int32_t LevelOfFirstOwned(std::u16string_view itemId) {
  const Inventory* inventory = Inventory::instance();
  const Item* stone = inventory ? inventory->GetFirstItemWithId(itemId) : nullptr;
  return stone ? stone->level : 1;
}

void KiCrystalIcon::ReadFields(const engine::TemplateFields& fields) {
  AsciiSprite::ReadFields(fields);
  itemId = fields.String("itemId", itemId);
  if (fields.Has("frameThresholds")) {
    // A list in the template replaces the old one whole. Entries that do not parse are dropped and
    // the later ones move up: "5, x, 20" gives {5, 20}.
    frameThresholds.clear();
    for (const std::u16string& text : fields.Array("frameThresholds")) {
      if (const auto value = NumberParser::TryParseInt(text)) {
        frameThresholds.push_back(*value);
      } else {
        Utils::LogError(u"KiCrystalIcon: frame threshold is no number: " + text);
      }
    }
  }
}

int KiCrystalIcon::FrameForCount(const std::vector<int32_t>& thresholds, int frameCount, int32_t count) {
  // Frame i is guarded by threshold i - 1. With thresholds {5, 20} and 3 frames, a count of 6
  // fails 20 but passes 5 and gives frame 1; a count of 5 gives frame 0. Frames beyond the list
  // are skipped.
  for (int i = frameCount - 1; i >= 1; --i) {
    const auto at = static_cast<size_t>(i - 1);
    if (at < thresholds.size() && thresholds[at] < count) return i;
  }
  return 0;
}

void KiCrystalIcon::UpdateIconForAmount() {
  cooldownSearch -= Utils::deltaTime();
  Inventory* inventory = Inventory::instance();
  // While the pause runs, the frame last set stays. It starts only after a failed search, so an
  // owned stack is counted at each draw.
  if (cooldownSearch > 0 || !inventory) return;
  int32_t count = 0;
  if (!itemGroupId.empty()) {
    // Asked first: GetItem logs a group id it does not hold.
    const Item* stack = inventory->HasItemByGroupId(itemGroupId) ? inventory->GetItem(itemGroupId) : nullptr;
    if (stack) {
      count = stack->count;
    } else {
      // The count stays 0 here, so the icon falls back to frame 0 before the pause.
      cooldownSearch = SEARCH_INTERVAL;
    }
  } else {
    const Item* first = inventory->GetFirstItemWithId(itemId);
    if (!first) {
      cooldownSearch = SEARCH_INTERVAL;
      return;
    }
    // Remembered so that later draws go to the stack by its group id instead of searching by item
    // id.
    itemGroupId = first->GetGroupId();
    count = first->count;
  }
  SetFrameIndex(FrameForCount(frameThresholds, FrameCount(), count));
}

void KiCrystalIcon::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  UpdateIconForAmount();
  AsciiSprite::Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
