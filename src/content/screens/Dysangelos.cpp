// The guide Dysangelos: his visit's states, lines, tips, the name dialog above all, and his end of the run.
#include "content/screens/Dysangelos.h"

#include <iterator>
#include <vector>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/SightstoneWeapon.h"
#include "actors/Weapon.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/core/FormatError.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "persistence/progress/XPController.h"
#include "render/audio/MusicController.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"
#include "ui/UiFields.h"
#include "ui/text/NameInputDialog.h"

namespace glyphrun {

namespace {

using S = Dysangelos::State;

// Start preloads this sound and both Talk overloads play it with each line. Tip1 and the tips
// bring sounds of their own and so go through SetupDialog or ShowLine instead.
constexpr const char16_t* TALK_SFX = u"dysangelos_intro_talk";
constexpr const char16_t* CYAN = u"[color=#00ffff]";
constexpr const char16_t* END = u"[/color]";

// The number matters beyond logging: UpdateTic, Draw and SetState compare states as ranges,
// HandleDialogButtonDone steps to the next one by adding 1, and STATE_NAMES is indexed by it.
// Moving an enumerator therefore changes the flow of the visit.
int N(S s) {
  return static_cast<int>(s);
}

void Gameplay(GlobalGameplayEvent::Type type) {
  GlobalGameplayEvent::Execute(type, u"");
}

std::u16string Cyan(std::u16string_view text) {
  return CYAN + std::u16string(text) + END;
}

// His lines. The English is the key a translation finds them by.
const std::u16string& Line(S s) {
  // The lines are function statics because Cyan joins them at run time; they are built once, on
  // the first call, and the returned references stay valid. The colour tags and line breaks are
  // part of the text handed to Te::xt.
  static const std::u16string intro1 = u"Greetings, simple one. I am " + Cyan(u"Dysangelos") +
                                       u", the Bearer of Bad News, Messenger of " + Cyan(u"Vodevorur") + u".";
  static const std::u16string name = u"What is your name?";
  // The {0} is filled by the two-argument SetupDialog with the hero's name. A line holding it has
  // to be shown through that overload, as SetState does for TalkIntro2, TalkIntro10 and Tip1; the
  // plain one would leave the braces in the bubble.
  static const std::u16string intro2 = u"{0}, I bear an important message.\n\nYou are not quite alive.";
  static const std::u16string intro3 = u"The sins of your past devolved you into mineral form. The " +
                                       Cyan(u"Sight Stone") + u" awakened you.";
  static const std::u16string intro4 =
      u"The Sight Stone is one of the " + Cyan(u"nine Soulstones") + u", each with powers of its own.";
  static const std::u16string intro5a = u"I see you have also found the\n" + Cyan(u"Star Stone") + u".";
  static const std::u16string intro5b =
      u"I see you have also found the " + Cyan(u"Star Stone") + u" and the " + Cyan(u"Xi Stone") + u".";
  static const std::u16string intro6 = u"This world lies in perpetual darkness. It was not always so.";
  static const std::u16string intro7 = u"Ages ago, evil took the Soulstones from their places.";
  static const std::u16string intro8 = u"Light may return if all nine are reunited.";
  static const std::u16string intro9 = u"The Sight Stone has chosen you.";
  static const std::u16string intro10 =
      u"{0}, you must unite all nine Soulstones.\n\nCome to me at any time, and I shall guide you.";
  static const std::u16string tip1 = u"Greetings {0}.\n\nDo you need some guidance?";
  // Answer for states without a text here. TalkIntro5c and TalkIntro5d also end up at it, since
  // SetState speaks those two directly by their translation ids.
  static const std::u16string none;
  switch (s) {
    case S::TalkIntro1:
      return intro1;
    case S::TalkIntroName:
      return name;
    case S::TalkIntro2:
      return intro2;
    case S::TalkIntro3:
      return intro3;
    case S::TalkIntro4:
      return intro4;
    case S::TalkIntro5a:
      return intro5a;
    case S::TalkIntro5b:
      return intro5b;
    case S::TalkIntro6:
      return intro6;
    case S::TalkIntro7:
      return intro7;
    case S::TalkIntro8:
      return intro8;
    case S::TalkIntro9:
      return intro9;
    case S::TalkIntro10:
      return intro10;
    case S::Tip1:
      return tip1;
    default:
      return none;
  }
}

// A tip's test: a quest not on offer, or an item not held; the last row always holds.
struct Tip {
  // Both real tests look for something the player still lacks, so a row applies as long as its
  // step is not done.
  enum class Test { QuestUnavailable, ItemMissing, Otherwise } test;
  const char16_t* id;
  // Compared only with debugTipIndex in GetTip. Rows with the same index count as one step of the
  // walk-through, and the -1 of the last row keeps it out of the numbering.
  int index;
  std::u16string first;
  const char16_t* second;  // joined to the first by a space, or none
  const char16_t* sound;
};

// Row order is priority, because GetTip stops at the first row that holds. A player lacking both
// xi_stone and bronze_key hears about xi_stone. New rows belong at their place in the game's
// progress, and the Otherwise row has to stay last or it would hide what follows it.
const std::vector<Tip>& Tips() {
  using T = Tip::Test;
  static const std::vector<Tip> tips = {
      {T::QuestUnavailable, u"anvil", 0,
       u"To go on you need an Anvil. Find the missing " + Cyan(u"chunks of metal") + u".", nullptr,
       u"dysangelos_guidance_1"},
      {T::ItemMissing, u"xi_stone", 1, u"tid_dysangelos_19", nullptr, u"dysangelos_guidance_2"},
      {T::ItemMissing, u"xp_stone", 2, u"tid_dysangelos_20", nullptr, u"dysangelos_guidance_3"},
      {T::ItemMissing, u"grappling_hook", 3, u"tid_dysangelos_21", u"tid_dysangelos_21a",
       u"dysangelos_guidance_1"},
      {T::QuestUnavailable, u"fungus_forest", 3, u"tid_dysangelos_21", u"tid_dysangelos_21b",
       u"dysangelos_guidance_1"},
      {T::ItemMissing, u"quest_stone", 4, u"tid_dysangelos_22", nullptr, u"dysangelos_guidance_2"},
      {T::ItemMissing, u"bronze_key", 5, u"tid_dysangelos_23", u"tid_dysangelos_23b",
       u"dysangelos_guidance_3"},
      {T::ItemMissing, u"fissure_stone", 6, u"tid_dysangelos_24", u"tid_dysangelos_23b",
       u"dysangelos_guidance_1"},
      {T::ItemMissing, u"triskelion_stone", 7,
       u"Atop the " + Cyan(u"Icy Ridge") +
           u" the giant Hrímnir lies in a prison of permafrost. Free him, and retrieve the " +
           Cyan(u"Triskelion") + u".",
       nullptr, u"dysangelos_guidance_2"},
      {T::QuestUnavailable, u"cross_bridge", 8,
       u"The " + Cyan(u"Mountaintop Bridge") + u" was destroyed long ago. It must be repaired.", nullptr,
       u"dysangelos_guidance_3"},
      {T::QuestUnavailable, u"temple", 9, u"You mended the bridge, and yet you have not crossed it?", nullptr,
       u"dysangelos_guidance_1"},
      {T::ItemMissing, u"zida_rader", 10, u"tid_dysangelos_26", nullptr, u"dysangelos_guidance_2"},
      {T::Otherwise, u"", -1, u"Perhaps you will find the way up to " + Cyan(u"Vodevorur") + u".", nullptr,
       u"dysangelos_guidance_3"},
  };
  return tips;
}

bool TipHolds(const Tip& tip) {
  switch (tip.test) {
    case Tip::Test::QuestUnavailable: {
      const QuestController* quests = QuestController::singleton();
      // Without a quest controller no quest counts as on offer, so the tip is given rather than
      // passed over.
      return !quests || !quests->IsAvailable(std::u16string_view(tip.id));
    }
    case Tip::Test::ItemMissing:
      return !Inventory::HasItemById(tip.id);
    case Tip::Test::Otherwise:
      return true;
  }
  // Reached only by a value outside the enumerators; it behaves like Otherwise.
  return true;
}

// Indexed by the state's number, so the entries must keep the order of the State enum. An entry
// missing in the middle would shift the names after it in the trace.
constexpr std::u16string_view STATE_NAMES[] = {
    u"Waiting",
    u"Approach",
    u"PreEnterSmallPause",
    u"DysangelosEnter",
    u"PostEnterSmallPause",
    u"Sightstone",
    u"TalkIntro1",
    u"TalkIntroName",
    u"NameInput",
    u"TalkIntro2",
    u"TalkIntro3",
    u"TalkIntro4",
    u"TalkIntro5a",
    u"TalkIntro5b",
    u"TalkIntro5c",
    u"TalkIntro5d",
    u"TalkIntro6",
    u"TalkIntro7",
    u"TalkIntro8",
    u"TalkIntro9",
    u"TalkIntro10",
    u"Tip1",
    u"TipYesNo",
    u"Tip2",
    u"Done",
};

}  // namespace

// A number outside the table yields "?" instead of reading past its end, so a state added without
// a name can still be traced.
std::u16string_view Dysangelos::StateName(State s) {
  const int n = N(s);
  return n >= 0 && n < static_cast<int>(std::size(STATE_NAMES)) ? STATE_NAMES[n] : u"?";
}

// Current member values serve as defaults, so a field absent from the template leaves them
// unchanged. The two animation paths are only stored here; Awake resolves them to children.
void Dysangelos::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  heroApproachOffsetX = f.Int("heroApproachOffsetX", heroApproachOffsetX);
  heroApproachOffsetZ = f.Int("heroApproachOffsetZ", heroApproachOffsetZ);
  dialogBubblePrefab =
      engine::Utf16ToUtf8(f.String("dialogBubblePrefab", engine::Utf8ToUtf16(dialogBubblePrefab)));
  nameInputDialogPrefab =
      engine::Utf16ToUtf8(f.String("nameInputDialogPrefab", engine::Utf8ToUtf16(nameInputDialogPrefab)));
  enterAnmPath_ = ReadPathField(f, "dysangelosEnterAnm");
  idleAnmPath_ = ReadPathField(f, "dysangelosIdleAnm");
}

