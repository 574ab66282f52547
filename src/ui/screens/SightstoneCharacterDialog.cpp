// Filling and sizing the character card, its trims for tall cards, and the centred columns
// of its figures.
#include "ui/screens/SightstoneCharacterDialog.h"

#include <algorithm>

#include "actors/Character.h"
#include "actors/Enemy.h"
#include "actors/MultiplyDamageFromMagic.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "items/ItemData.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiData.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"
#include "ui/screens/items/ItemDetailsDialog.h"

namespace glyphrun {

namespace {

// Fills a dialog with a character's name, icon, figures, weaknesses, immunities and flavour text,
// and fits its height to them. Figures are nested: a box stacks rows, a row spreads entries side
// by side, and an entry puts its values under a title. Setup fills the box, places the separator
// and text below it, then trims tall cards; Draw repeats the trims from the flags Setup leaves.
// Start has to run before Setup, because it records the height and position that the layout is
// measured from.
const AsciiData::Page* PageOf(AsciiSprite* sprite) {
  if (!sprite) return nullptr;
  // Setup needs the page's size for the layout, so the sprite is loaded before the page is read.
  sprite->EnsureLoaded();
  return sprite->GetCurrentPage();
}

bool Contains(const std::vector<std::u16string>& list, const std::u16string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// ---- StatEntry, StatRow, StatBox

SightstoneCharacterDialog::StatEntry::StatEntry() {
  titleLabel.alignment = AsciiString::Alignment::Center;
  titleLabel.color = ColorConstants::grey;
  valueLabel.alignment = AsciiString::Alignment::Center;
  valueLabel.color = ColorConstants::white;
}

void SightstoneCharacterDialog::StatEntry::AddStat(std::u16string_view value) {
  statStrings.emplace_back(value);
  // A lone value goes into the label once and is drawn from there. With several, Draw rewrites the
  // label for each line.
  if (statStrings.size() == 1) valueLabel.SetValue(value);
}

void SightstoneCharacterDialog::StatEntry::AddStat(int value) { AddStat(engine::Utf8ToUtf16(std::to_string(value))); }

// One decimal is kept, so 2 shows as 2.0.
void SightstoneCharacterDialog::StatEntry::AddStat(float value) { AddStat(Format(u"{0:F1}", value)); }

void SightstoneCharacterDialog::StatEntry::Draw(AsciiRenderProcedural& r, int x, int y) {
  titleLabel.Draw(r, x, y);
  if (statStrings.size() == 1) {
    valueLabel.Draw(r, x, y + 1);
    return;
  }
  for (size_t k = 0; k < statStrings.size(); ++k) {
    valueLabel.SetValue(statStrings[k]);
    valueLabel.Draw(r, x, y + 1 + static_cast<int>(k));
  }
}

int SightstoneCharacterDialog::StatRow::GetHeight() const {
  int height = 0;
  for (const StatEntry& e : entries) height = std::max(height, e.GetHeight());
  return height;
}

void SightstoneCharacterDialog::StatRow::Draw(AsciiRenderProcedural& r, int x, int y) {
  const int n = static_cast<int>(entries.size());
  // Centres the entries on x: three entries 10 apart around 40 land on 30, 40 and 50, and two land
  // on 35 and 45.
  int at = x - (n - 1) * distanceBetweenEntries / 2;
  for (StatEntry& e : entries) {
    e.Draw(r, at, y);
    at += distanceBetweenEntries;
  }
}

// Creates the rows up to the index, so row 1 can be filled while row 0 stays empty. An empty row
// has no height, but the gap after it still counts.
void SightstoneCharacterDialog::StatBox::AddStatEntry(StatEntry entry, int rowIndex) {
  while (static_cast<int>(rows.size()) <= rowIndex) rows.emplace_back();
  rows[static_cast<size_t>(rowIndex)].AddStatEntry(std::move(entry));
}

int SightstoneCharacterDialog::StatBox::GetHeight() const {
  int height = 0;
  // Gaps are counted between rows only: heights 2 and 4 with a gap of 1 make 7.
  for (size_t i = 0; i < rows.size(); ++i) height += rows[i].GetHeight() + (i > 0 ? distanceBetweenRows : 0);
  return height;
}

void SightstoneCharacterDialog::StatBox::Draw(AsciiRenderProcedural& r, int x, int y) {
  int at = y + positionY;
  for (StatRow& row : rows) {
    row.Draw(r, x, at);
    at += row.GetHeight() + distanceBetweenRows;
  }
}

// ---- The card

void SightstoneCharacterDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "title", title);
  iconPosX = f.Int("iconPosX", iconPosX);
  iconPosY = f.Int("iconPosY", iconPosY);
  if (f.Has("separator")) separator.ReadFields(f.Record("separator"));
  ReadTextBoxField(f, "description", description);
  closePath_ = ReadPathField(f, "closeButton");
  statBox.distanceBetweenRows = f.Int("distanceBetweenRows", statBox.distanceBetweenRows);
  SetCurrentState(State::Disabled);
}

void SightstoneCharacterDialog::Awake() {
  DialogNineSlice::Awake();
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", closePath_);
}

void SightstoneCharacterDialog::Start() {
  initialHeight = Height;
  initialPosY = PositionY;
  OnClickedOutside.Subscribe(this, [this] {
    // Only a resting card reacts to a click outside it, so one during a transition changes
    // nothing.
    if (CurrentState() == State::Idle) SetState(State::Out);
  });
  if (DialogButton* close = closeButton.get()) {
    close->OnPressed.Subscribe(this, [this](DialogButton*) { SetState(State::Out); });
  }
}

void SightstoneCharacterDialog::Update() {
  if (CurrentState() == State::Idle && engine::Input::GetKeyDown(engine::KeyCode::Escape)) SetState(State::Out);
}

void SightstoneCharacterDialog::Setup(Character* character) {
  if (!character) return;
  title.SetValue(Te::xt(character->displayName));

  icon = {};
  if (!character->iconPath.empty()) {
    if (IconLoader* loader = IconLoader::Singleton()) {
      icon = engine::Handle<AsciiSprite>(loader->GetSharedIcon(engine::Utf16ToUtf8(character->iconPath)));
    }
  }
  // The character's own sprite stands in when there is no icon path, no loader or no icon found.
  if (!icon) icon = character->mySprite;
  const AsciiData::Page* iconPage = PageOf(icon.get());
  const int ih = iconPage ? iconPage->height : 0;

  statBox.Clear();
  // The figures start below the icon, so a taller icon pushes them down; without a page its height
  // counts as 0.
  statBox.positionY = ih + 5;
  // Only enemies fill row 0; for other characters it stays empty or is not created.
  if (const auto* foe = dynamic_cast<const Enemy*>(character)) {
    StatEntry hitpoints;
    hitpoints.SetTitle(Te::xt(u"Hitpoints"));
    hitpoints.AddStat(static_cast<int>(foe->MaxHitpoints));
    statBox.AddStatEntry(std::move(hitpoints), 0);
    StatEntry damage;
    damage.SetTitle(Te::xt(u"Damage"));
    damage.AddStat(foe->weapon ? ItemDetailsDialog::ComputeDamageDisplay(*foe->weapon.get()) : 0);
    statBox.AddStatEntry(std::move(damage), 0);
    if (foe->MaxArmor > 0) {
      StatEntry armor;
      armor.SetTitle(Te::xt(u"Armor"));
      armor.AddStat(foe->MaxArmor);
      statBox.AddStatEntry(std::move(armor), 0);
    }
  }

  std::vector<std::u16string> tags;
  const ItemData::Element element = character->GetElement();
  // Stone counts as having no element, so it gives neither an element entry nor a weakness.
  if (element != ItemData::Element::Stone) {
    StatEntry entry;
    entry.SetTitle(Te::xt(u"Element"));
    entry.AddStat(Te::xt(std::u16string(ItemData::NameForElement(element))));
    statBox.AddStatEntry(std::move(entry), 1);
    // Tags stay untranslated here because they are compared with immuneTo and built into text keys
    // below.
    tags.emplace_back(ItemData::NameForElement(ItemData::CounteredBy(element)));
  }
  for (const MultiplyDamageFromMagic* m : character->gameObject().GetComponents<MultiplyDamageFromMagic>()) {
    // A multiplier of 1 or less is no extra damage, so its tags are not weaknesses.
    if (m->multiplier <= 1) continue;
    tags.push_back(m->singleTag);
    tags.insert(tags.end(), m->multiTags.begin(), m->multiTags.end());
  }
  if (!tags.empty()) {
    StatEntry weakness;
    weakness.SetTitle(Te::xt(u"Weakness"));
    for (const std::u16string& tag : tags) {
      // An immunity outranks a weakness to the same tag. Both lists use the same text keys.
      if (!tag.empty() && !Contains(character->immuneTo, tag)) weakness.AddStat(Te::xt(u"tid_immune_to_" + tag));
    }
    statBox.AddStatEntry(std::move(weakness), 1);
  }
  StatEntry immune;
  bool anyImmunity = false;
  for (const std::u16string& tag : character->immuneTo) {
    // Stun immunity is not listed, and a character with no other immunity gets no entry at all.
    if (tag == u"stun") continue;
    if (!anyImmunity) immune.SetTitle(Te::xt(u"Immune to"));
    anyImmunity = true;
    immune.AddStat(Te::xt(u"tid_immune_to_" + tag));
  }
  if (anyImmunity) statBox.AddStatEntry(std::move(immune), 1);

  const int statHeight = statBox.GetHeight();
  // The separator's row, one blank line below the figures. An icon 5 high and figures 3 high give
  // 14; two lines of text then start at 16 and the height is 20. Without text the height drops by
  // 3, to 15 here.
  const int a = statHeight > 0 ? statHeight + ih + 6 : ih + 5;
  description.SetText(Te::xt(character->flavorText));
  const int lines = description.lineCount();
  int height = a + lines + 4;
  if (lines > 0) {
    separator.PositionY = a;
    description.positionY = a + 2;
  } else {
    height -= 3;
  }

  trimTop = trimIconBase = false;
  // Heights 25 to 30 are squeezed to 23 or 24, and taller ones lose 6 rows. In each case the
  // height shrinks by one more row than the text moves up, counting the shifts Draw makes for the
  // two flags, so one row comes off the bottom.
  if (height >= 25 && height <= 26) {
    height -= 2;
    description.positionY -= 1;
  } else if (height >= 27) {
    description.positionY -= 2;
    separator.PositionY -= 1;
    if (height == 27) {
      height -= 3;
    } else if (height <= 29) {
      height -= 5;
      trimTop = true;
    } else {
      height -= 6;
      trimTop = trimIconBase = true;
    }
  }
  Height = height;
  // Moves the card up by half its growth to keep it centred: 5 rows taller moves it up 2.
  // Measuring from the starting position keeps repeated calls from drifting.
  PositionY = initialPosY - (height - initialHeight) / 2;
  const AsciiRenderProcedural* grid = MainGrid(asciiRenderer.get());
  if (grid && height % 2 != 0 && grid->height % 2 != 0) PositionY += 1;
}

void SightstoneCharacterDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (closeButton) closeButton->UpdateTic();
}

void SightstoneCharacterDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // The frame is drawn in other states too, but the contents appear only at rest.
  if (CurrentState() != State::Idle) return;
  const int cx = offsetX + PositionX + Width / 2;
  const int y0 = offsetY + PositionY;
  if (closeButton) closeButton->Draw(r, cx, y0);
  const int t = trimTop ? 1 : 0;
  title.Draw(r, cx, y0 - t);
  // With trimTop the title moves up one row and everything below it two.
  const int y1 = y0 - 2 * t;
  if (AsciiSprite* sprite = icon.get()) {
    const AsciiData::Page* page = PageOf(sprite);
    const int iw = page ? page->width : 0;
    // Half the page's width is taken off to centre the icon: a width of 9 shifts it 4 columns
    // left.
    sprite->Draw(r, cx + iconPosX + sprite->pivotX - iw / 2, y1 + iconPosY + sprite->pivotY);
  }
  // The figures, separator and text move up one further row under the icon on the tallest cards.
  const int y2 = trimIconBase ? y1 - 1 : y1;
  statBox.Draw(r, cx, y2);
  if (description.lineCount() > 0) {
    separator.Draw(r, cx, y2);
    description.Draw(r, cx, y2);
  }
}

}  // namespace glyphrun
