// An epic row's set-ups, its unfolding, its action buttons and its drawing.
#include "content/screens/CustomQuestsRowAdvanced.h"

#include <algorithm>

#include "content/quests/CustomQuestsController.h"
#include "content/screens/CustomQuestsScreen.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "ui/ButtonSheen.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Shows one epic quest on the board as a row that folds and unfolds. The two Setup methods turn a
// definition or a running instance into a row mode (what is shown) and end in SetRowState (how far
// the row is open). UpdateTic then changes the height one line per tic and passes input to the
// buttons, and Draw places and draws what mode and state allow. Starting and abandoning go to the
// board's screen, action presses to callAction. Action buttons are pooled, since each Setup
// rebuilds them.
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kLightGrey{0.75f, 0.75f, 0.75f, 1};

// Real time in seconds, used for the gap between start presses and for the refresh of a
// restriction.
double Now() {
  return engine::Clock::Get().RealtimeSinceStartup();
}

CustomQuestsController* Board() {
  return CustomQuestsController::singleton();
}

}  // namespace

void CustomQuestsRowAdvanced::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  ReadStringField(f, "unlockLabel", unlockLabel);
  ReadStringField(f, "completedLabel", completedLabel);
  ReadStringField(f, "newLabel", newLabel);
  ReadStringField(f, "restrictionLabel", restrictionLabel);
  ReadStringField(f, "supertitle", supertitle);
  ReadStringField(f, "questName", questName);
  ReadTextBoxField(f, "titleBox", titleBox);
  iconX = f.Int("iconX", iconX);
  iconY = f.Int("iconY", iconY);
  // Just the paths are kept here; Awake resolves them to the child objects.
  loadingIconPath_ = ReadPathField(f, "loadingIcon");
  cancelPath_ = ReadPathField(f, "cancelQuestButton");
  actionButtonTemplate = engine::Utf16ToUtf8(f.String("actionButtonTemplate"));
}

void CustomQuestsRowAdvanced::Awake() {
  DialogButton::Awake();
  // The template's height is the closed height, and every opened height is worked out from it.
  initialHeight = Height;
  targetHeight = Height;
  loadingIcon = ResolveChild<AsciiSprite>(*this, "loadingIcon", loadingIconPath_);
  cancelQuestButton = ResolveChild<DialogButton>(*this, "cancelQuestButton", cancelPath_);
  mySheen = engine::Handle<ButtonSheen>(GetComponent<ButtonSheen>());
  // The first action button tells the template's size; it waits in the pool.
  if (!actionButtonTemplate.empty()) {
    engine::GameObject* copy = engine::Templates::Instantiate(actionButtonTemplate, &transform());
    if (DialogButton* button = copy ? copy->GetComponent<DialogButton>() : nullptr) {
      initialActionButtonWidth = button->Width;
      actionButtonTemplateHeight_ = initialActionButtonHeight = button->Height;
      initialActionButtonX = button->PositionX;
      actionButtonPool.emplace_back(button);
    } else {
      Utils::LogError("CustomQuestsRowAdvanced: no button in " + actionButtonTemplate);
    }
  }
  OnPressed.Subscribe(this, [this](DialogButton*) { HandleRowPressed(); });
  if (DialogButton* cancel = cancelQuestButton.get()) {
    cancel->OnPressed.Subscribe(this, [this](DialogButton*) {
      // The quest is set just for a started, unfinished instance, so a row that shows a bare
      // definition has nothing to abandon.
      if (CustomQuestsScreen* screen = board.get(); screen && quest) screen->TryAbandon(quest);
    });
  }
}

void CustomQuestsRowAdvanced::OnDestroy() {
  // The buttons' callbacks hold this row's pointer, so they are cleared before the row goes.
  ClearActionButtons();
  OnPressed.Clear();
}

void CustomQuestsRowAdvanced::SetIcon(const std::optional<std::u16string>& path) {
  // With no path, no loader or no sprite found, the icon the row already has stays.
  if (!path || path->empty()) return;
  IconLoader* loader = IconLoader::Singleton();
  AsciiSprite* sprite = loader ? loader->GetSharedIcon(engine::Utf16ToUtf8(*path)) : nullptr;
  if (sprite) {
    sprite->EnsureLoaded();
    icon = engine::Handle<AsciiSprite>(sprite);
  }
}