// Each part is looked up or made only if its handle is still empty, so one that is already set is
// kept.
void Dysangelos::Awake() {
  Decoration::Awake();
  if (!dysangelosEnterAnm)
    dysangelosEnterAnm = ResolveChild<AsciiAnimation>(*this, "dysangelosEnterAnm", enterAnmPath_);
  if (!dysangelosIdleAnm)
    dysangelosIdleAnm = ResolveChild<AsciiAnimation>(*this, "dysangelosIdleAnm", idleAnmPath_);
  if (!dialogBubble) {
    dialogBubble = engine::Handle<NPCDialogBubble>(StoryScene::MakeBubble(
        this, dialogBubblePrefab, "Dysangelos", doneSub_, [this] { HandleDialogButtonDone(); }));
  }
  if (!nameInputDialog) {
    engine::GameObject* object = engine::Templates::Instantiate(nameInputDialogPrefab);
    NameInputDialog* dialog = object ? object->GetComponent<NameInputDialog>() : nullptr;
    if (!dialog) {
      Utils::LogError("Dysangelos: no name dialog at " + nameInputDialogPrefab +
                      "; the hero keeps the name.");
      // The instantiated object lacks the component and nothing would refer to it afterwards, so
      // it is destroyed here instead of lingering in the world.
      if (object) engine::World::Get().Destroy(object);
    } else {
      nameInputDialog = engine::Handle<NameInputDialog>(dialog);
    }
  }
  // Stands outside the creation branch so that a dialog that was already set gets its subscription
  // too.
  if (NameInputDialog* dialog = nameInputDialog.get()) {
    nameSub_ = dialog->OnComplete.SubscribeScoped(
        this, [this](const std::u16string& value) { HandleNameInputComplete(value); });
  }
}

