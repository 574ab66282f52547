// The referral developer panel and its log test.
#include "services/screens/ReferralTests.h"

#include <utility>

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/HeroSettings.h"
#include "foundation/Utils.h"
#include "services/web/ReferralController.h"
#include "services/web/ReferralDataModel.h"
#include "services/web/WebIdentity.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"
#include "ui/text/AsciiTextInputField.h"

namespace glyphrun {

namespace {

// Drives the referral service by hand and writes its answers to the log. Awake resolves the
// children, sets the hero's name, lends the panel's slot id to WebIdentity and runs the progress
// test; Start fills two of the fields and wires the buttons. Each button first copies the fields
// into the shared name, slot id and key, then calls the controller, so an edit counts from the
// next press. The names here match paths_ by index, and Awake uses the same order.
constexpr const char* FIELDS[7] = {"heroNameField", "saveIdField",    "keyField",    "isEnabledButton",
                                   "getKeyButton",  "heartbeatButton", "redeemButton"};

// Each pair holds the collected treasures first and the redemptions second, so {3, 10} means three
// collected after ten redemptions.
constexpr std::pair<int32_t, int32_t> PROGRESS_CASES[] = {
    {0, 0},  {0, 3},  {0, 10}, {0, 40}, {0, 1},  {1, 1},  {1, 2},  {1, 3},  {1, 4},  {2, 4},  {1, 5},
    {2, 5},  {2, 8},  {2, 9},  {3, 9},  {3, 10}, {3, 40}, {4, 40}, {5, 40}, {6, 40}, {7, 40}, {8, 40}};

std::string N(int32_t n) { return std::to_string(n); }

}  // namespace

void ReferralTests::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  for (size_t i = 0; i < paths_.size(); ++i) paths_[i] = ReadPathField(f, FIELDS[i]);
}

// Nothing is checked against an expected value; the results are there to be read in the log. Each
// case uses a fresh local model, so no case affects the next and no bound referral data is
// touched.
void ReferralTests::RunProgressTest() {
  for (const auto& [collected, redemptions] : PROGRESS_CASES) {
    ReferralDataModel model;
    model.collectedTreasureCount = collected;
    model.redemptionCount = redemptions;
    model.UpdateProgressValues();
    Utils::Log("___________\nRedemptions: " + N(redemptions) + "\nCollected:   " + N(collected) +
               "\nProgress:    " + N(model.progressValue) + " / " + N(model.progressGoal) +
               "\nTreasures:   " + N(model.totalTreasureCount));
  }
}

void ReferralTests::Awake() {
  heroNameField = ResolveChild<AsciiTextInputField>(*this, FIELDS[0], paths_[0]);
  saveIdField = ResolveChild<AsciiTextInputField>(*this, FIELDS[1], paths_[1]);
  keyField = ResolveChild<AsciiTextInputField>(*this, FIELDS[2], paths_[2]);
  isEnabledButton = ResolveChild<DialogButton>(*this, FIELDS[3], paths_[3]);
  getKeyButton = ResolveChild<DialogButton>(*this, FIELDS[4], paths_[4]);
  heartbeatButton = ResolveChild<DialogButton>(*this, FIELDS[5], paths_[5]);
  redeemButton = ResolveChild<DialogButton>(*this, FIELDS[6], paths_[6]);
  // This replaces the hero's name for the whole game, not just for the panel. It must be set
  // before Start, which copies it into the name field.
  HeroSettings::name = std::u16string(HERO_NAME);
  // The panel's own slot id stands for the active slot while it lives.
  WebIdentity::saveFileId = [alive = lifetime(), this]() -> std::optional<std::u16string> {
    // The function can be called after the panel is gone, so it asks the captured lifetime token
    // before it touches saveFileId. It reads the member at each call and so follows later edits.
    return alive->alive ? std::optional<std::u16string>(saveFileId) : std::nullopt;
  };
  RunProgressTest();
}

void ReferralTests::Start() {
  if (AsciiTextInputField* f = heroNameField.get()) f->SetText(HeroSettings::name);
  if (AsciiTextInputField* f = saveIdField.get()) f->SetText(saveFileId);
  // The controller is looked up at each press, so one created after Start is still found. Without
  // one, a press only copies the fields.
  const auto service = [] { return ReferralController::singleton(); };
  if (DialogButton* b = isEnabledButton.get())
    b->OnPressed.Subscribe(this, [this, service](DialogButton*) {
      ReadFieldsIntoService();
      // The answer's callback captures nothing of the panel, so it can arrive after the panel has
      // been destroyed.
      if (ReferralController* c = service())
        c->IsSystemEnabled([](bool on) { Utils::Log(std::string("Is Enabled: ") + (on ? "True" : "False")); });
    });
  if (DialogButton* b = getKeyButton.get())
    b->OnPressed.Subscribe(this, [this, service](DialogButton*) {
      ReadFieldsIntoService();
      if (ReferralController* c = service())
        c->GetKey([](const std::optional<std::u16string>& key, int32_t count) {
          // An absent key means the request failed, and the count is then left out of the log.
          if (key) {
            Utils::Log(u"Key: " + *key + u", redeemCount: " + engine::U16(N(count)));
          } else {
            Utils::Log("Get Key failed. Key is null.");
          }
        });
    });
  if (DialogButton* b = heartbeatButton.get())
    b->OnPressed.Subscribe(this, [this, service](DialogButton*) {
      ReadFieldsIntoService();
      if (ReferralController* c = service()) c->SendHeartbeat();
    });
  if (DialogButton* b = redeemButton.get())
    b->OnPressed.Subscribe(this, [this, service](DialogButton*) {
      ReadFieldsIntoService();
      // The callback keeps its own copy of the key, so the log names the key that was sent even if
      // the field has been edited before the answer comes.
      if (ReferralController* c = service())
        c->RedeemKey(keyToRedeem, [key = keyToRedeem](bool success, const std::u16string& friendName) {
          Utils::Log(u"Redeemed: " + key + u", success: " + (success ? u"True" : u"False") +
                     u", friendName: " + friendName);
        });
    });
}

// The slot id function belongs to the panel only while it lives, so it is taken away here whatever
// it holds by then.
void ReferralTests::OnDestroy() {
  WebIdentity::saveFileId = nullptr;
}

// A missing field leaves its value as it was: the slot id stays at its default and the key stays
// empty.
void ReferralTests::ReadFieldsIntoService() {
  if (AsciiTextInputField* f = heroNameField.get()) HeroSettings::name = f->text();
  if (AsciiTextInputField* f = saveIdField.get()) saveFileId = f->text();
  if (AsciiTextInputField* f = keyField.get()) keyToRedeem = f->text();
}

void ReferralTests::UpdateTic() {
  // Handles are looked up again on each tic, and children that are missing are skipped.
  for (AsciiTextInputField* f : {heroNameField.get(), saveIdField.get(), keyField.get()})
    if (f) f->UpdateTic();
  for (DialogButton* b : {isEnabledButton.get(), getKeyButton.get(), heartbeatButton.get(), redeemButton.get()})
    if (b) b->UpdateTic();
}

void ReferralTests::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  for (AsciiTextInputField* f : {heroNameField.get(), saveIdField.get(), keyField.get()})
    if (f) f->Draw(r, x, y);
  for (DialogButton* b : {isEnabledButton.get(), getKeyButton.get(), heartbeatButton.get(), redeemButton.get()})
    if (b) b->Draw(r, x, y);
}

}  // namespace glyphrun
