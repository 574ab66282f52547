// Reading the candidates and picking one once per local day.
#include "render/sprites/SeasonalReplacement.h"

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/DateWrapper.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SeasonalEvents.h"

namespace glyphrun {

namespace {

// Turns template records into candidates, binds them to child sprites and picks one per local day.
// ReadFields keeps each entry's sprite path in a parallel list, and Resolve turns the paths into
// handles. Resolve has to run before the first Update, because the pick is a copy of its entry and
// would keep an unset handle until the date changes.
int Wrap(int64_t v) {
  return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

}  // namespace

void SeasonalReplacements::ReadFields(const engine::TemplateFields& f) {
  // Without the field the present entries stay; with it they are replaced, even by an empty list.
  if (!f.Has("replacements")) return;
  replacements.clear();
  spritePaths_.clear();
  for (const engine::TemplateFields& r : f.Records("replacements")) {
    SeasonalReplacement entry;
    entry.extraOffsetX = r.Int("extraOffsetX", 0);
    entry.extraOffsetY = r.Int("extraOffsetY", 0);
    entry.syncFrames = r.Bool("syncFrames", false);
    entry.eventId = r.String("eventId");
    replacements.push_back(entry);
    spritePaths_.push_back(engine::Utf16ToUtf8(r.String("sprite")));
  }
}

void SeasonalReplacements::Resolve(const engine::GameObject& owner) {
  for (size_t k = 0; k < spritePaths_.size() && k < replacements.size(); ++k) {
    const std::string& path = spritePaths_[k];
    if (path.empty()) continue;
    engine::GameObject* target = owner.Find(path);
    AsciiSprite* sprite = target ? target->GetComponent<AsciiSprite>() : nullptr;
    if (!sprite) Utils::LogError("Seasonal sprite '" + owner.name + "' finds no sprite at \"" + path + "\"");
    replacements[k].sprite = engine::Handle<AsciiSprite>(sprite);
  }
  // With the paths dropped, a second Resolve leaves the bound handles alone.
  spritePaths_.clear();
}

void SeasonalReplacements::Update() {
  const engine::DateTime now = DateWrapper::Now();
  // The initial -1 matches no date, so the first call picks. An event that starts or ends later on
  // the same day does not change the pick.
  if (now.Day() == lastDay && now.Month() == lastMonth) return;
  lastDay = now.Day();
  lastMonth = now.Month();
  const bool visible = SeasonalEvents::CanPlayerSeeEvents();
  selectedReplacement.reset();
  // The first entry whose event runs wins; else the last default seen before the end.
  for (const SeasonalReplacement& entry : replacements) {
    // A default does not end the search. With default A, event B, default C in that order, B wins
    // while its event runs, otherwise C.
    if (entry.eventId.empty()) {
      selectedReplacement = entry;
    } else if (visible && SeasonalEvents::IsEventActiveAndStarted(entry.eventId)) {
      selectedReplacement = entry;
      break;
    }
  }
  if (selectedReplacement) {
    if (AsciiSprite* sprite = selectedReplacement->sprite.get()) sprite->Load();
  }
}

AsciiSprite* SeasonalReplacements::Place(AsciiSprite& owner, int& x, int& y, bool nestedPosition) {
  // Valid only with a pick; Draw returns before calling Place when there is none.
  const SeasonalReplacement& pick = *selectedReplacement;
  AsciiSprite* sprite = pick.sprite.get();
  if (!sprite || sprite == &owner) return nullptr;
  if (pick.syncFrames) sprite->SetFrameIndex(owner.GetFrameIndex());
  int64_t px = x;
  int64_t py = y;
  // The plain pivot, whatever the flips.
  if (nestedPosition) {
    px -= owner.pivotX;
    py -= owner.pivotY;
  }
  // Summed in 64 bits and then wrapped, as signed int overflow would be undefined. For x 10,
  // pivotX 3 and extraOffsetX 2, a nested pick lands at 9, another at 12.
  x = Wrap(px + pick.extraOffsetX);
  y = Wrap(py + pick.extraOffsetY);
  return sprite;
}

}  // namespace glyphrun