void Dysangelos::Start() {
  Decoration::Start();
  if (SfxController* sfx = SfxController::singleton()) {
    for (const char16_t* sound : {TALK_SFX, u"prompt_choice", u"dysangelos_guidance"}) sfx->Preload(sound);
  }
  SetState(S::Waiting);
}

// Callbacks and the post effect are taken off first, since they lead back into this object; only
// then are the bubble and the name dialog destroyed. Both were made as separate objects, and the
// base class is torn down last.
void Dysangelos::OnDestroy() {
  UnregisterDialogCallbacks();
  RemovePostEffect();
  doneSub_.Unsubscribe();
  nameSub_.Unsubscribe();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  if (NameInputDialog* dialog = nameInputDialog.get()) engine::World::Get().Destroy(&dialog->gameObject());
  Decoration::OnDestroy();
}

// A missing animation counts as finished, so the entrance is not held up waiting for one that
// cannot end.
bool Dysangelos::AnimationPlaying(const AsciiAnimation* anm) const {
  return anm && anm->Playing();
}

// Drives the visit: waits for the hero, times the pauses, then updates the name dialog and the
// bubble. A paused game returns before the counter moves, so pauses in the scene don't run down
// meanwhile. The counter is raised before it is tested: a limit of 3 is met on the third tic after
// SetState zeroed it.
void Dysangelos::UpdateTic() {
  Decoration::UpdateTic();
  if (ActorRun::State() == GameStateId::PlayPaused) return;
  ++stateElapsedTics;
  const Hero* hero = ActorRun::TheHero();
  // Without a hero the position is the smallest 64-bit value, so neither comparison with the mark
  // succeeds and the scene stays put. The 64-bit sum below also cannot overflow when position and
  // offset are added.
  const int64_t heroX = hero ? static_cast<int64_t>(hero->PositionX) : INT64_MIN;
  const int64_t mark = static_cast<int64_t>(PositionX) + heroApproachOffsetX;
  switch (currentState) {
    case S::Waiting:
      // The walk begins 15 cells ahead of the mark. With PositionX 100 and an offset of -20 the
      // mark is 80: at 65 the hero is sent to it by SetState, and at 80 the next state begins.
      if (heroX >= mark - 15) SetState(S::Approach);
      return;
    case S::Approach:
      if (heroX >= mark) SetState(S::PreEnterSmallPause);
      return;
    case S::PreEnterSmallPause:
      if (stateElapsedTics < PRE_ENTER_TICS) return;
      SetState(S::DysangelosEnter);
      break;
    case S::DysangelosEnter:
      if (!AnimationPlaying(dysangelosEnterAnm.get())) {
        Weapon* stone = SightstoneWeapon::GetEquippedSightstone();
        // The stone is used on him only if one is equipped and can attack him right now; otherwise
        // the scene goes straight to the pause.
        SetState(stone && stone->CanAttack(this) ? S::Sightstone : S::PostEnterSmallPause);
      }
      break;
    case S::PostEnterSmallPause:
      if (stateElapsedTics >= POST_ENTER_TICS) {
        // The flag is set on reaching Done, so the introduction is told until it was once
        // finished, and later visits open with the offer of a tip.
        SetState(ProgressFlags::GetFlag(INTRO_COMPLETE_FLAG) ? S::Tip1 : S::TalkIntro1);
      }
      break;
    case S::Sightstone:
      if (stateElapsedTics >= SIGHTSTONE_TICS) {
        // Has to come before the assignment below, because SetState zeroes the counter.
        SetState(S::PostEnterSmallPause);
        // The stone's look took the pause's time: the talk starts at the next tic.
        stateElapsedTics = POST_ENTER_TICS;
      }
      break;
    default:
      break;
  }
  // The name dialog is still updated and drawn during TalkIntro2, after the name was accepted.
  // ApplyPostEffect tests the same two states, so change both together.
  if (currentState == S::NameInput || currentState == S::TalkIntro2) {
    if (NameInputDialog* dialog = nameInputDialog.get()) dialog->UpdateTic();
  }
  if (currentState == S::Tip1) {
    const NPCDialogBubble* bubble = dialogBubble.get();
    // Without a bubble the question is asked at once.
    if (!bubble || bubble->npcDialogState() == NPCDialogBubble::NPCDialogState::WaitingForSkip) {
      SetState(S::TipYesNo);
    }
  }
  // Covers every state from the first line to the tip, including NameInput and TipYesNo, where the
  // bubble keeps being updated behind the dialogs. The fallback leaves those two out because they
  // wait for the player's answer, not for a line to be read.
  if (N(currentState) >= N(S::TalkIntro1) && N(currentState) <= N(S::Tip2)) {
    if (NPCDialogBubble* bubble = dialogBubble.get()) {
      bubble->UpdateTic();
    } else if (currentState != S::NameInput && currentState != S::TipYesNo) {
      // Without a bubble (logged when it was made) each line counts as read at its first tic.
      HandleDialogButtonDone();
    }
  }
}