void CustomQuestsRowAdvanced::ShowError() {
  titleBox.SetText(error.empty() ? std::u16string(u"An unknown error has occurred.") : error);
  titleBox.color = kRed;
  showCancelButton = false;
  ClearActionButtons();
}

// The mode is settled in a fixed order: an error stands, then loading, then a restriction, then
// completed or inactive. The quest is dropped, so the row speaks for the definition alone. The
// definition's address is kept, so it must live as long as the row uses it.
void CustomQuestsRowAdvanced::Setup(const Data::CustomQuest& def, bool open) {
  quest.reset();
  questDef = &def;
  SetTitle(Te::xt(def.title.value_or(u"")));
  SetIcon(def.icon);
  CustomQuestsController* controller = Board();
  const std::u16string id = def.id.value_or(u"");
  if (currentRowMode == RowMode::Error) {
    ShowError();
  } else {
    titleBox.color = kWhite;
    if (controller && controller->IsQuestLoading(controller->GetQuestDefinitionById(def.id.value_or(u"")))) {
      titleBox.SetText(std::u16string());
      currentRowMode = RowMode::Loading;
      showCancelButton = false;
      ClearActionButtons();
    } else {
      titleBox.SetText(Te::xt(def.intro.value_or(u"")));
      const int32_t completions = controller ? controller->GetCompletedCount(id) : 0;
      isNew = completions == 0;
      const std::optional<std::u16string> restriction =
          controller ? controller->GetQuestRestriction(def) : std::optional<std::u16string>();
      showCancelButton = false;
      // Old buttons go back to the pool before a new one is added, so repeated set-ups do not pile
      // them up.
      ClearActionButtons();
      if (restriction) {
        currentRowMode = RowMode::Restricted;
        restrictionLabel.SetValue(*restriction);
        // A restriction can only have come from the controller, so it is not null here. Grey marks
        // a cooldown, yellow any other restriction.
        restrictionLabel.color =
            controller->IsOnCooldown(def) ? ColorConstants::thirdGrey : ColorConstants::yellow;
      } else {
        currentRowMode = completions > 0 ? RowMode::Completed : RowMode::Inactive;
        AddActionButton(completions > 0 ? u"Replay" : u"Start Quest",
                        [this](DialogButton*) { HandleStartPressed(); });
      }
      // An epic that is not revealed, or a missing controller, overrides the wish to be open: the
      // row takes its closed height and returns as Locked. Error and loading rows do not reach
      // this test.
      if (!controller || !controller->IsEpicRevealed(id)) {
        Height = initialHeight;
        SetRowState(RowState::Locked);
        if (ButtonSheen* sheen = mySheen.get()) sheen->Play();
        return;
      }
    }
  }
  SetRowState(open ? RowState::Open : RowState::Closed);
}

void CustomQuestsRowAdvanced::Setup(const InstancePtr& instance, bool open) {
  if (!instance || !instance->def.get()) return;
  // A finished or not yet started instance has no progress to show, so the row falls back to its
  // definition with Start Quest or Replay.
  if (instance->completed || !instance->started) {
    Setup(*instance->def, open);
    return;
  }
  quest = instance;
  questDef = instance->def.get();
  SetTitle(Te::xt(instance->Title().value_or(u"")));
  SetIcon(instance->Icon());
  if (currentRowMode == RowMode::Error) {
    ShowError();
  } else {
    titleBox.color = kWhite;
    if (instance->loaded) {
      titleBox.SetText(instance->status.value_or(u""));
      isNew = false;
      currentRowMode = RowMode::Active;
      // This must be set before the buttons are bound, because a button that completes the quest
      // turns it off again.
      showCancelButton = true;
      BindActionButtons();
    } else {
      titleBox.SetText(std::u16string());
      currentRowMode = RowMode::Loading;
      showCancelButton = false;
      ClearActionButtons();
    }
  }
  SetRowState(open ? RowState::Open : RowState::Closed);
}

void CustomQuestsRowAdvanced::HandleStartPressed() {
  const double now = Now();
  // A second press within the interval, or exactly at its end, is ignored, so a double press does
  // not ask for the quest twice.
  if (now - startButtonLastPressedTime <= START_PRESS_INTERVAL_SECONDS) return;
  startButtonLastPressedTime = now;
  if (CustomQuestsScreen* screen = board.get(); screen && questDef) screen->TryReplay(*questDef);
}

