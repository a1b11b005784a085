/*
 * Runs the payout screen from catalogue to request. Init cuts the catalogue into runs of equal
 * type and gives each run to the next group widget. A tapped entry comes back through the static
 * selection event, and the handler dismisses a finished payout, opens a dialog or does nothing.
 * Confirming the e-mail dialog raises a second event, which sends the request for the option kept
 * in the controller's CurrentPayout. The subscriptions last from OnEnable to OnDisable.
 */
#include "economy/UIPayoutManager.h"

#include <string>
#include <string_view>

#include "core/Helpers.h"
#include "economy/Currency.h"
#include "economy/PayoutController.h"
#include "economy/UpgradeController.h"
#include "economy/UIDiamondCard.h"
#include "economy/UIPayoutEmailCheck.h"
#include "economy/UIPayoutEntry.h"
#include "economy/UIPayoutGroup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "server/PayoutServerCommunicationController.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::UI {

namespace {

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void SendPayoutRequest(const UIPayoutEmailCheck* eMailInput) {
  Scripts::PayoutController* controller = Scripts::PayoutController::Instance;
  // CurrentPayout is set when an affordable option is tapped, so the e-mail dialog has to be
  // opened through that tap.
  if (!controller || !controller->CurrentPayout) {
    engine::Log::Warning("UIPayoutManager | No payout chosen, payout request not sent");
    return;
  }
  // The address the dialog's field validated, not an older stored one.
  const std::string eMail = eMailInput ? eMailInput->ValidatedEmail() : Scripts::PayoutController::PayoutEmail();
  if (!Scripts::Helpers::ValidateMail(eMail)) {
    engine::Log::Warning("UIPayoutManager | No valid e-mail address, payout request not sent");
    return;
  }
  auto* channel = Scripts::Server::PayoutServerCommunicationController::Instance;
  if (!channel) return;
  // One request per option at a time, and none while a lost answer is being checked.
  if (!controller->CanRequestPayout(*controller->CurrentPayout)) {
    engine::Log::Warning(
        "UIPayoutManager | The payout is pending or being checked; not sent again");
    return;
  }
  if (UIWaitingSpinner::Instance) UIWaitingSpinner::Instance->SetActive(true);
  // The controller learns of the request before the channel sends it, so the option is already
  // marked as requested when an answer arrives.
  controller->PayoutRequestSent(*controller->CurrentPayout);
  channel->SendPayoutRequest(*controller->CurrentPayout, eMail);
}

}  // namespace

Currency& UIPayoutManager::Diamonds() const {
  return diamonds ? *diamonds : Currency::GetShared(CurrencyType::Diamond);
}

void UIPayoutManager::OnEnable() {
  subscriptions_ += UIPayoutEntry::OnPayoutEntrySelected.Subscribe(
      [this](const Payout::PayoutData& option) { HandleOnPayoutEntrySelected(option); });
  subscriptions_ += UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const FeedbackScreenDataPtr& data) {
        // Other dialogs raise the same event, so the type check keeps their buttons from sending a
        // payout.
        if (data && data->Type == FeedbackScreenType::PayoutEnterEmail) SendPayoutRequest(eMailInput);
      });
  subscriptions_ += Currency::OnAmountChanged.Subscribe([this](CurrencyType type, int, int) {
    // A balance change redraws the card alone; the groups are not rebuilt here.
    if (type == Diamonds().Type()) UpdateDiamondCard();
  });
  Init();
}

void UIPayoutManager::OnDisable() { subscriptions_.Clear(); }