void Dysangelos::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Decoration::Draw(r, offsetX, offsetY);
  // He is not drawn before his entrance. During it the enter animation is used, and from then on
  // the idle one.
  if (N(currentState) < N(S::DysangelosEnter)) return;
  AsciiAnimation* anm =
      currentState == S::DysangelosEnter ? dysangelosEnterAnm.get() : dysangelosIdleAnm.get();
  AsciiSprite* sprite = anm ? anm->Sprite.get() : nullptr;
  if (sprite) sprite->Draw(r, offsetX + PositionX, offsetY + PositionZ - PositionY);
  if (N(currentState) < N(S::TalkIntro1)) return;
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  const AsciiAnimation* idle = dysangelosIdleAnm.get();
  const AsciiSprite* idleSprite = idle ? idle->Sprite.get() : nullptr;
  // Needs the sprite's draw above to have happened: the mouth is placed from where the idle sprite
  // was last drawn.
  if (idleSprite) bubble->SetNPCMouthPosition(idleSprite->lastDrawX() + 1, idleSprite->lastDrawY());
  // Centred, then 9 columns to the left, and above him. On a grid 80 wide a bubble of width 30 and
  // height 10 is drawn at column 25 - 9 = 16 and at lastDrawY - 5 - 8, so 13 rows above lastDrawY.
  bubble->DrawOverLevel(((r.width - bubble->Width) >> 1) - 9, lastDrawY - bubble->Height / 2 - 8);
}

