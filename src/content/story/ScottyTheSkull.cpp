/*
 * Holds the skull's lines as a static table and hands them out by situation. The constructor turns
 * each row into a shared DialogData, stored both in one flat list and in a list per type keyed by
 * the type's name. Callers then take the next line in rotation, a random one, or the whole list of
 * a type. The rotation position is kept per type in the object, so a new object starts each type
 * from its first line again. The wording is settled when message() is called, which chooses
 * between the plain form and the one with the hero's name.
 */
#include "content/story/ScottyTheSkull.h"

#include <utility>

#include "engine/Random.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"

namespace glyphrun {

namespace {

using T = ScottyTheSkull::DialogType;
using X = ScottyTheSkull::Expression;

// One row of the table, made only of literals and plain values; the constructor copies its strings
// into a DialogData. The last two members have defaults, so a row without a name form or early
// lookup can leave them out.
struct Line {
  T type;
  X expression;
  // True when the next row of the same type carries on from this one. The last row of each type
  // has false, which a new row at the end of a group must keep.
  bool continues;
  const char16_t* sfx;
  const char16_t* message;
  // Text id of the variant that addresses the hero by name; null when there is none.
  const char16_t* nameForm = nullptr;
  // A text id of the sheets looked up as the table is built; the others when read.
  bool lookUpNow = false;
};

// Row order within a type is the order of rotation, so continued lines must stay directly before
// their sequel. For example, Hello plays hello_1, hello_2 and hello_3 as one speech, since the
// first two continue and the third does not. Rows of different types don't affect each other.
const Line TABLE[] = {
    {T::Hello, X::Annoyed, true, u"scotty_intro", u"tid_scotty_hello_1"},
    {T::Hello, X::Suspicious, true, u"scotty_intro", u"tid_scotty_hello_2", u"tid_scotty_hello_2_name"},
    {T::Hello, X::Serious, false, u"scotty_intro", u"tid_scotty_hello_3"},
    {T::Hello, X::Happy, true, u"scotty_intro", u"tid_scotty_hello_4"},
    {T::Hello, X::Serious, false, u"scotty_guess_which", u"tid_scotty_guess_which"},
    {T::Hello, X::Serious, false, u"scotty_make_ye_guess", u"tid_scotty_make_ye_guess"},
    {T::Hello, X::Serious, false, u"scotty_lets_harden", u"tid_scotty_lets_harden"},
    {T::WelcomeBack, X::Happy, true, u"scotty_failte_back", u"tid_scotty_welcome_back_1",
     u"tid_scotty_welcome_back_1_name"},
    {T::WelcomeBack, X::Serious, false, u"scotty_shall_we_up", u"tid_scotty_welcome_back_2"},
    {T::WelcomeBack, X::Condescending, true, u"scotty_we_have_wee_use", u"tid_scotty_welcome_back_3"},
    {T::WelcomeBack, X::Serious, false, u"scotty_guess_which", u"tid_scotty_guess_which"},
    {T::WelcomeBack, X::Serious, false, u"scotty_make_ye_guess", u"tid_scotty_make_ye_guess"},
    {T::WelcomeBack, X::Serious, false, u"scotty_lets_harden", u"tid_scotty_lets_harden"},
    {T::WelcomeBack2, X::Happy, false, u"scotty_failte_back", u"tid_scotty_welcome_back2_1",
     u"tid_scotty_welcome_back2_1_name"},
    {T::WelcomeBack2, X::Serious, false, u"scotty_guess_which", u"tid_scotty_guess_which"},
    {T::WelcomeBack2, X::Serious, false, u"scotty_make_ye_guess", u"tid_scotty_make_ye_guess"},
    {T::WelcomeBack2, X::Serious, false, u"scotty_lets_harden", u"tid_scotty_lets_harden"},
    {T::HappyHolidays, X::Happy, false, u"scotty_failte_back", u"tid_zorid_winter", nullptr, true},
    {T::NoTreasureReminderAsk, X::Serious, true, u"scotty_out_of_treasure", u"tid_scotty_out_of_treasure"},
    {T::NoTreasureReminderAsk, X::Serious, false, u"scotty_hell_be_back", u"tid_scotty_back_ask"},
    {T::NoTreasureReminderSet, X::Serious, true, u"scotty_out_of_treasure", u"tid_scotty_out_of_treasure"},
    {T::NoTreasureReminderSet, X::Serious, false, u"scotty_hell_be_back", u"tid_scotty_back_set"},
    {T::Score1, X::Stunned, false, u"scotty_wizard", u"tid_scotty_score1_1"},
    {T::Score1, X::Serious, false, u"scotty_getting_good", u"tid_scotty_score1_2"},
    {T::Score2, X::Frustrated, false, u"scotty_grr", u"tid_scotty_score2_1"},
    {T::Score2, X::Frustrated, false, u"scotty_noo_jist", u"tid_scotty_score2_2"},
    {T::Score2, X::Frustrated, false, u"scotty_noo_jist", u"tid_scotty_score2_3"},
    {T::PlayerMisses, X::Condescending, false, u"scotty_wrong_choice", u"tid_scotty_misses_1"},
    {T::PlayerMisses, X::Condescending, false, u"scotty_wrong_choice", u"tid_scotty_misses_2"},
    {T::PlayerMisses, X::Happy, false, u"scotty_wrong_choice", u"tid_scotty_misses_3"},
    {T::PlayerMissesScoreZero, X::Annoyed, false, u"scotty_perhaps_the_rules", u"tid_scotty_misses_zero"},
    {T::PlayerWinsFirstTime, X::Annoyed, false, u"scotty_deuced", u"tid_scotty_wins_first"},
    {T::PlayerWins, X::Happy, false, u"scotty_well_met", u"tid_scotty_wins_1", u"tid_scotty_wins_1_name"},
    {T::PlayerWins, X::Happy, false, u"scotty_a_worthy_opponent", u"tid_scotty_wins_2"},
    {T::GoodBye, X::Happy, false, u"scotty_pick_some_treasure", u"tid_scotty_goodbye"},
    {T::GoodBye2, X::Happy, false, u"scotty_a_pleasure", u"tid_scotty_goodbye2"},
    {T::SpecialCaseSkullIsBack, X::Happy, false, u"scotty_there_he_is", u"tid_scotty_skully_is_back"},
    {T::ReferralQuestion, X::Suspicious, false, u"scotty_there_he_is", u"tid_scotty_35", nullptr, true},
    {T::ReferralSuccess1, X::Happy, false, u"scotty_there_he_is", u"tid_scotty_42", nullptr, true},
    {T::ReferralSuccess2, X::Annoyed, true, u"scotty_there_he_is", u"tid_scotty_43", nullptr, true},
    {T::ReferralSuccess2, X::Serious, false, u"scotty_there_he_is", u"tid_scotty_guess_which"},
    {T::ReferralError, X::Condescending, true, u"scotty_there_he_is", u"tid_scotty_41", nullptr, true},
    {T::ReferralError, X::Happy, false, u"scotty_there_he_is", u"tid_scotty_40", nullptr, true},
    {T::ReferralDeclined, X::Serious, true, u"scotty_there_he_is", u"tid_scotty_36", nullptr, true},
    {T::ReferralDeclined, X::Serious, true, u"scotty_there_he_is", u"tid_scotty_37", nullptr, true},
    {T::ReferralDeclined, X::Condescending, true, u"scotty_there_he_is", u"tid_scotty_38", nullptr, true},
    {T::ReferralDeclined, X::Serious, true, u"scotty_there_he_is", u"tid_scotty_39", nullptr, true},
    {T::ReferralDeclined, X::Happy, false, u"scotty_there_he_is", u"tid_scotty_40", nullptr, true},
    {T::ReferralExhausted, X::Serious, true, u"scotty_there_he_is", u"tid_scotty_44", nullptr, true},
    {T::ReferralExhausted, X::Annoyed, true, u"scotty_there_he_is", u"tid_scotty_45", nullptr, true},
    {T::ReferralExhausted, X::Happy, false, u"scotty_there_he_is", u"tid_scotty_46", nullptr, true},
};

// The key for both maps. Filling and lookup both go through here, so they agree as long as each
// type has its own distinct name in EnumNames; two types sharing a name would share their lines
// and their rotation.
std::u16string Name(T type) { return EnumToName(type); }

}  // namespace

// Uses the name form only if there is one, it is not empty and the hero has a name; the optional
// is tested before it is dereferenced. The choice is made anew on each call, so a line fetched
// before the hero is named changes its wording afterwards. The name replaces "{0}" after the text
// lookup, not before.
std::u16string ScottyTheSkull::DialogData::message() const {
  if (!playerNameAlternativeMessage || playerNameAlternativeMessage->empty() || !HeroSettings::isNameSet()) {
    return Te::xt(_message);
  }
  return Format(Te::xt(*playerNameAlternativeMessage), HeroSettings::name);
}

ScottyTheSkull::ScottyTheSkull() {
  for (const Line& line : TABLE) {
    // With lookUpNow the text is fetched during construction, and the dialog stores that result
    // instead of the id. A null nameForm must become nullopt here, because a std::u16string cannot
    // be built from a null pointer.
    AddDialog(line.type, line.expression, line.continues, line.sfx,
              line.lookUpNow ? Te::xt(line.message) : std::u16string(line.message),
              line.nameForm ? std::optional<std::u16string>(line.nameForm) : std::nullopt);
  }
}

void ScottyTheSkull::AddDialog(DialogType type, Expression expression, bool continuesInNextDialog,
                               std::u16string sfxId, std::u16string message,
                               std::optional<std::u16string> playerNameAlternative) {
  auto dialog = std::make_shared<DialogData>();
  dialog->type = type;
  dialog->expression = expression;
  dialog->continuesInNextDialog = continuesInNextDialog;
  dialog->sfxId = std::move(sfxId);
  dialog->setMessage(std::move(message));
  dialog->playerNameAlternativeMessage = std::move(playerNameAlternative);
  AddDialog(std::move(dialog));
}

// The dialog must not be null, as its type is read at once. Both containers point to the same
// object, so an edit through one is seen through the other. The group is chosen here, so changing
// type later does not move the dialog to another list.
void ScottyTheSkull::AddDialog(DialogPtr dialog) {
  allDialogs.push_back(dialog);
  dialogsPerTypeDict[Name(dialog->type)].push_back(std::move(dialog));
}

// Each type has its own cursor, so asking for one situation doesn't advance another. The table
// gives every DialogType at least one row, so the null result is left for values outside the enum
// or for maps changed from outside.
ScottyTheSkull::DialogPtr ScottyTheSkull::GetDialogForType(DialogType type) {
  const std::u16string key = Name(type);
  const auto found = dialogsPerTypeDict.find(key);
  if (found == dialogsPerTypeDict.end() || found->second.empty()) {
    Utils::LogError(u"[ScottyTheSkull] (1) There is no dialog for type " + key);
    return nullptr;
  }
  const auto cursor = indexPerTypeDict.try_emplace(key, -1).first;
  cursor->second = (cursor->second + 1) % static_cast<int32_t>(found->second.size());
  return found->second[static_cast<size_t>(cursor->second)];
}

// Can return the same line twice running, or one from the middle of a continued speech. A
// following GetDialogForType goes on from the rotation cursor, not from the line picked here.
ScottyTheSkull::DialogPtr ScottyTheSkull::GetRandomDialogForType(DialogType type) {
  const std::u16string key = Name(type);
  const auto found = dialogsPerTypeDict.find(key);
  if (found == dialogsPerTypeDict.end() || found->second.empty()) {
    Utils::LogError(u"[ScottyTheSkull] (3) There is no dialog for type " + key);
    return nullptr;
  }
  const int n = static_cast<int>(found->second.size());
  // The result is used directly as an index, so this relies on Range leaving out its upper bound
  // n.
  return found->second[static_cast<size_t>(engine::EngineRandom::Shared().Range(0, n))];
}

// Null, without a log entry, when the type has no list. The pointer refers to the object's own
// vector, so it must not outlive the object, and a later AddDialog for that type shows up in it.
const std::vector<ScottyTheSkull::DialogPtr>* ScottyTheSkull::GetDialogListForType(DialogType type) const {
  const auto found = dialogsPerTypeDict.find(Name(type));
  return found == dialogsPerTypeDict.end() ? nullptr : &found->second;
}

}  // namespace glyphrun