void CustomQuestsRowAdvanced::SetTitle(const std::u16string& text) {
  const std::size_t p = text.find(u'\n');
  // "Epic\nThe Road" gives the supertitle "Epic" and the name "The Road". When the first line
  // break opens or closes the text there is nothing to split, and the whole text becomes the name.
  if (p != std::u16string::npos && p > 0 && p < text.size() - 1) {
    supertitle.SetValue(std::u16string_view(text).substr(0, p));
    questName.SetValue(std::u16string_view(text).substr(p + 1));
  } else {
    supertitle.Clear();
    questName.SetValue(text);
  }
}

// ---- Action buttons.

void CustomQuestsRowAdvanced::BindActionButtons() {
  ClearActionButtons();
  if (!quest || quest->actions.empty()) return;
  // The first entry is the callback's name and the rest are button labels: three entries make two
  // buttons. Clearing empties the name, so it is set after that.
  actionCallback = quest->actions.front();
  for (std::size_t i = 1; i < quest->actions.size(); ++i) AddActionButton(quest->actions[i]);
}

// Takes a button from the pool, passing over those destroyed meanwhile, or makes one from the
// template. Gives null when neither works.
DialogButton* CustomQuestsRowAdvanced::AddActionButton(const std::u16string& text,
                                                       std::function<void(DialogButton*)> onPressed) {
  DialogButton* button = nullptr;
  while (!button && !actionButtonPool.empty()) {
    button = actionButtonPool.back().get();
    actionButtonPool.pop_back();
  }
  if (!button && !actionButtonTemplate.empty()) {
    engine::GameObject* copy = engine::Templates::Instantiate(actionButtonTemplate, &transform());
    button = copy ? copy->GetComponent<DialogButton>() : nullptr;
  }
  if (!button) return nullptr;
  actionButtons.emplace_back(button);
  if (!onPressed) onPressed = [this](DialogButton* b) { HandleActionPressed(b); };
  button->OnPressed.Subscribe(this, std::move(onPressed));
  const std::u16string shown = Te::xt(text);
  button->label.SetValue(shown);
  // The label gets a margin of 2 but the width stays within two of the template's. With a template
  // width of 12, 8 characters give 12, 11 give 13 and 20 give 14.
  button->Width =
      std::clamp(static_cast<int>(shown.size()) + 2, initialActionButtonWidth, initialActionButtonWidth + 2);
  button->label.alignment = AsciiString::Alignment::Center;
  button->label.PositionX = button->Width / 2;
  // The test uses the text before translation, so it works in any language. A quest ready to
  // complete no longer offers the cancel button.
  if (text == u"tid_quest_button_complete") {
    button->pressedSfxId = u"buy";
    showCancelButton = false;
  } else {
    button->pressedSfxId = u"confirm";
  }
  return button;
}

void CustomQuestsRowAdvanced::ClearActionButtons() {
  for (const engine::Handle<DialogButton>& button : actionButtons) {
    if (!button) continue;
    // Without this a pooled button would keep its old callback and call it beside the next one.
    button->ClearOnPressed();
    actionButtonPool.push_back(button);
  }
  actionButtons.clear();
  actionCallback.clear();
}

void CustomQuestsRowAdvanced::HandleActionPressed(DialogButton* button) {
  if (CustomQuestsScreen* screen = board.get()) {
    screen->focusedRow = engine::Handle<AsciiObject>(this);
    screen->hasInteractedWithEpic = true;
  }
  // Set before the action runs, since the action may rebuild this row's buttons. UpdateTic sees it
  // and stops going through them.
  abortButtonUpdate = true;
  const auto at = std::find_if(actionButtons.begin(), actionButtons.end(),
                               [button](const engine::Handle<DialogButton>& b) { return b.get() == button; });
  if (at == actionButtons.end() || actionCallback.empty()) return;
  // The place in the row is what the action receives, 0 for the first button. It is worked out
  // before the call, which may empty the list.
  const auto index = static_cast<int32_t>(at - actionButtons.begin());
  const bool called = callAction && quest && callAction(quest, actionCallback, index);
  if (!called) Utils::LogWarning(u"Invalid action callback \"" + actionCallback + u"\".");
}

// ---- Height and state.

