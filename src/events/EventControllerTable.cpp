// The registry's table of event ids and the controller class that runs each.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "events/EventController.h"
#include "events/controllers/AetherTalismanEventController.h"
#include "events/controllers/Anniversary2024EventController.h"
#include "events/controllers/BladeOfGodReheatController.h"
#include "events/controllers/Bolesh2xEventController.h"
#include "events/controllers/BurnoutEventController.h"
#include "events/controllers/CrossbonanzaEventController.h"
#include "events/controllers/CrusaderShieldEventController.h"
#include "events/controllers/GreenOneEventController.h"
#include "events/controllers/GreenTwoEventController.h"
#include "events/controllers/Guardian2xEventController.h"
#include "events/controllers/HalloweenEventController.h"
#include "events/controllers/HamartiaEventController.h"
#include "events/controllers/HeadOverHeelsEventController.h"
#include "events/controllers/MaskReheatEventController.h"
#include "events/controllers/Nagaraja2xEventController.h"
#include "events/controllers/SpringEventController.h"
#include "events/controllers/StaffAbilitiesEventController.h"
#include "events/controllers/SummerEventController.h"
#include "events/controllers/ToweringEventController.h"
#include "events/controllers/WandAbilitiesEventController.h"
#include "events/controllers/WinterEventController.h"
#include "events/controllers/Xyloalgia2xEventController.h"

namespace glyphrun {

namespace {

// Turns an event id into the one controller object of its class. Table pairs every id with a small
// function that returns the address of that class's singleton(), MakeControllerFor searches those
// pairs, and ControllerIds hands out the same ids as a plain list without reaching any controller.
// The ids are therefore written twice, in the same order: an id added, removed, renamed or moved
// in one list needs the same change in the other. Apart from these two constant lists, each built
// on its first use, nothing is stored here.
const std::vector<std::pair<std::u16string, std::function<BaseEventController2*()>>>& Table() {
  // Each entry holds a function and not a pointer, so building the table calls no singleton(); a
  // controller is reached only when its own id is looked up. The lambdas spell out their return
  // type because each yields a pointer to a different class, and that conversion to the base needs
  // the full class definitions from the headers above.
  static const std::vector<std::pair<std::u16string, std::function<BaseEventController2*()>>> table = {
      {u"bolesh_2x", []() -> BaseEventController2* { return &Bolesh2xEventController::singleton(); }},
      {u"burnout", []() -> BaseEventController2* { return &BurnoutEventController::singleton(); }},
      {u"hamartia", []() -> BaseEventController2* { return &HamartiaEventController::singleton(); }},
      {u"crossbonanza", []() -> BaseEventController2* { return &CrossbonanzaEventController::singleton(); }},
      {u"BFG_reheat", []() -> BaseEventController2* { return &BladeOfGodReheatController::singleton(); }},
      {u"mask_reheat", []() -> BaseEventController2* { return &MaskReheatEventController::singleton(); }},
      {u"aether_talisman",
       []() -> BaseEventController2* { return &AetherTalismanEventController::singleton(); }},
      {u"green_part1", []() -> BaseEventController2* { return &GreenOneEventController::singleton(); }},
      {u"green_part2", []() -> BaseEventController2* { return &GreenTwoEventController::singleton(); }},
      {u"spring", []() -> BaseEventController2* { return &SpringEventController::singleton(); }},
      {u"guardian_2x", []() -> BaseEventController2* { return &Guardian2xEventController::singleton(); }},
      {u"towering", []() -> BaseEventController2* { return &ToweringEventController::singleton(); }},
      {u"wand_abilities", []() -> BaseEventController2* { return &WandAbilitiesEventController::singleton(); }},
      {u"anniversary2024",
       []() -> BaseEventController2* { return &Anniversary2024EventController::singleton(); }},
      {u"nagaraja_2x", []() -> BaseEventController2* { return &Nagaraja2xEventController::singleton(); }},
      {u"winter", []() -> BaseEventController2* { return &WinterEventController::singleton(); }},
      {u"halloween", []() -> BaseEventController2* { return &HalloweenEventController::singleton(); }},
      {u"staff_abilities",
       []() -> BaseEventController2* { return &StaffAbilitiesEventController::singleton(); }},
      {u"hoh", []() -> BaseEventController2* { return &HeadOverHeelsEventController::singleton(); }},
      {u"xyloalgia_2x", []() -> BaseEventController2* { return &Xyloalgia2xEventController::singleton(); }},
      {u"summer", []() -> BaseEventController2* { return &SummerEventController::singleton(); }},
      {u"crusader", []() -> BaseEventController2* { return &CrusaderShieldEventController::singleton(); }},
  };
  // The reference points at a function-local static, so it stays valid after the call and later
  // calls don't build the table again.
  return table;
}

}  // namespace

// Walks the pairs from the top and stops at the first equal id. The comparison is exact and
// case-sensitive: "BFG_reheat" finds its controller, "bfg_reheat" finds none. If an id stood in
// the table twice, the second entry would never be reached.
BaseEventController2* EventController::MakeControllerFor(std::u16string_view eventId) {
  for (const auto& [id, make] : Table()) {
    // Despite the name, nothing is allocated for the caller here: make() gives the address of a
    // singleton, so the caller does not own the result and must not delete it.
    if (id == eventId) return make();
  }
  // An empty id ends here too, since no entry has one. Callers have to test for null before using
  // the result.
  return nullptr;
}

// The list is kept apart from Table, so walking the ids copies no functions and touches no
// controllers. Nothing checks the two against each other: an id present only here would get null
// from MakeControllerFor, and one present only in Table would be missed by code that walks this
// list.
const std::vector<std::u16string>& EventController::ControllerIds() {
  // Built once, on the first call, in the order of Table's entries from "bolesh_2x" to "crusader".
  static const std::vector<std::u16string> ids = {u"bolesh_2x",
                                                  u"burnout",
                                                  u"hamartia",
                                                  u"crossbonanza",
                                                  u"BFG_reheat",
                                                  u"mask_reheat",
                                                  u"aether_talisman",
                                                  u"green_part1",
                                                  u"green_part2",
                                                  u"spring",
                                                  u"guardian_2x",
                                                  u"towering",
                                                  u"wand_abilities",
                                                  u"anniversary2024",
                                                  u"nagaraja_2x",
                                                  u"winter",
                                                  u"halloween",
                                                  u"staff_abilities",
                                                  u"hoh",
                                                  u"xyloalgia_2x",
                                                  u"summer",
                                                  u"crusader"};
  return ids;
}

}  // namespace glyphrun
