// The payout and sale widgets on the screens of the main scene: the vouchers tab's payout list
// with the diamond card, the home screen's sale banner, the sale ribbons of the bank button and
// the vouchers tab, and the e-mail check of the payout e-mail dialog.
#pragma once

namespace engine {
class GameObject;
}

namespace app {

void BuildPayoutScreenContent(engine::GameObject& vouchersPanel);
// The banner goes on `panel`, which stays active: the banner hides itself without a sale.
void BuildSaleBanner(engine::GameObject& panel);
// A ribbon with its countdown under `parent`; a tab ribbon shows payout sales only.
void AddSaleRibbon(engine::GameObject& parent, bool payoutTab);
// Puts the e-mail check on the e-mail dialog's panel (its call-to-action unlocks for a valid
// address and the consent toggle) and lets the payout list send the address it validated.
void WirePayoutEmailDialog(engine::GameObject& canvas);

}  // namespace app
