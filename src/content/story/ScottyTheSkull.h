// Every line of Scotty, the skull who keeps the crypt's gate: grouped by situation, each with
// its face, voice and whether he goes straight on. The gate scene makes one table per visit
// and picks lines in rotation or at random.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/EnumNames.h"

namespace glyphrun {

class ScottyTheSkull {
 public:
  enum class DialogType : int32_t {
    Hello = 0,
    WelcomeBack = 1,
    WelcomeBack2 = 2,
    HappyHolidays = 3,
    NoTreasureReminderAsk = 4,
    NoTreasureReminderSet = 5,
    Score1 = 6,
    Score2 = 7,
    PlayerMisses = 8,
    PlayerMissesScoreZero = 9,
    PlayerWinsFirstTime = 10,
    PlayerWins = 11,
    GoodBye = 12,
    GoodBye2 = 13,
    SpecialCaseSkullIsBack = 14,
    ReferralQuestion = 15,
    ReferralSuccess1 = 16,
    ReferralSuccess2 = 17,
    ReferralError = 18,
    ReferralDeclined = 19,
    ReferralExhausted = 20,
  };
  enum class Expression : int32_t {
    Serious = 0,
    Stunned = 1,
    Flabbergasted = 2,
    Frustrated = 3,
    Annoyed = 4,
    Suspicious = 5,
    Sad = 6,
    Crying = 7,
    Condescending = 8,
    Angry = 9,
    Happy = 10,
    Blushing = 11,
  };

  class DialogData {
   public:
    DialogType type = DialogType::Hello;
    // A form with "{0}" for the hero's name, read once the name is set.
    std::optional<std::u16string> playerNameAlternativeMessage;
    Expression expression = Expression::Serious;
    bool continuesInNextDialog = false;
    std::u16string sfxId;

    [[nodiscard]] std::u16string message() const;
    void setMessage(std::u16string m) { _message = std::move(m); }

   private:
    std::u16string _message;
  };
  using DialogPtr = std::shared_ptr<DialogData>;

  std::vector<DialogPtr> allDialogs;
  std::map<std::u16string, std::vector<DialogPtr>> dialogsPerTypeDict;
  std::map<std::u16string, int32_t> indexPerTypeDict;

  // Builds the whole table.
  ScottyTheSkull();

  void AddDialog(DialogType type, Expression expression, bool continuesInNextDialog, std::u16string sfxId,
                 std::u16string message, std::optional<std::u16string> playerNameAlternative = std::nullopt);
  void AddDialog(DialogPtr dialog);
  // The type's next line, cycling; none (logged) for a type without lines.
  [[nodiscard]] DialogPtr GetDialogForType(DialogType type);
  // Leaves the rotation where it is.
  [[nodiscard]] DialogPtr GetRandomDialogForType(DialogType type);
  [[nodiscard]] const std::vector<DialogPtr>* GetDialogListForType(DialogType type) const;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::ScottyTheSkull::DialogType> {
  using E = glyphrun::ScottyTheSkull::DialogType;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Hello, u"Hello"},
      {E::WelcomeBack, u"WelcomeBack"},
      {E::WelcomeBack2, u"WelcomeBack2"},
      {E::HappyHolidays, u"HappyHolidays"},
      {E::NoTreasureReminderAsk, u"NoTreasureReminderAsk"},
      {E::NoTreasureReminderSet, u"NoTreasureReminderSet"},
      {E::Score1, u"Score1"},
      {E::Score2, u"Score2"},
      {E::PlayerMisses, u"PlayerMisses"},
      {E::PlayerMissesScoreZero, u"PlayerMissesScoreZero"},
      {E::PlayerWinsFirstTime, u"PlayerWinsFirstTime"},
      {E::PlayerWins, u"PlayerWins"},
      {E::GoodBye, u"GoodBye"},
      {E::GoodBye2, u"GoodBye2"},
      {E::SpecialCaseSkullIsBack, u"SpecialCaseSkullIsBack"},
      {E::ReferralQuestion, u"ReferralQuestion"},
      {E::ReferralSuccess1, u"ReferralSuccess1"},
      {E::ReferralSuccess2, u"ReferralSuccess2"},
      {E::ReferralError, u"ReferralError"},
      {E::ReferralDeclined, u"ReferralDeclined"},
      {E::ReferralExhausted, u"ReferralExhausted"},
  };
};

template <>
struct glyphrun::EnumNames<glyphrun::ScottyTheSkull::Expression> {
  using E = glyphrun::ScottyTheSkull::Expression;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Serious, u"Serious"},     {E::Stunned, u"Stunned"},   {E::Flabbergasted, u"Flabbergasted"},
      {E::Frustrated, u"Frustrated"}, {E::Annoyed, u"Annoyed"}, {E::Suspicious, u"Suspicious"},
      {E::Sad, u"Sad"},             {E::Crying, u"Crying"},     {E::Condescending, u"Condescending"},
      {E::Angry, u"Angry"},         {E::Happy, u"Happy"},       {E::Blushing, u"Blushing"},
  };
};