// Draws the name dialog in the middle of the grid. Once the talk has left its two states, the next
// call takes the effect off again, so no state change has to remember to do it.
void Dysangelos::ApplyPostEffect(AsciiRenderProcedural& r) {
  if (currentState != S::NameInput && currentState != S::TalkIntro2) {
    RemovePostEffect();
    // Covers a grid other than the remembered one, or a handle that has already gone empty.
    r.RemovePostEffect(this);
    return;
  }
  if (NameInputDialog* dialog = nameInputDialog.get()) dialog->Draw(r, r.width / 2, r.height / 2);
}

// Emptying the handle matters as much as the removal: SetState adds the effect only while the
// handle is empty.
void Dysangelos::RemovePostEffect() {
  if (AsciiRenderProcedural* grid = postEffectGrid_.get()) grid->RemovePostEffect(this);
  postEffectGrid_ = {};
}

// Expects text that is already translated and formatted, as GetTip returns it. Without a bubble it
// does nothing, and UpdateTic moves the talk on.
void Dysangelos::ShowLine(const std::u16string& text) {
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  bubble->PositionX = 19;
  bubble->PositionY = 14;
  bubble->SetMessage(text);
  bubble->Show();
}

void Dysangelos::SetupDialog(std::u16string_view message) {
  ShowLine(Te::xt(message));
}

// The lookup comes before the formatting because the translation is found by the text with its {0}
// still in place, and its own braces are the ones to fill.
void Dysangelos::SetupDialog(std::u16string_view message, std::u16string_view param) {
  const std::u16string looked = Te::xt(message);
  std::u16string text;
  try {
    text = Format(looked, std::u16string(param));
  } catch (const FormatError&) {
    // A translation with broken braces still speaks, unformatted.
    Utils::LogError(u"Dysangelos: the line \"" + looked + u"\" does not format.");
    text = looked;
  }
  ShowLine(text);
}

void Dysangelos::Talk(std::u16string_view message) {
  SetupDialog(message);
  StoryScene::PlaySound(TALK_SFX);
}

void Dysangelos::Talk(std::u16string_view message, std::u16string_view param) {
  SetupDialog(message, param);
  StoryScene::PlaySound(TALK_SFX);
}

void Dysangelos::RegisterDialogCallbacks() {
  choice_.Register(
      this, [this](DialogButton* b) { HandleButton1(b); }, [this](DialogButton* b) { HandleButton2(b); });
}

void Dysangelos::UnregisterDialogCallbacks() {
  choice_.Unregister();
}

// Takes the tip. The callbacks go first so that one question gets one answer, and the game is set
// back to Playing before the bubble speaks again.
void Dysangelos::HandleButton1(DialogButton* /*button*/) {
  UnregisterDialogCallbacks();
  if (GameStates* game = GameStates::Singleton()) game->SetState(GameStates::State::Playing);
  Gameplay(GlobalGameplayEvent::Type::DisablePause);
  SetState(S::Tip2);
}

void Dysangelos::HandleButton2(DialogButton* /*button*/) {
  UnregisterDialogCallbacks();
  if (GameStates* game = GameStates::Singleton()) game->SetState(GameStates::State::Playing);
  Gameplay(GlobalGameplayEvent::Type::DisablePause);
  // Stays last, since entering Done may end the run and take this object down with the level.
  SetState(S::Done);
}

