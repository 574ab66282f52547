// A location row's filling, its stars, costs and timed task, and its drawing.
#include "ui/screens/QuestRow.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "events/EventController.h"
#include "events/EventData.h"
#include "events/controllers/HamartiaEventController.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "content/QuestExceptions.h"
#include "items/TreasureFactory.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "ui/ButtonSheen.h"
#include "ui/MoneyUI.h"
#include "ui/ProgressBar.h"
#include "ui/UiFields.h"
#include "ui/screens/UpgradeRelicScreen.h"

namespace glyphrun {

namespace {

// Keeps one location row in step with its quest and draws it. UpdateContents reads data and
// settles the mode, the name string in use, the icon or laurels, the costs and the bar; Draw then
// lays the row out by that mode. SetStarDifficulty depends on the mode, so it has to follow
// UpdateContents. The rows share questInProgress: a running task with a label sets it, which greys
// the other rows through DrawEnabled until HandleOnProgressBarComplete clears it.
std::u16string IdOf(const Data::Quest& q) { return q.id.value_or(u""); }

// Without a controller the difficulty counts as 0, which is below both laurel limits in
// UpdateContents.
int32_t StarsOf(const Data::Quest& q) {
  const QuestController* quests = QuestController::singleton();
  return quests ? quests->GetStarDifficultyForQuest(IdOf(q)) : 0;
}

// Compares by squared distance over all four channels, so a colour within about 0.00001 of opaque
// white still passes despite float rounding.
bool IsWhite(const engine::Color& c) {
  const float dr = c.r - 1, dg = c.g - 1, db = c.b - 1, da = c.a - 1;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

// Handles to other objects cannot be resolved yet, so the paths of the bar and the stars are kept
// as text for Awake. Both lists are cleared first, so reading again replaces them instead of
// appending.
void QuestRow::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  ReadStringField(f, "questName", questName);
  ReadStringField(f, "questNameIcon", questNameIcon);
  ReadStringField(f, "newIndicator", newIndicator);
  costFields.clear();
  for (const engine::TemplateFields& record : f.Records("costFields")) {
    AsciiString field;
    field.ReadFields(record);
    costFields.push_back(std::move(field));
  }
  costFieldsRegionX = f.Int("costFieldsRegionX", costFieldsRegionX);
  costFieldsRegionWidth = f.Int("costFieldsRegionWidth", costFieldsRegionWidth);
  costFieldsRegionXIcon = f.Int("costFieldsRegionXIcon", costFieldsRegionXIcon);
  costFieldsRegionWidthIcon = f.Int("costFieldsRegionWidthIcon", costFieldsRegionWidthIcon);
  preferredDescriptionWidth = f.Int("preferredDescriptionWidth", preferredDescriptionWidth);
  iconPosX = f.Int("iconPosX", iconPosX);
  progressBarPath_ = ReadPathField(f, "progressBar");
  starPaths_.clear();
  for (const std::u16string& path : f.Array("starDifficultyAnimations")) starPaths_.push_back(engine::Utf16ToUtf8(path));
  deltaLaurelsIconPrefab = engine::Utf16ToUtf8(f.String("deltaLaurelsIconPrefab"));
  ReadStringField(f, "deltaLaurelsLabel", deltaLaurelsLabel);
}

// Needs the paths stored by ReadFields. An empty bar path means the bar sits on this very object.
// The order of starPaths_ is kept, because SetStarDifficulty picks an animation by its index.
void QuestRow::Awake() {
  DialogButton::Awake();
  progressBar = progressBarPath_.empty() ? engine::Handle<ProgressBar>(GetComponent<ProgressBar>())
                                         : ResolveChild<ProgressBar>(*this, "progressBar", progressBarPath_);
  starDifficultyAnimations.clear();
  for (const std::string& path : starPaths_) {
    starDifficultyAnimations.push_back(ResolveChild<AsciiAnimation>(*this, "starDifficultyAnimations", path));
  }
  mySheen = engine::Handle<ButtonSheen>(GetComponent<ButtonSheen>());
  if (ProgressBar* bar = progressBar.get()) {
    bar->OnComplete.Subscribe(this, [this](Data::TimeProgress& t) { HandleOnProgressBarComplete(t); });
  }
}

// Runs again whenever the quest or its state changes, so leftovers of the former quest are reset
// along the way. The icon has to be settled before the name and the costs, since both choose their
// place by it.
void QuestRow::UpdateContents() {
  if (!data) {
    mode_ = Mode::Empty;
    wasVisible = false;
    return;
  }
  const Data::Quest& quest = *data;
  icon = {};
  showDeltaLaurels = false;
  const int32_t s = StarsOf(quest);
  const EventController* events = EventController::instance();
  const EventData* ev = events ? events->GetActiveAndStartedEvent() : nullptr;
  // The laurels need 5 stars on rocky_plateau and 3 elsewhere, and they replace the quest's own
  // icon, because the two are branches of one choice.
  const bool laurelStars = IdOf(quest) == u"rocky_plateau" ? s > 4 : s > 2;
  if (ev && ev->uniqueCoeficient > 0 && ev->uniqueLocation == IdOf(quest) && laurelStars) {
    showDeltaLaurels = true;
    const TreasureFactory* factory = TreasureFactory::singleton();
    const float base = factory ? factory->uniqueCoefficient : 0.0f;
    // The event's coefficient as a percentage of the factory's: 3 over a base of 2 gives 150%. A
    // base of 0, as when there is no factory, gives 0% instead of a division by zero.
    const float p = base > 0 ? ev->uniqueCoeficient / base * 100.0f : 0.0f;
    deltaLaurelsLabel.SetValue(ToText(static_cast<int32_t>(std::nearbyint(p))) + u"%");
    if (!deltaLaurelsIcon && !deltaLaurelsIconPrefab.empty()) {
      deltaLaurelsIcon = engine::Handle<AsciiSprite>(IconLoader::LoadFromFile(deltaLaurelsIconPrefab));
    }
  } else if (quest.iconId && !quest.iconId->empty()) {
    IconLoader* loader = IconLoader::Singleton();
    AsciiSprite* sprite = loader ? loader->GetSharedIcon(engine::Utf16ToUtf8(*quest.iconId)) : nullptr;
    icon = engine::Handle<AsciiSprite>(sprite);
    if (sprite) {
      sprite->EnsureLoaded();
      AsciiAnimation* own = sprite->GetComponent<AsciiAnimation>();
      // The icon rests on its first frame while the task is idle; BeginProgress starts the
      // animation after this reset.
      if (own && !own->playOnStart) own->Stop();
      sprite->SetFrameIndex(0);
    }
  }
  // Draw tells the one, two and three line layouts apart by the length of these two strings, so
  // text from an earlier task must not stay in them.
  secondaryField.Clear();
  thirdField.Clear();
  selectedNameField = (icon || showDeltaLaurels) ? &questNameIcon : &questName;
  AsciiString& name = *selectedNameField;
  if (quest.timeProgress && quest.timeProgress->running) {
    mode_ = Mode::Progress;
    // Without a label the name with dots stands in, and questInProgress stays untouched, so such a
    // task does not disable the other rows.
    if (!quest.progressBar || quest.progressBar->empty()) {
      Utils::LogWarning(u"Quest " + IdOf(quest) +
                        u" is showing progress but a specific progress label is not specified.");
      name.SetValue(Te::xt(quest.Name().value_or(u"")) + u"...");
    } else {
      questInProgress = data;
      const std::vector<std::u16string> lines =
          Utils::BreakIntoLines(Te::xt(*quest.progressBar), preferredDescriptionWidth);
      // The extra lines take colour, alignment and column from the name in use, so they line up
      // with it whether or not there is an icon.
      const auto copyPlace = [&name](AsciiString& target, int rowOffset) {
        target.color = name.color;
        target.alignment = name.alignment;
        target.PositionX = name.PositionX;
        target.PositionY = name.PositionY + rowOffset;
      };
      // At most three lines are shown; a fourth and later ones are dropped. The first line goes
      // into the name string itself.
      if (lines.size() > 2) {
        copyPlace(thirdField, 2);
        thirdField.SetValue(lines[2]);
      }
      if (lines.size() > 1) {
        copyPlace(secondaryField, 1);
        name.SetValue(lines[0]);
        secondaryField.SetValue(lines[1]);
      } else {
        name.SetValue(lines.empty() ? std::u16string() : lines[0]);
      }
    }
    if (ProgressBar* bar = progressBar.get()) {
      // The bar shares the quest's own time record, so the quest keeps what it shows.
      bar->SetTimeData(std::shared_ptr<Data::TimeProgress>(data, &*data->timeProgress));
      bar->Play();
    }
  } else {
    const bool costs = quest.costs && !quest.costs->empty();
    mode_ = costs ? Mode::NormalWithCost : Mode::Normal;
    if (costs) SetupCostFields();
    name.SetValue(Te::xt(quest.Name().value_or(u"")));
    if (ProgressBar* bar = progressBar.get()) {
      bar->SetTimeData(nullptr);
      bar->Stop();
    }
  }
  // Ends a blink that was still running, since its resources may belong to the former costs.
  insufficientResourcesTicsRemaining = 0;
  newIndicator.SetValue(GetNewIndicatorString());
  const QuestController* quests = QuestController::singleton();
  // A quest that was not played yet gets the sheen, except while its task runs.
  if (mySheen && mode_ != Mode::Progress && quests && !quests->HasPlayed(IdOf(quest))) mySheen->Play();
  wasVisible = false;
}

// Called from UpdateContents once the icon is known, because an icon moves the costs to their own
// region. Laurels leave icon empty, so such a row keeps the plain region. The count is zeroed
// first so that an early return leaves Draw no costs to show.
void QuestRow::SetupCostFields() {
  shownCostCount_ = 0;
  if (!data || !data->costs) return;
  const std::vector<Data::Cost>& costs = *data->costs;
  const bool withIcon = static_cast<bool>(icon);
  const int x = withIcon ? costFieldsRegionXIcon : costFieldsRegionX;
  const int w = withIcon ? costFieldsRegionWidthIcon : costFieldsRegionWidth;
  // Costs beyond the number of fields in the template are not shown.
  const size_t n = std::min(costs.size(), costFields.size());
  for (size_t i = 0; i < n; ++i) {
    costFields[i].SetValue(MoneyUI::GetResourceCostFormatted(costs[i].resource, costs[i].amount));
  }
  const auto place = [this](size_t i, int column, AsciiString::Alignment alignment) {
    costFields[i].PositionX = column;
    costFields[i].alignment = alignment;
  };
  const size_t c = costs.size();
  if (n >= 1 && c == 1) place(0, x + w / 2, AsciiString::Alignment::Center);
  if (n >= 2 && c == 2) {
    // Two costs are pulled in by an eighth of the region. With x 0 and w 40 the first starts at
    // column 5 and the second ends at 34; three costs would stand at 0, 20 and 39.
    place(0, x + w / 8, AsciiString::Alignment::Left);
    place(1, x + w - 1 - w / 8, AsciiString::Alignment::Right);
  }
  if (n >= 3 && c >= 3) {
    place(0, x, AsciiString::Alignment::Left);
    place(1, x + w / 2, AsciiString::Alignment::Center);
    place(2, x + w - 1, AsciiString::Alignment::Right);
  }
  shownCostCount_ = static_cast<int32_t>(n);
}

// The number is remembered even when nothing can be drawn for it. Without an animation in
// starAnim, Draw puts the name on the row's middle line instead of one line higher.
void QuestRow::SetStarDifficulty(int32_t difficulty, bool animated) {
  shownStarDifficulty_ = difficulty;
  if (difficulty <= 0) {
    // Nothing shows below one star (a negative one comes from a damaged save).
    if (difficulty < 0) Utils::LogError(u"Star difficulty below 0: " + ToText(difficulty));
    starAnim = {};
    return;
  }
  // Each band of five starts again at one star: difficulty 5 takes index 4, 6 takes index 0 and 7
  // takes index 1. The colour tells the bands apart.
  const size_t index = static_cast<size_t>((difficulty - 1) % 5);
  starAnim = index < starDifficultyAnimations.size() ? starDifficultyAnimations[index] : engine::Handle<AsciiAnimation>();
  difficultyColor = UpgradeRelicScreen::GetColorForDifficulty(difficulty);
  AsciiAnimation* anim = starAnim.get();
  if (!anim) return;
  anim->Stop();
  // Draw shows stars in Normal mode alone, so in the other modes the animation is left stopped.
  if (mode_ != Mode::Normal) return;
  if (animated) {
    anim->Play();
  } else if (anim->Sprite) {
    // The last frame is the finished state of the animation; the lower bound keeps the index at 0
    // for a sprite without frames.
    anim->Sprite->SetFrameIndex(std::max(0, anim->Sprite->FrameCount() - 1));
  }
}

// The flag is set first because UpdateContents chooses the Progress mode by it. The icon is played
// last, since UpdateContents puts it back to its first frame.
void QuestRow::BeginProgress() {
  if (!data || !data->timeProgress) return;
  data->timeProgress->running = true;
  UpdateContents();
  if (AsciiSprite* sprite = icon.get()) {
    if (AsciiAnimation* own = sprite->GetComponent<AsciiAnimation>()) own->Play();
  }
}

// Starts the blink and remembers which resources are short; Draw matches them against the row's
// costs. Pressing again restarts the count and replaces the list.
void QuestRow::DisplayInsufficientResources(const std::vector<Data::Cost>& resources) {
  insufficientResourcesTicsRemaining = insufficientResourcesBlinkDuration;
  insufficientResources.clear();
  for (const Data::Cost& cost : resources) insufficientResources.push_back(cost.resource);
}

// Decides the grey drawing and also whether UpdateTic passes on to the button. The quests are
// compared by pointer, so a row must hold the very object stored in questInProgress to stay
// enabled.
bool QuestRow::DrawEnabled() const {
  if (questInProgress && questInProgress != data) return false;
  if (data && IdOf(*data) == u"rocky_plateau") {
    // Grey once won until the valley is visited; a first run lost is played again from here,
    // the only row there is then.
    const QuestController* quests = QuestController::singleton();
    return ProgressFlags::GetFlag(u"virovova_valley_1") || !quests || !quests->HasCompleted(u"rocky_plateau");
  }
  return true;
}

bool QuestRow::IsNewIndicating() const {
  const QuestController* quests = QuestController::singleton();
  return data && quests && !quests->HasPlayed(IdOf(*data));
}

engine::Color QuestRow::GetNewIndicatorColor() const { return ColorConstants::red; }

// A quest's own tag text wins over the common one; both go through translation.
std::u16string QuestRow::GetNewIndicatorString() const {
  if (data && data->customIndicator && !data->customIndicator->empty()) return Te::xt(*data->customIndicator);
  return Te::xt(u"New!");
}

// The laurels are drawn without the grey tint of a disabled row, while the quest's own icon takes
// it.
void QuestRow::DrawIcon(AsciiRenderProcedural& r, int x, int y) {
  if (showDeltaLaurels) {
    if (AsciiSprite* laurels = deltaLaurelsIcon.get()) laurels->Draw(r, x + 7, y + 2);
    deltaLaurelsLabel.Draw(r, x, y);
    return;
  }
  AsciiSprite* sprite = icon.get();
  if (!sprite) return;
  if (DrawEnabled()) {
    sprite->Draw(r, x + iconPosX, y + Height / 2);
  } else {
    sprite->Draw(r, x + iconPosX, y + Height / 2, 1.0f, ColorConstants::grey);
  }
}

void QuestRow::DrawNewIndicator(AsciiRenderProcedural& r, int x, int y) {
  if (!IsNewIndicating()) return;
  if (DrawEnabled()) {
    newIndicator.Draw(r, x, y);
  } else {
    newIndicator.Draw(r, x, y, ColorConstants::grey);
  }
}

// Tells the controller that the quest was seen when the row comes into view, not on each frame.
// One line of overhang is allowed at either end: with a grid 25 high, no clipping and a row 5
// high, offsetY may run from -1 to 21. UpdateContents clears wasVisible, so a refilled row reports
// again.
void QuestRow::UpdateVisibility(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const AsciiRenderProcedural::Clip& clip = r.clip();
  isVisible = offsetX < r.width && offsetY >= clip.top - 1 && offsetY + Height <= r.height - clip.bottom + 1;
  if (isVisible && !wasVisible && data) {
    if (QuestController* quests = QuestController::singleton()) quests->MarkAsSeen(IdOf(*data));
  }
  wasVisible = isVisible;
}

// The shared quest and the running flag are cleared before the event is raised, so a listener that
// refills the rows finds them enabled and this task no longer running.
void QuestRow::HandleOnProgressBarComplete(Data::TimeProgress& timeData) {
  questInProgress.reset();
  timeData.running = false;
  OnProgressBarComplete.Raise(data);
}

void QuestRow::UpdateTic() {
  // The blink counter simply runs on below zero, which Draw takes as no blink. A disabled row
  // stops both its button and its blink.
  if (DrawEnabled()) {
    DialogButton::UpdateTic();
    --insufficientResourcesTicsRemaining;
  }
  // Stands outside the test above, so a running task gets its tic even while its row is disabled.
  if (data && data->timeProgress && data->timeProgress->running) QuestExceptions::UpdateTic(*data);
}

void QuestRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Takes the offsets before the row's own position is added, as does the base class at the end.
  UpdateVisibility(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  const engine::Color text = DrawEnabled() ? ColorConstants::white : ColorConstants::grey;
  DrawIcon(r, x, y);
  AsciiString& name = *selectedNameField;
  switch (mode_) {
    case Mode::Progress: {
      const int barX = icon ? x + 4 : x;
      ProgressBar* bar = progressBar.get();
      // The block grows with the text. One line puts the name at y - 1 and the bar at y. Two lines
      // start at y - 2, the second a line lower by its own PositionY, with the bar still at y.
      // Three lines push the bar to y + 1.
      if (secondaryField.Length() == 0) {
        name.Draw(r, x, y - 1);
        if (bar) bar->Draw(r, barX, y);
      } else {
        name.Draw(r, x, y - 2);
        secondaryField.Draw(r, x, y - 2);
        if (thirdField.Length() > 0) {
          thirdField.Draw(r, x, y - 2);
          if (bar) bar->Draw(r, barX, y + 1);
        } else if (bar) {
          bar->Draw(r, barX, y);
        }
      }
      break;
    }
    case Mode::NormalWithCost: {
      name.Draw(r, x, y - 1, text);
      const std::vector<Data::Cost>* costs = data && data->costs ? &*data->costs : nullptr;
      // The count was limited to both lists in SetupCostFields, so i fits either one as long as
      // data was not exchanged without UpdateContents.
      for (int32_t i = 0; i < shownCostCount_; ++i) {
        engine::Color c = text;
        // Gives two red flashes of four tics: counting down from 20, the remainder is above 5 at
        // 19 to 16 and again at 9 to 6.
        if (insufficientResourcesTicsRemaining >= 1 && costs && insufficientResourcesTicsRemaining % 10 > 5) {
          const Data::Resource res = (*costs)[static_cast<size_t>(i)].resource;
          if (std::find(insufficientResources.begin(), insufficientResources.end(), res) != insufficientResources.end()) {
            c = ColorConstants::red;
          }
        }
        costFields[static_cast<size_t>(i)].Draw(r, x, y, c);
      }
      break;
    }
    case Mode::Normal: {
      AsciiAnimation* anim = starAnim.get();
      if (!anim) {
        name.Draw(r, x, y, text);
        break;
      }
      name.Draw(r, x, y - 1, text);
      const int sx = x + name.PositionX;
      const int sy = y + name.PositionY + 1;
      if (anim->Sprite) anim->Sprite->Draw(r, sx - 5, sy);
      if (!IsWhite(difficultyColor)) {
        // Tints the ten cells from sx - 4 to sx + 5 by multiplying the colour the sprite has just
        // left there, so it must follow the sprite's drawing. GetCell may give null, and such
        // cells are skipped.
        for (int cx = sx - 4; cx <= sx + 5; ++cx) {
          if (AsciiCellProcedural* cell = r.GetCell(cx, sy)) cell->SetForeground(cell->GetForeground() * difficultyColor);
        }
      }
      const EventController* events = EventController::instance();
      if (events && events->IsEventActiveAndStarted(u"hamartia")) {
        // Only the eight first-part locations are strong or weak; others carry no arrow. It
        // stands on the stars' row, inside this row's frame, where the next row does not cover it.
        const HamartiaEventController* hamartia = HamartiaEventController::instance();
        const std::u16string id = data ? IdOf(*data) : std::u16string();
        if (hamartia && hamartia->IsStrongQuest(id)) {
          r.SetCell(x + 30, sy, SpecialSymbols::Map(u'↑'), ColorConstants::red);
        } else if (HamartiaEventController::IsWeakQuest(id)) {
          r.SetCell(x + 30, sy, SpecialSymbols::Map(u'↓'), ColorConstants::cyan);
        }
      }
      break;
    }
    case Mode::Empty:
      break;
  }
  DrawNewIndicator(r, x, y);
  if (ButtonSheen* sheen = mySheen.get()) sheen->Draw(r, x, y);
  DialogButton::Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
