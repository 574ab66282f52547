// The row's texts and hero picture.
#include "persistence/screens/SaveFilesRow.h"

#include "actors/BigHead.h"
#include "actors/Hero.h"
#include "actors/HeroController.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "items/ItemFactory.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Shows one save slot as a button with texts and an equipped hero figure, or as a new-game entry
// when it has no slot. SetSaveFile stores the slot and runs UpdateContents, which picks the mode,
// fills the labels and rebuilds the weapons; Draw then works from that prepared state. The hero is
// created once and kept while the row is reused, whereas the weapons are destroyed and made anew
// for each slot.
void SaveFilesRow::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  heroX = f.Int("heroX", heroX);
  heroY = f.Int("heroY", heroY);
  ReadStringField(f, "playerNameLabel", playerNameLabel);
  ReadStringField(f, "playerLevelLabel", playerLevelLabel);
  ReadStringField(f, "totalStarsLabel", totalStarsLabel);
  ReadStringField(f, "gearPointsLabel", gearPointsLabel);
  ReadStringField(f, "gearPointsValue", gearPointsValue);
  gearPointsOffsetY = f.Int("gearPointsOffsetY", gearPointsOffsetY);
  newStoryPath_ = ReadPathField(f, "newStoryButton");
  ReadStringField(f, "newStoryLabel", newStoryLabel);
}

void SaveFilesRow::Awake() {
  DialogButton::Awake();
  newStoryButton = ResolveChild<DialogButton>(*this, "newStoryButton", newStoryPath_);
}

// Made on the row's first slot rather than with the template's rows, which never show one.
void SaveFilesRow::EnsureHero() {
  if (myHero) return;
  const GameStates* machine = GameStates::Singleton();
  // A fixed path is used when there is no game state machine; an empty path leaves the row without
  // a hero, which the code using it checks for.
  const std::string path = machine ? machine->TemplateFor("hero") : std::string("Game/Hero");
  engine::GameObject* object = path.empty() ? nullptr : Utils::InstantiatePrefab(path);
  Hero* h = object ? object->GetComponentInChildren<Hero>(true) : nullptr;
  if (!h) return;
  object->transform().SetParent(&gameObject().transform(), false);
  // A picture only: no controller may steer it or read keys.
  for (HeroController* c : object->GetComponentsInChildren<HeroController>(true)) c->SetEnabled(false);
  myHero = engine::Handle<Hero>(h);
}

void SaveFilesRow::OnDestroy() {
  DialogButton::OnDestroy();
  DropWeapons();
}

void SaveFilesRow::SetSaveFile(SaveSlots::SlotPtr slot) {
  saveFile_ = std::move(slot);
  UpdateContents();
}

bool SaveFilesRow::ShowGearPoints() const {
  // Both limits are strict: 34 stars hide the points and 35 show them, provided the points are
  // above zero.
  return saveFile_ && !saveFile_->damaged && saveFile_->totalStars > 34 && saveFile_->gearPoints > 0;
}

void SaveFilesRow::DropWeapons() {
  Hero* h = myHero.get();
  if (!h) return;
  // The list copies both hands before anything is removed, so unequipping one cannot disturb the
  // loop. Unequip comes before Destroy so that the hero is not left holding a destroyed weapon.
  for (Weapon* w : {h->LeftHand(), h->RightHand()}) {
    if (!w) continue;
    h->Unequip(w);
    engine::World::Get().Destroy(&w->gameObject());
  }
}

Weapon* SaveFilesRow::LoadItem(std::u16string_view itemId, std::u16string_view itemData) {
  if (itemId.empty()) return nullptr;
  Item* item = ItemFactory::MakeItem(itemId);
  if (!item) {
    Utils::LogError(u"[SaveFilesRow] Item " + std::u16string(itemId) + u" failed to load.");
    return nullptr;
  }
  auto* weapon = dynamic_cast<Weapon*>(item);
  if (!weapon) {
    Utils::LogError(u"[SaveFilesRow] loaded equipped item " + std::u16string(itemId) + u" but it's not a Weapon.");
    // The made item is not handed on, so it is destroyed here instead of being left in the world.
    engine::World::Get().Destroy(&item->gameObject());
    return nullptr;
  }
  if (!itemData.empty()) weapon->ParseData(itemData);
  return weapon;
}