// Chooses the state after a line was read; called by the bubble's event, or by UpdateTic when
// there is no bubble.
void Dysangelos::HandleDialogButtonDone() {
  switch (currentState) {
    case S::TalkIntro4: {
      // Picks one remark by what the hero holds: both gives 5d, only an XP or talent stone 5c,
      // only the xi_stone 5b. With neither, star_stone gives 5a, and a hero without it skips the
      // remark and goes to TalkIntro6. The four remarks are alternatives, so each continues at
      // TalkIntro6 and not at its neighbour.
      const bool a = XPController::HasXpOrTalentStone();
      const bool b = Inventory::HasItemById(u"xi_stone");
      if (a && b) {
        SetState(S::TalkIntro5d);
      } else if (a) {
        SetState(S::TalkIntro5c);
      } else if (b) {
        SetState(S::TalkIntro5b);
      } else {
        SetState(Inventory::HasItemById(u"star_stone") ? S::TalkIntro5a : S::TalkIntro6);
      }
      return;
    }
    case S::TalkIntro5a:
    case S::TalkIntro5b:
    case S::TalkIntro5c:
    case S::TalkIntro5d:
      SetState(S::TalkIntro6);
      return;
    case S::TalkIntro10:
    case S::Tip2:
      SetState(S::Done);
      return;
    // The question moves on by its typing; the end has no next state.
    case S::Tip1:
    case S::Done:
      return;
    default:
      // Relies on the enum's order: TalkIntro1 leads to TalkIntroName, that to NameInput, and
      // TalkIntro6 to TalkIntro7. A state put between two lines becomes part of the talk.
      SetState(static_cast<S>(N(currentState) + 1));
      return;
  }
}

void Dysangelos::HandleNameInputComplete(const std::u16string& value) {
  // The dialog is still updated in TalkIntro2, so a completion outside NameInput is dropped rather
  // than restarting the line.
  if (currentState != S::NameInput) return;
  // Must precede SetState, which formats the name into the next line at once.
  HeroSettings::name = value;
  SetState(S::TalkIntro2);
}

std::u16string Dysangelos::GetTip() {
  // D and Y held: the walk-through takes the row of its counter, in table order.
  const bool walking = engine::Input::GetKey(engine::KeyCode::D) && engine::Input::GetKey(engine::KeyCode::Y);
  for (const Tip& tip : Tips()) {
    bool holds = TipHolds(tip);
    // The counter's row is forced only if it does not hold by itself, and an earlier row that
    // holds still wins and leaves the counter alone. With the counter at 3 and nothing lacking,
    // the grappling_hook row is shown and the counter becomes 4, so the second row numbered 3 is
    // passed over.
    if (!holds && walking && tip.index == debugTipIndex) {
      holds = true;
      debugTipIndex = tip.index + 1;
    }
    if (!holds) continue;
    StoryScene::PlaySound(tip.sound);
    // Both halves are looked up separately, so several tips can share an ending, as the bronze_key
    // and fissure_stone rows do.
    std::u16string text = Te::xt(tip.first);
    if (tip.second) text += u" " + Te::xt(tip.second);
    return text;
  }
  return {};
}

