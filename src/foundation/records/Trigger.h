// A run trigger: what to do (its type and arguments) and when (its condition).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/core/EnumNames.h"
#include "foundation/records/TriggerCondition.h"

namespace glyphrun::Data {

// Bundles an action kind, the condition that fires it and a list of text arguments. All three are
// held by value, so a copied trigger shares nothing with its source. In the text the kind travels
// as its name, taken from the table after the struct, and the condition as a nested record with
// its own reader and writer.
struct Trigger {
  // ToString writes the name and not the number, so renumbering leaves the written text as it is,
  // while changing a name in the table alters it.
  enum class Type : int32_t {
    CompleteQuest = 0,
    StartQuest = 1,
    SubQuest = 2,
    SetFlags = 3,
    UnsetFlags = 4,
    DisablePause = 5,
    EnablePause = 6,
    PlayMusic = 7,
    FadeOutMusic = 8,
    PlayAmbient = 9,
    StopAmbient = 10,
    PauseAI = 11,
    LerpCameraTo = 12,
    JumpCameraTo = 13,
    MoveHeroTo = 14,
    RestoreCamera = 15,
    RestoreHeroAI = 16,
    ShowDialog = 17,
    HideHUD = 18,
    ShowHUD = 19,
    ShowTwoWay = 20,
    HideTwoWay = 21,
    CustomEvent = 22,
  };

  // The default is a real action and not a neutral marker, so code that builds a trigger by hand
  // should set the kind explicitly.
  Type type = Type::CompleteQuest;
  TriggerCondition condition;
  // Plain texts whose order is kept and counts in comparisons; the list is empty when the key is
  // absent.
  std::vector<std::u16string> instructions;

  // Without a "condition" record the trigger gets a blank one (x and section 0), logged.
  [[nodiscard]] static Trigger FromString(std::u16string_view sjson);
  // Writes the condition even when it is blank, so a text made here does not take the logged path
  // when it is read again.
  [[nodiscard]] std::u16string ToString() const;
  // Defaulted, so a field added to the struct joins the comparison by itself; the reader and the
  // writer each need a line of their own.
  friend bool operator==(const Trigger&, const Trigger&) = default;
};

}  // namespace glyphrun::Data

// Stands beside the enum because a specialization must be declared before the first use that would
// instantiate the general template for this type.
template <>
struct glyphrun::EnumNames<glyphrun::Data::Trigger::Type> {
  using E = glyphrun::Data::Trigger::Type;
  // Must be kept in step with the enum by hand: 23 pairs for the values 0 to 22.
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::CompleteQuest, u"CompleteQuest"},
                                                                  {E::StartQuest, u"StartQuest"},
                                                                  {E::SubQuest, u"SubQuest"},
                                                                  {E::SetFlags, u"SetFlags"},
                                                                  {E::UnsetFlags, u"UnsetFlags"},
                                                                  {E::DisablePause, u"DisablePause"},
                                                                  {E::EnablePause, u"EnablePause"},
                                                                  {E::PlayMusic, u"PlayMusic"},
                                                                  {E::FadeOutMusic, u"FadeOutMusic"},
                                                                  {E::PlayAmbient, u"PlayAmbient"},
                                                                  {E::StopAmbient, u"StopAmbient"},
                                                                  {E::PauseAI, u"PauseAI"},
                                                                  {E::LerpCameraTo, u"LerpCameraTo"},
                                                                  {E::JumpCameraTo, u"JumpCameraTo"},
                                                                  {E::MoveHeroTo, u"MoveHeroTo"},
                                                                  {E::RestoreCamera, u"RestoreCamera"},
                                                                  {E::RestoreHeroAI, u"RestoreHeroAI"},
                                                                  {E::ShowDialog, u"ShowDialog"},
                                                                  {E::HideHUD, u"HideHUD"},
                                                                  {E::ShowHUD, u"ShowHUD"},
                                                                  {E::ShowTwoWay, u"ShowTwoWay"},
                                                                  {E::HideTwoWay, u"HideTwoWay"},
                                                                  {E::CustomEvent, u"CustomEvent"}};
};