int CustomQuestsRowAdvanced::ComputeOpenedHeight() {
  const int lines = titleBox.lineCount();
  const int n = static_cast<int>(actionButtons.size());
  // With 4 lines of text and two buttons 3 high, the row grows by 4 + 3 + 6 = 13. The cancel
  // button adds nothing here because it stands beside the last action button.
  if (n >= 1) return initialHeight + lines + 3 + n * actionButtonTemplateHeight_;
  if (showCancelButton) {
    const int cancelHeight = cancelQuestButton ? cancelQuestButton->Height : 3;
    return initialHeight + lines + 1 + cancelHeight;
  }
  // These modes have no buttons; the extra lines make room for the loading icon or the restriction
  // text.
  if (currentRowMode == RowMode::Loading || currentRowMode == RowMode::Restricted)
    return initialHeight + lines + 4;
  return initialHeight + lines + 2;
}

void CustomQuestsRowAdvanced::HeightChanged() {
  if (ScrollContainer* container = scrollContainer.get()) container->UpdateForHeightChange();
  if (CustomQuestsScreen* screen = board.get()) screen->ScheduleUpdateContainerPosition();
}

// Closed and Open set the height at once, while Opening and Closing set a target that UpdateTic
// moves towards. Locked leaves the height to its caller.
void CustomQuestsRowAdvanced::SetRowState(RowState state) {
  switch (state) {
    case RowState::Closed:
      Height = initialHeight;
      HeightChanged();
      break;
    case RowState::Open:
      Height = targetHeight = ComputeOpenedHeight();
      HeightChanged();
      break;
    case RowState::Opening:
      targetHeight = ComputeOpenedHeight();
      break;
    case RowState::Closing:
      targetHeight = initialHeight;
      break;
    case RowState::Locked:
      break;
  }
  currentRowState = state;
}

void CustomQuestsRowAdvanced::SetError(std::u16string message) {
  // Setup keeps the Error mode if it finds it, so the mode must be set first. Without a
  // definition, the message waits for the next Setup.
  currentRowMode = RowMode::Error;
  error = std::move(message);
  if (questDef) Setup(*questDef, false);
}

void CustomQuestsRowAdvanced::ClearError() {
  error.clear();
  currentRowMode = RowMode::Loading;
  const bool open = currentRowState != RowState::Closed;
  if (quest) {
    Setup(quest, open);
  } else if (questDef) {
    Setup(*questDef, open);
  }
}

void CustomQuestsRowAdvanced::HandleRowPressed() {
  // A press while the row is moving or locked does nothing.
  if (currentRowState == RowState::Open) {
    SetRowState(RowState::Closing);
  } else if (currentRowState == RowState::Closed) {
    SetRowState(RowState::Opening);
  }
}

// ---- The tic.

void CustomQuestsRowAdvanced::UpdateTic() {
  const auto grow = [this] {
    ++Height;
    HeightChanged();
    // Reaching the target enters Open, which measures the height again in case the content changed
    // on the way.
    if (Height >= targetHeight) SetRowState(RowState::Open);
  };
  if (currentRowState == RowState::Opening) {
    grow();
  } else {
    // The base class may raise OnPressed here, which changes the state. The tests below therefore
    // read it again, and the row starts to move on the same tic.
    if (currentRowState != RowState::Closing) DialogButton::UpdateTic();
    if (currentRowState == RowState::Closing) {
      --Height;
      HeightChanged();
      if (Height <= targetHeight) SetRowState(RowState::Closed);
    } else if (currentRowState == RowState::Opening) {
      grow();
    } else if (currentRowState == RowState::Open) {
      abortButtonUpdate = false;
      // The loop runs over a copy, because a press can clear or refill actionButtons while it is
      // going on.
      const std::vector<engine::Handle<DialogButton>> buttons = actionButtons;
      for (const engine::Handle<DialogButton>& button : buttons) {
        if (button) button->UpdateTic();
        if (abortButtonUpdate) break;
      }
      if (!abortButtonUpdate && showCancelButton) {
        if (DialogButton* cancel = cancelQuestButton.get()) cancel->UpdateTic();
      }
    }
  }
  if (currentRowMode == RowMode::Restricted && questDef) {
    const double now = Now();
    // The restriction's text, such as a countdown, is asked for again once a second rather than on
    // each tic.
    if (now >= nextRestrictedRowRefresh) {
      nextRestrictedRowRefresh = now + 1;
      CustomQuestsController* controller = Board();
      const std::optional<std::u16string> restriction =
          controller ? controller->GetQuestRestriction(*questDef) : std::optional<std::u16string>();
      if (restriction) {
        restrictionLabel.SetValue(*restriction);
      } else {
        currentRowMode = RowMode::Inactive;
        // Once the restriction is gone, Setup chooses the mode anew and adds the start button. A
        // row that is not fully open ends up closed.
        Setup(*questDef, currentRowState == RowState::Open);
      }
    }
  }
}

