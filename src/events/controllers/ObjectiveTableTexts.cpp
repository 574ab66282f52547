// The composed notes of the event tables.
#include "events/controllers/ObjectiveTableTexts.h"

#include "events/EventObjectiveBase.h"
#include "events/objectives/ObjectiveRules.h"
#include "foundation/Te.h"

namespace glyphrun::ObjectiveTableTexts {

using ObjectiveRules::Describe;

// Turns text ids into finished strings for the event tables, which pass them to SetInfo or use
// them as a name argument. Nothing is stored: each call looks its texts up afresh and returns a
// new string. The two while-active notes share their highlighted opening line and their closing
// no-time-update text, and differ in the middle part.
std::u16string TextOf(std::u16string_view id) { return Te::xt(id); }

namespace {
// The colour tags are part of the returned string, so it suits only text that is drawn with
// markup.
std::u16string Cyan(std::u16string_view titleId) { return u"[color=#00ffff]" + Te::xt(titleId) + u"[/color]"; }
}  // namespace

std::u16string InvadingFoeNote(std::u16string_view foeNameId) {
  // The three parts are joined with no separator, so any space or line break between them has to
  // come from the texts themselves.
  return Describe(u"tid_q_obj_mod_whileactive", Cyan(u"tid_q_invadingfoe_title")) +
         Describe(u"tid_q_obj_mod_desc_invading_foe", Te::xt(foeNameId)) + Te::xt(u"tid_q_obj_mod_note_notimeupdate");
}

std::u16string WhileActiveNote(std::u16string_view titleId, std::u16string_view descriptionId) {
  // The description is looked up as it is, with no value filled in, unlike the middle part of the
  // invading-foe note.
  return Describe(u"tid_q_obj_mod_whileactive", Cyan(titleId)) + Te::xt(descriptionId) +
         Te::xt(u"tid_q_obj_mod_note_notimeupdate");
}

std::u16string DifficultyNote(int32_t stars) {
  return Describe(u"tid_q_obj_difficulty_requirement", EventObjectiveBase::GeneratePlayerFacingStarsString(stars));
}

std::u16string WithElement(std::u16string_view textId, std::u16string_view elementTextId) {
  // Both ids are translated before the replacement, so the placeholder is searched for in the
  // translated text. A translation without "<element>" comes back unchanged.
  return ObjectiveRules::ReplaceAll(Te::xt(textId), u"<element>", Te::xt(elementTextId));
}

}  // namespace glyphrun::ObjectiveTableTexts
