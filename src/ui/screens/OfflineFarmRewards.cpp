// The offline rewards dialog's lines and layout.
#include "ui/screens/OfflineFarmRewards.h"

#include "engine/TemplateFields.h"
#include "render/audio/SfxController.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "shop/ShopController.h"
#include "ui/DialogButton.h"
#include "ui/MoneyUI.h"
#include "ui/MultiTreasureCountsUI.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Turns a rewards record into a dialog whose size depends on what there is to list. Setup builds
// the treasure row and the two resource lines, sets a flag for each line and derives height and
// position from the recorded template layout. Show then opens the dialog with what Setup left, so
// Setup has to come first. Draw follows the same flags to close the gaps. The contents are drawn,
// and the OK button updated, only while the state is Idle.
void OfflineFarmRewards::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  titleBGPath_ = ReadPathField(f, "titleBG");
  treasuresPath_ = ReadPathField(f, "treasuresUI");
  okPath_ = ReadPathField(f, "okButton");
  ReadStringField(f, "title", title);
  ReadStringField(f, "treasuresHeader", treasuresHeader);
  ReadStringField(f, "resourcesHeader", resourcesHeader);
  ReadStringField(f, "resourcesValues", resourcesValues);
  ReadStringField(f, "resSpentHeader", resSpentHeader);
  ReadStringField(f, "resSpentValues", resSpentValues);
  // Repeats the constructor's starting state after the base class has read its fields.
  SetCurrentState(State::Disabled);
}

void OfflineFarmRewards::Awake() {
  DialogNineSlice::Awake();
  titleBG = ResolveChild<AsciiSprite>(*this, "titleBG", titleBGPath_);
  treasuresUI = ResolveChild<MultiTreasureCountsUI>(*this, "treasuresUI", treasuresPath_);
  okButton = ResolveChild<DialogButton>(*this, "okButton", okPath_);
}

// The queue may set the dialog up before its first frame, so the layout is taken from the
// template on whichever comes first.
void OfflineFarmRewards::RecordInitialLayout() {
  // Without this guard, a Start that follows Setup would record the already shrunken height as the
  // template's, and the next Setup would shrink it again.
  if (layoutRecorded_) return;
  layoutRecorded_ = true;
  initialPosY = PositionY;
  initialHeight = Height;
}

void OfflineFarmRewards::Start() {
  RecordInitialLayout();
  if (DialogButton* ok = okButton.get()) ok->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  OnClickedOutside.Subscribe(this, [this] {
    // Clicks outside during opening or closing are ignored. The OK button needs no such test,
    // since it gets tics only in Idle.
    if (CurrentState() == State::Idle) Hide();
  });
}

void OfflineFarmRewards::Setup(const OfflineFarmController::RewardsInfo& info) {
  RecordInitialLayout();
  rewardsInfo = info;
  if (MultiTreasureCountsUI* treasures = treasuresUI.get()) {
    treasures->Clear();
    // The row has room for six kinds: the first six by index.
    int shown = 0;
    for (size_t i = 0; i < info.treasuresCount.size() && shown < 6; ++i) {
      // Skipped kinds take up no place in the row: counts of 2, 0 and 1 show kinds 0 and 2 and
      // leave room for four more.
      if (info.treasuresCount[i] <= 0 || i >= MultiTreasureCountsUI::TREASURE_COUNT) continue;
      treasures->DisplayTreasure(static_cast<int>(i), static_cast<float>(info.treasuresCount[i]));
      ++shown;
    }
  }
  // Starts from the template's height and not from Height, so repeated calls do not add up their
  // reductions.
  int h = initialHeight;
  std::u16string gained;
  if (info.resGainedAmount >= 1) gained = MoneyUI::BuildResourceString(info.resGainedAmount, info.resGainedType);
  if (info.kiGained > 0) {
    if (!gained.empty()) gained += u"  ";
    gained += MoneyUI::BuildResourceString(info.kiGained, Data::Resource::Xi);
  }
  // The seasonal currency's glyphs keep their colours; the rest of the line its own.
  std::shared_ptr<AsciiString::ColorList> mask;
  if (info.seasonalResourceAmount > 0 && !info.seasonalResourceId.empty()) {
    if (!gained.empty()) gained += u"  ";
    const auto [text, colors] = ShopController::FormatCost(info.seasonalResourceAmount, info.seasonalResourceId);
    if (colors) {
      // Must run before the text is appended, while gained.size() is still the length of the part
      // in front, separator included. With 7 characters in front and a text of 5 with 3 colours,
      // the list grows to 10 entries and the resize fills it to 12 with the line's colour.
      mask = std::make_shared<AsciiString::ColorList>(gained.size(), resourcesValues.color);
      mask->insert(mask->end(), colors->begin(), colors->end());
      mask->resize(gained.size() + text.size(), resourcesValues.color);
    }
    gained += text;
  }
  if (gained.empty()) {
    resourcesValues.Clear();
    drawResourcesGained = false;
    // The 3 rows match the shift in Draw for a missing section; change both together, or the OK
    // button no longer fits the frame.
    h -= 3;
  } else {
    resourcesValues.SetValue(gained);
    if (mask) {
      resourcesValues.SetColorMask(mask, 0);
    } else {
      // A mask from an earlier Setup would otherwise colour the new text.
      resourcesValues.ClearColorMask();
    }
    drawResourcesGained = true;
  }
  std::u16string spent;
  if (info.resSpentAmountA >= 1) {
    spent = MoneyUI::BuildResourceString(info.resSpentAmountA, info.resSpentTypeA);
    if (info.resSpentAmountB > 0) {
      spent += u"   " + MoneyUI::BuildResourceString(info.resSpentAmountB, info.resSpentTypeB);
    }
  } else if (info.resSpentAmountB >= 1) {
    // Reached when the first amount is below 1, so the second stands alone without the separator.
    spent = MoneyUI::BuildResourceString(info.resSpentAmountB, info.resSpentTypeB);
  }
  if (spent.empty()) {
    resSpentValues.Clear();
    drawResourcesSpent = false;
    h -= 3;
  } else {
    resSpentValues.SetValue(spent);
    drawResourcesSpent = true;
  }
  Height = h;
  // Moves the dialog by half of the height it lost. From height 20 at row 5 with both lines
  // missing, h is 14 and the row becomes 8. With one line missing, 3 / 2 rounds down to a shift of
  // 1.
  PositionY = initialPosY + (initialHeight - h) / 2;
}

void OfflineFarmRewards::Show() {
  if (SfxController* sounds = SfxController::singleton()) sounds->Play(u"pickup_success");
  SetState(State::In);
}

void OfflineFarmRewards::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (CurrentState() == State::Idle && okButton) okButton->UpdateTic();
}

void OfflineFarmRewards::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // During the other states the base class's drawing is all that appears, without texts or button.
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  int y = offsetY + PositionY;
  if (titleBG) titleBG->Draw(r, x, y);
  title.Draw(r, x, y);
  treasuresHeader.Draw(r, x, y);
  if (treasuresUI) treasuresUI->Draw(r, x, y);
  if (drawResourcesGained) {
    resourcesHeader.Draw(r, x, y);
    resourcesValues.Draw(r, x, y);
  } else {
    // Moves everything drawn after this point up, so the spent section takes the free rows; with
    // both sections missing the OK button ends up 6 rows higher.
    y -= 3;
  }
  if (drawResourcesSpent) {
    resSpentHeader.Draw(r, x, y);
    resSpentValues.Draw(r, x, y);
  } else {
    y -= 3;
  }
  if (okButton) okButton->Draw(r, x, y);
}

}  // namespace glyphrun
