// What the particular bundle slots add to the plain one.
#include "shop/screens/BundleSlotVariants.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "foundation/core/Format.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiSprite.h"
#include "shop/LimitedTimeBundlesController.h"
#include "shop/ShopController.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// width / 2, one column more for an even text: a centred even text then leans right.
int CentredColumn(int width, size_t longest) {
  // For a width of 20, a text of 7 gives column 10 and a text of 8 gives column 11.
  return width / 2 + (longest % 2 == 0 ? 1 : 0);
}

// The lines of a text broken at width columns, never fewer than one.
std::vector<std::u16string> Lines(const std::u16string& text, int width) {
  // Callers read the first line without a check, so an empty result gets one empty line.
  std::vector<std::u16string> lines = Utils::BreakIntoLines(text, width);
  if (lines.empty()) lines.emplace_back();
  return lines;
}

}  // namespace

// Records the sprites' pivots before Start shifts them, so Start can work from the untouched
// values.
void BeginnerBundleSlot::Awake() {
  LimitedTimeBundleSlot::Awake();
  timeRunningOutSeconds = 10 * LimitedTimeBundlesController::TIME_1_HOUR_IN_SECONDS;
  defaultContentPivots.clear();
  // A missing sprite still adds a 0, which keeps the pivots at the same indexes as contentSprites.
  for (const auto& sprite : contentSprites) defaultContentPivots.push_back(sprite ? sprite->pivotY : 0);
}

// Fits the bundle title into one or two lines, then moves the content to suit. The base Start runs
// first, so the values set here are the last ones written.
void BeginnerBundleSlot::Start() {
  LimitedTimeBundleSlot::Start();
  const std::vector<std::u16string> lines = Lines(BundleTitle(), Width - 2);
  const bool oneLine = lines.size() == 1;
  title.SetValue(lines[0]);
  if (oneLine) {
    subtitle.Clear();
  } else {
    subtitle.SetValue(lines[1]);
  }
  for (size_t i = 0; i < contentSprites.size() && i < defaultContentPivots.size(); ++i) {
    // With a one-line title the content's pivot is raised by 1. Adding to the recorded default
    // rather than to the current pivot keeps the shift from building up if this runs again.
    if (AsciiSprite* s = contentSprites[i].get()) s->pivotY = defaultContentPivots[i] + (oneLine ? 1 : 0);
  }
  // Both lines share one column, chosen by the longer of them. With Width 20, a title of 5 and a
  // subtitle of 8 both get column 11.
  const size_t longest = std::max(title.Value().size(), subtitle.Value().size());
  title.PositionX = subtitle.PositionX = CentredColumn(Width, longest);
  limitedTimeClock.PositionY = Height - 2;
}

// The clock text can change length as time runs down, so its column is worked out again after each
// base update.
void BeginnerBundleSlot::UpdateClock() {
  LimitedTimeBundleSlot::UpdateClock();
  limitedTimeClock.PositionX = CentredColumn(Width, limitedTimeClock.Value().size());
}

// The quoted names must match the fields in the slot's template.
void GhostSlayerBundleSlot::ReadFields(const engine::TemplateFields& f) {
  LimitedTimeBundleSlot::ReadFields(f);
  ReadStringField(f, "itemName", itemName);
  ReadStringField(f, "bonusKi", bonusKi);
  ReadStringField(f, "treasureCounts", treasureCounts);
}

void GhostSlayerBundleSlot::Start() {
  LimitedTimeBundleSlot::Start();
  itemName.SetValue(u"☆☆☆☆☆ " + Te::xt(u"tid_shop_staff") + u" +11");
}

// The extra texts are placed relative to the slot, so its own position is added to the offset.
// They are drawn after the base and so land on top of it.
void GhostSlayerBundleSlot::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  LimitedTimeBundleSlot::Draw(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  itemName.Draw(r, x, y);
  bonusKi.Draw(r, x, y);
  treasureCounts.Draw(r, x, y);
}

void GhostSlayerBundleSlotSmall::Start() {
  LimitedTimeBundleSlot::Start();
  title.SetValue(Te::xt(u"tid_shop_staff") + u" +11");
  // Takes one row off the current Height when the header needs only one line. The change is
  // relative, so a second run of Start would shrink the slot again.
  if (HeaderIsOneLine()) Height -= 1;
}

void TitanicBundleSlot::ReadFields(const engine::TemplateFields& f) {
  LimitedTimeBundleSlot::ReadFields(f);
  ReadStringField(f, "itemName1", itemName1);
  ReadStringField(f, "itemName2", itemName2);
}