void SaveFilesRow::UpdateContents() {
  if (!saveFile_) {
    mode = Mode::NewGame;
    // Matters when a reused row loses its slot; the hero itself stays, but Draw does not show it
    // in this mode.
    DropWeapons();
    return;
  }
  mode = Mode::SavedGame;
  const SaveFileMeta& s = *saveFile_;
  if (s.damaged) {
    // Nothing of a record that does not read is trusted: no items are made from it.
    playerNameLabel.SetValue(Te::xt(u"tid_save_damaged"));
    playerLevelLabel.SetValue(Te::xt(u"tid_save_damaged_detail"));
    totalStarsLabel.SetValue(std::u16string());
    EnsureHero();
    DropWeapons();
    return;
  }
  playerNameLabel.SetValue(s.playerName == u"New Story" ? Te::xt(s.playerName) : s.playerName);
  playerLevelLabel.SetValue(s.playerLevel == 0 ? std::u16string() : Format(Te::xt(u"Lv{0}"), s.playerLevel));
  totalStarsLabel.SetValue(s.totalStars == 0 ? std::u16string()
                                             : u"☆" + ToText(s.totalStars) + u"☆");
  // The old value may stay while it is hidden, as Draw asks ShowGearPoints too.
  if (ShowGearPoints()) gearPointsValue.SetValue(Utils::FormatNumber(s.gearPoints));
  EnsureHero();
  // Clears the previous slot's weapons, so a slot with an empty hand does not keep the old one.
  DropWeapons();
  Hero* h = myHero.get();
  if (!h) return;
  if (Weapon* left = LoadItem(s.leftItemId, s.leftItemData)) h->EquipLeft(left);
  if (Weapon* right = LoadItem(s.rightItemId, s.rightItemData)) h->EquipRight(right);
  if (BigHead* head = h->bigHead.get()) head->gameObject().SetActive(s.bigHead);
}

void SaveFilesRow::DrawHero(AsciiRenderProcedural& r, Hero& hero, int x, int y) {
  const int height = hero.mySprite ? hero.mySprite->height : 0;
  // The line is shifted by the sprite height less collisionDepth, so y = 10, height 5 and depth 1
  // give 14. Without a sprite the height counts as 0.
  hero.Draw(r, x - hero.PositionX, y + height - hero.collisionDepth);
}

void SaveFilesRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (mode == Mode::NewGame) {
    if (DialogButton* b = newStoryButton.get()) b->Draw(r, x, y);
    newStoryLabel.Draw(r, x, y);
    DialogButton::Draw(r, offsetX, offsetY);
    return;
  }
  // Moves the other texts up to make room for the gear points, which keep the unshifted y.
  const int textY = ShowGearPoints() ? y - gearPointsOffsetY : y;
  if (saveFile_ && saveFile_->damaged) {
    playerNameLabel.Draw(r, x, textY, ColorConstants::red);
  } else {
    playerNameLabel.Draw(r, x, textY);
  }
  playerLevelLabel.Draw(r, x, textY);
  totalStarsLabel.Draw(r, x, textY);
  if (ShowGearPoints()) {
    gearPointsLabel.Draw(r, x, y);
    gearPointsValue.Draw(r, x, y);
  }
  // The base class gets the raw offsets, while the labels got the row's origin already added. The
  // hero follows last, so it lies over the frame.
  DialogButton::Draw(r, offsetX, offsetY);
  if (Hero* h = myHero.get()) DrawHero(r, *h, x + heroX, y + heroY);
}

}  // namespace glyphrun