// Runs the entry action of the new state first and stores the state afterwards, so inside the
// switch currentState is still the one being left. A case that changes state again or may end the
// run has to store its state itself and return.
void Dysangelos::SetState(State newState) {
  switch (newState) {
    case S::Waiting:
      break;
    case S::Approach:
      if (Hero* hero = ActorRun::TheHero()) {
        // The destination's X is the same mark UpdateTic waits for, so arriving there is what ends
        // Approach.
        hero->SetMoveDestination(PositionX + heroApproachOffsetX, PositionZ + heroApproachOffsetZ,
                                 Character::LookDirection::Right);
      }
      break;
    case S::PreEnterSmallPause:
      Gameplay(GlobalGameplayEvent::Type::HideHud);
      break;
    case S::DysangelosEnter:
      if (!ProgressFlags::GetFlag(INTRO_COMPLETE_FLAG)) StoryScene::PlaySound(u"prompt_choice", 0.2f);
      if (AsciiAnimation* anm = dysangelosEnterAnm.get()) {
        // Rewound and restarted so that the entrance plays from its beginning; UpdateTic leaves
        // this state when it stops.
        anm->Stop();
        anm->SetElapsedTime(0);
        anm->Play();
      }
      break;
    case S::PostEnterSmallPause:
      if (MusicController* music = MusicController::singleton()) music->Play(u"rocky_plateau_talk");
      break;
    case S::Sightstone:
      if (Weapon* stone = SightstoneWeapon::GetEquippedSightstone()) stone->Attack(this, true);
      break;
    case S::TalkIntro1:
      if (AsciiAnimation* idle = dysangelosIdleAnm.get()) {
        idle->Stop();
        idle->SetElapsedTime(0);
        idle->Play();
      }
      Gameplay(GlobalGameplayEvent::Type::DisablePause);
      Talk(Line(newState));
      break;
    case S::NameInput:
      if (AsciiRenderProcedural* grid = MainGrid(ActorRun::TheRenderer()); grid && !postEffectGrid_) {
        grid->AddPostEffect(this);
        postEffectGrid_ = engine::Handle<AsciiRenderProcedural>(grid);
      }
      if (NameInputDialog* dialog = nameInputDialog.get()) {
        dialog->Show();
      } else {
        // Nothing to type in: the hero keeps the name and the talk goes on.
        currentState = newState;
        SetState(S::TalkIntro2);
        return;
      }
      break;
    case S::TalkIntro2:
    case S::TalkIntro10:
      Talk(Line(newState), HeroSettings::name);
      break;
    case S::TalkIntro5c:
      Talk(u"tid_dysangelos_10");
      break;
    case S::TalkIntro5d:
      Talk(u"tid_dysangelos_11");
      break;
    case S::Tip1:
      SetupDialog(Line(newState), HeroSettings::name);
      StoryScene::PlaySound(u"dysangelos_guidance");
      break;
    case S::TipYesNo:
      RegisterDialogCallbacks();
      StoryScene::YesNo::Show();
      break;
    case S::Tip2:
      ShowLine(GetTip());
      // Counted when a tip is given; declining the offer goes to Done without it.
      AchievementController::singleton().ReportDysangelosHelped();
      break;
    case S::Done: {
      // Every way out passes here: the last line of the introduction, a tip that was read, and a
      // declined offer. The HUD hidden in PreEnterSmallPause comes back with it.
      ProgressFlags::SetFlag(INTRO_COMPLETE_FLAG, true);
      Gameplay(GlobalGameplayEvent::Type::ShowHud);
      // The level's quest; a scene outside a level (a test's) asks the machine's running quest.
      const Level* run = ActorRun::TheLevel();
      GameStates* machine = GameStates::Singleton();
      std::shared_ptr<Data::Quest> quest = run ? run->questData : nullptr;
      if (!quest && machine) quest = machine->RunningQuest();
      const std::u16string questId = quest ? quest->id.value_or(u"") : u"";
      const QuestController* quests = QuestController::singleton();
      // Without a quest controller the difficulty is 0. Up to LAST_COMPLETING_STARS the quest is
      // completed, above that it is only ended.
      const int32_t stars = quests ? quests->GetStarDifficultyForQuest(questId) : 0;
      // Stored before the run ends: ending it may take the scene down with the level.
      StoryScene::Trace("Dysangelos", StateName(newState), N(newState), StateName(currentState),
                        N(currentState), stateElapsedTics);
      previousState = currentState;
      currentState = newState;
      stateElapsedTics = 0;
      if (machine) {
        if (stars <= LAST_COMPLETING_STARS) {
          machine->CompleteQuest(true);
        } else {
          machine->EndQuest(true);
        }
      }
      // Skips the code after the switch: the state is already stored, and this object may no
      // longer exist once the run has ended.
      return;
    }
    default:
      // Speaks the lines that need neither the name nor an extra step, such as TalkIntroName,
      // TalkIntro3 or TalkIntro6.
      if (N(newState) >= N(S::TalkIntro1) && N(newState) <= N(S::TalkIntro10)) Talk(Line(newState));
      break;
  }
  // Traced before the fields change, so the entry shows the state being left and how many tics it
  // lasted.
  StoryScene::Trace("Dysangelos", StateName(newState), N(newState), StateName(currentState), N(currentState),
                    stateElapsedTics);
  previousState = currentState;
  currentState = newState;
  stateElapsedTics = 0;
}

}  // namespace glyphrun