// Breaks the weapon name to the slot's width less 2 and spreads it over two fields; the second is
// cleared when one line is enough.
void TitanicBundleSlot::Start() {
  LimitedTimeBundleSlot::Start();
  Utils::PreloadAsyncPrefab(DETAILS_ICON);
  const std::vector<std::u16string> lines = Lines(Te::xt(u"tid_shop_blade_of_god"), Width - 2);
  itemName1.SetValue(lines[0]);
  if (lines.size() > 1) {
    itemName2.SetValue(lines[1]);
  } else {
    itemName2.Clear();
  }
}

void TitanicBundleSlot::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  LimitedTimeBundleSlot::Draw(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  itemName1.Draw(r, x, y);
  itemName2.Draw(r, x, y);
}

// Builds on the full Titanic slot, so the weapon name is already broken into its two fields here.
// Only the Height is then adjusted for a one-line header.
void TitanicBundleSlotSmall::Start() {
  TitanicBundleSlot::Start();
  Utils::PreloadAsyncPrefab(DETAILS_ICON);
  if (HeaderIsOneLine()) Height -= 1;
}

void HalloweenBundleSlot::ReadFields(const engine::TemplateFields& f) {
  LimitedTimeBundleSlot::ReadFields(f);
  ReadStringField(f, "costLabel", costLabel);
  ReadStringField(f, "progressLabel", progressLabel);
}

// Asks for the bundle's icon, which may arrive later, and meanwhile fills in title, costs and
// progress. The header and clock texts are cleared after the base Start, so anything it put there
// is removed.
void HalloweenBundleSlot::Start() {
  LimitedTimeBundleSlot::Start();
  if (bundleData && bundleData->iconId && !bundleData->iconId->empty()) {
    // The slot may be destroyed before the template arrives. The handle then gives null and the
    // callback stops, where a captured this would dangle.
    engine::Handle<HalloweenBundleSlot> self(this);
    Utils::PreloadAsyncPrefab(engine::Utf16ToUtf8(*bundleData->iconId), [self](const engine::Template* t) {
      HalloweenBundleSlot* slot = self.get();
      if (!slot || !t) return;
      engine::GameObject* made = engine::Templates::Instantiate(*t, &slot->gameObject().transform());
      slot->PlaceIcon(made ? made->GetComponent<AsciiSprite>() : nullptr);
    });
  }
  title.SetValue(BundleTitle());
  UpdateCosts();
  limitedTimeHeader0.Clear();
  limitedTimeHeader1.Clear();
  limitedTimeClock.Clear();
  if (bundleData) {
    const LimitedTimeBundlesController& bundles = LimitedTimeBundlesController::singleton();
    // The controller supplies both numbers: the bundle's place in its sequence and the sequence's
    // length.
    progressLabel.SetValue(Format(Te::xt(u"tid_x_of_y"), bundles.GetSequenceNumber(*bundleData), bundles.GetTotalSequenceCount(*bundleData)));
  }
}

// Puts the loaded icon in place of the last content sprite. A null sprite, from a template without
// an AsciiSprite, leaves the slot as it was.
void HalloweenBundleSlot::PlaceIcon(AsciiSprite* sprite) {
  if (!sprite) return;
  if (contentSprites.empty()) {
    // Nowhere to put it: the template names no content sprite.
    Utils::LogError(u"HalloweenBundleSlot " + engine::Utf8ToUtf16(gameObject().name) +
                    u" has no content sprite for the icon of " + (bundleData ? bundleData->id : u"?"));
    // The icon was already instantiated under the slot, so it is destroyed here instead of being
    // left behind without a place in the list.
    engine::World::Get().Destroy(&sprite->gameObject());
    return;
  }
  // Must be a reference, so that the assignment at the end changes the list's own entry. The old
  // pivots are copied before that, while the entry still leads to the old sprite.
  engine::Handle<AsciiSprite>& last = contentSprites.back();
  if (const AsciiSprite* old = last.get()) {
    // The icon sits where the template's picture sat.
    sprite->pivotX = old->pivotX;
    sprite->pivotY = old->pivotY;
  }
  last = engine::Handle<AsciiSprite>(sprite);
}

// The supplementary crystal label needs both the slot's permission and a cost override on the
// bundle; otherwise the ordinary cost label is used. Without bundle data the label stays
// untouched.
void HalloweenBundleSlot::UpdateCosts() {
  if (!bundleData) return;
  if (AllowSupplementaryCrystalCost && bundleData->resourceCostOverride) {
    (void)ShopController::SetCostLabelCrystalSupplementResources(costLabel, *bundleData, false);
  } else {
    (void)ShopController::SetCostLabel(costLabel, *bundleData, false);
  }
}

void HalloweenBundleSlot::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  LimitedTimeBundleSlot::Draw(r, offsetX, offsetY);
  costLabel.Draw(r, offsetX, offsetY);
  progressLabel.Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