void UIPayoutManager::Init() {
  UpdateDiamondCard();
  const Payout::RegionPayout* catalogue =
      Scripts::PayoutController::Instance ? Scripts::PayoutController::Instance->GetRegionPayout() : nullptr;
  if (!catalogue || catalogue->PayoutDatas.empty()) {
    for (UIPayoutGroup* group : uiPayoutGroups)
      if (group) group->GetGameObject().SetActive(false);
    return;
  }
  int groupIndex = 0;
  std::vector<Payout::PayoutData> run;
  // Starting with the first option's type keeps the first pass from handing over an empty run. The
  // emptiness check above makes front() valid.
  Payout::PayoutType runType = catalogue->PayoutDatas.front().Type;
  auto nextGroup = [this, &groupIndex]() -> UIPayoutGroup* {
    return groupIndex < static_cast<int>(uiPayoutGroups.size()) ? uiPayoutGroups[groupIndex] : nullptr;
  };
  for (const Payout::PayoutData& option : catalogue->PayoutDatas) {
    // Only neighbours are compared, so a brand that returns later gets a further group: types A,
    // A, B, A fill three groups.
    if (option.Type != runType) {
      FillPayoutGroup(nextGroup(), run, groupIndex);
      runType = option.Type;
    }
    run.push_back(option);
  }
  // The loop hands over a run when the type changes, so the last run is still waiting here.
  FillPayoutGroup(nextGroup(), run, groupIndex);
  // Continuing that example with five widgets, groupIndex is 3 and widgets 3 and 4 are switched
  // off. With more runs than widgets the index is past the end and nothing happens.
  for (size_t i = static_cast<size_t>(groupIndex); i < uiPayoutGroups.size(); ++i)
    if (uiPayoutGroups[i]) uiPayoutGroups[i]->GetGameObject().SetActive(false);
}

void UIPayoutManager::FillPayoutGroup(UIPayoutGroup* uiPayoutGroup, std::vector<Payout::PayoutData>& payoutDatas,
                                      int& groupIndex) {
  if (uiPayoutGroup) {
    if (!payoutDatas.empty()) uiPayoutGroup->GetGameObject().SetActive(true);
    uiPayoutGroup->Init(payoutDatas);
  }
  // The group received its own copy, so the run can be emptied for reuse. Both steps also happen
  // without a widget, which drops the surplus run and keeps the count going.
  payoutDatas.clear();
  ++groupIndex;
}

void UIPayoutManager::UpdateDiamondCard() {
  // No slot is passed, because the card needs one for the countdown of the transferring state.
  if (diamondCard)
    diamondCard->Init(nullptr, Scripts::UpgradeController::GetHighestCardUpgradeLevel(),
                      UIDiamondCard::State::DiamondStats, false);
}

void UIPayoutManager::HandleOnPayoutEntrySelected(const Payout::PayoutData& payoutData) {
  Scripts::PayoutController* controller = Scripts::PayoutController::Instance;
  UIFeedbackController* feedback = UIFeedbackController::Instance;
  if (!controller) return;
  // Pending options are settled first: a tap removes one that is ready to dismiss and has no
  // effect on one still processing. Neither needs the feedback controller, so its null checks come
  // later.
  if (const Scripts::PendingPayout* pending = controller->GetPendingPayout(payoutData)) {
    if (pending->GetState() == Scripts::PendingPayout::State::ReadyToDismiss)
      controller->RemovePendingPayout(payoutData);
    return;
  }
  // Its request is out or its lost answer is being checked: the entry says so, nothing is asked.
  if (!controller->CanRequestPayout(payoutData)) return;
  if (controller->HasEnoughDiamondsForPayout(payoutData)) {
    // Stored before the dialog opens, because SendPayoutRequest reads the option from here once
    // the player confirms.
    controller->CurrentPayout = payoutData;
    if (!feedback) return;
    if (FeedbackScreenDataPtr record = feedback->GetFeedbackScreenData(FeedbackScreenType::PayoutEnterEmail)) {
      record->ImageSpriteString = ::SpriteAtlasController::GetPayoutTypeLogoSpriteName(payoutData.Type, true);
      feedback->OpenFeedbackScreen(record);
    }
    return;
  }
  if (!feedback) return;
  if (FeedbackScreenDataPtr record = feedback->GetFeedbackScreenData(FeedbackScreenType::NotEnoughDiamondsPayout)) {
    std::string title = Scripts::Helpers::GetLocalizedString("Feedback.Payout.NotEnoughDiamondsValue.Title");
    // The title names the missing amount: a price of 500 with 320 diamonds held gives 180.
    ReplaceAll(title, "[value]", std::to_string(payoutData.GetDiamondPrice() - Diamonds().Amount()));
    record->TitleKey = LocalizedString(title);
    feedback->OpenFeedbackScreen(record);
  }
}

}  // namespace com::ondrel::Velmora::UI
