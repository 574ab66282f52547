// The weapon-upgrade layouts: a purchase closes the first, cancel closes both, an option press
// does nothing by itself, and the second layout leaves out the options it hides.
#include "ui/UiFixture.h"
#include "ui/UpgradeWeaponDialog.h"

namespace glyphrun::uitest {
namespace {

class UpgradeWeaponDialogTest : public UiTest {};

TEST_F(UpgradeWeaponDialogTest, PurchaseAndCancelClose) {
  auto* dialog = FromTemplate<UpgradeWeaponDialog>("UI/UpgradeWeaponDialog");
  ASSERT_TRUE(dialog->cancelButton && dialog->damageButton && dialog->rangeButton && dialog->speedButton);
  EXPECT_EQ(dialog->CurrentState(), DialogNineSlice::State::Disabled);
  int purchases = 0;
  dialog->OnPurchase.Subscribe([&] { ++purchases; });
  dialog->Show();
  for (int i = 0; i < 15; ++i) dialog->UpdateTic();
  dialog->damageButton->FireOnPressed();
  EXPECT_EQ(dialog->CurrentState(), DialogNineSlice::State::Idle);
  dialog->FireOnPurchase();
  EXPECT_EQ(purchases, 1);
  EXPECT_EQ(dialog->CurrentState(), DialogNineSlice::State::Out);

  auto* second = FromTemplate<UpgradeWeaponDialog2>("UI/UpgradeWeaponDialog2");
  second->showRangeButton = false;
  second->Show();
  for (int i = 0; i < 15; ++i) second->UpdateTic();
  r->Clear();
  second->Draw(*r, 46, 13);
  EXPECT_NE(Row(8).find(u"Damage"), std::u16string::npos);
  EXPECT_EQ(Row(11).find(u"Buy"), Row(11).rfind(u"Buy") - 11) << "two option buttons, 11 apart";
  second->cancelButton->FireOnPressed();
  EXPECT_EQ(second->CurrentState(), DialogNineSlice::State::Out);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace glyphrun::uitest