// ---- Drawing.

void CustomQuestsRowAdvanced::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogButton::Draw(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  // A locked row shows neither name nor icon. It returns before the clip is pushed, so the push
  // and pop below stay paired.
  if (currentRowState == RowState::Locked) {
    unlockLabel.Draw(r, x, y);
    if (const ButtonSheen* sheen = mySheen.get()) sheen->Draw(r, x, y);
    return;
  }
  if (AsciiSprite* sprite = icon.get()) sprite->Draw(r, x + iconX, y + iconY);
  questName.Draw(r, x, y);
  supertitle.Draw(r, x, y);
  // Nothing below reaches the row's bottom border line.
  AsciiRenderProcedural::Clip clip;
  clip.bottom = std::max(0, r.height - (y + Height - 1));
  r.PushClip(clip, true);
  const bool unfolded = currentRowState == RowState::Open || currentRowState == RowState::Opening ||
                        currentRowState == RowState::Closing;
  if (unfolded) {
    for (int dx = 1; dx <= 43; dx += 2) r.SetCell(x + dx, y + 5, u'.', kLightGrey);
    titleBox.Draw(r, x, y);
    const int lines = titleBox.lineCount();
    int buttonY = titleBox.positionY + lines + 1;
    // Without a cancel button beside them, the action buttons move two columns to the right.
    const int shift = showCancelButton ? 0 : 2;
    int lastButtonY = -1;
    for (const engine::Handle<DialogButton>& button : actionButtons) {
      if (!button) continue;
      button->PositionX = initialActionButtonX + shift;
      button->PositionY = buttonY;
      button->Draw(r, x, y);
      lastButtonY = buttonY;
      buttonY += button->Height;
    }
    if (showCancelButton) {
      if (DialogButton* cancel = cancelQuestButton.get()) {
        cancel->PositionX = initialActionButtonX + initialActionButtonWidth;
        // The cancel button shares the last action button's line. With the text box at 6, 3 lines
        // and two buttons 3 high, the buttons stand at 10 and 13 and cancel at 13; with no action
        // buttons it takes 10.
        cancel->PositionY = lastButtonY >= 0 ? lastButtonY : titleBox.positionY + lines + 1;
        cancel->Draw(r, x, y);
      }
    }
    if (currentRowMode == RowMode::Restricted) {
      // The place follows the present height, not the target, so the text moves with the bottom
      // edge as the row unfolds.
      restrictionLabel.PositionY = Height - 3;
      restrictionLabel.Draw(r, x, y);
    }
  }
  r.PopClip();
  // A restriction replaces the Completed mode, so the count is asked for again to keep the
  // completed mark on such a row.
  const bool completedBefore =
      questDef && Board() && Board()->GetCompletedCount(questDef->id.value_or(u"")) > 0;
  if (currentRowMode == RowMode::Completed) {
    completedLabel.Draw(r, x, y);
  } else if (currentRowMode == RowMode::Restricted && completedBefore) {
    completedLabel.Draw(r, x, y);
  } else if (isNew && currentRowState == RowState::Closed && currentRowMode != RowMode::Restricted) {
    newLabel.Draw(r, x, y);
  }
  if (currentRowState == RowState::Open && currentRowMode == RowMode::Loading) {
    if (AsciiSprite* loading = loadingIcon.get()) loading->Draw(r, x + Width / 2, y + initialHeight + 1);
  }
  // A closed row with a running quest gets a green dot near its right end.
  if (currentRowState == RowState::Closed && currentRowMode == RowMode::Active) {
    r.SetCell(x + Width - 3, y + 1, u'\u2022', ColorConstants::rewardGreen);
  }
}

bool CustomQuestsRowAdvanced::IsNewIndicating() const {
  // Just a running instance that has not been seen counts. This is apart from isNew, which marks
  // an epic never completed.
  return quest && !quest->seen;
}

engine::Color CustomQuestsRowAdvanced::GetNewIndicatorColor() const {
  return ColorConstants::red;
}

std::u16string CustomQuestsRowAdvanced::GetNewIndicatorString() const {
  return Te::xt(u"New!");
}

}  // namespace glyphrun
