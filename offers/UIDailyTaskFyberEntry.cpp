/*
 * OnEnable fetches the current partner task and Init draws it; later state events redraw it. A tap
 * fills the feedback controller's record for the offer dialog and opens it, and the dialog's
 * confirmation comes back through the static call-to-action event. That handler opens the link and
 * then raises DailyTaskFyberOfferSelected. IsOpen is checked at the tap and again at the
 * confirmation, because the state can change while the dialog is up.
 */
#include "offers/UIDailyTaskFyberEntry.h"

#include <memory>
#include <string>

#include "core/Balancing.h"
#include "economy/Reward.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "offers/AppOfferIcon.h"
#include "offers/FyberDailyTaskController.h"
#include "offers/OfferFeedValues.h"
#include "platform/Localization.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::Offerwall {

engine::Event<const AppOfTheDayDataPtr&> UIDailyTaskFyberEntry::DailyTaskFyberOfferSelected;

namespace {
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { UIDailyTaskFyberEntry::DailyTaskFyberOfferSelected.Clear(); });

using State = Scripts::FyberDailyTask::FyberDailyTaskState;

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Without a Balancing instance the amount comes from a default-built BalancingValues, so the tile
// still has a number to print.
int BonusCoins() {
  return Balancing::Instance ? Balancing::Instance->FyberDailyTaskCoinReward
                             : BalancingValues{}.FyberDailyTaskCoinReward;
}

}  // namespace

void UIDailyTaskFyberEntry::OnEnable() {
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenCallToAction(data); });
  subscriptions_ += Scripts::FyberDailyTaskController::OnFyberDailyTaskStateChanged.Subscribe(
      [this](const Scripts::FyberDailyTaskPtr& task) { HandleOnFyberDailyTaskStateChanged(task); });
  if (button) subscriptions_ += button->onClick.Subscribe([this] { ActionAppOfferClicked(); });
  auto* controller = Scripts::FyberDailyTaskController::Instance;
  const Scripts::FyberDailyTaskPtr task = controller ? controller->GetFyberDailyTask() : nullptr;
  // With no task the tile forgets the old one and hides. UIDailyTasksManager listens to the same
  // state event and switches the tile on again once a task is available.
  if (!task) {
    currentFyberDailyTask = nullptr;
    GetGameObject().SetActive(false);
    return;
  }
  Init(task);
}

void UIDailyTaskFyberEntry::OnDisable() {
  subscriptions_.Clear();
}

// True also means that the task and its AppOfTheDayData are non-null; the callers dereference both
// without further checks.
bool UIDailyTaskFyberEntry::IsOpen() const {
  return currentFyberDailyTask && currentFyberDailyTask->AppOfTheDayData &&
         currentFyberDailyTask->State == State::Open;
}

void UIDailyTaskFyberEntry::HandleOnFyberDailyTaskStateChanged(const Scripts::FyberDailyTaskPtr& task) {
  if (!task) return;
  // Updates are matched by OfferID, not by pointer, so a new task object for the same offer is
  // accepted. A tile showing offer A redraws for A and ignores B; a tile without a task takes
  // whichever arrives.
  const bool sameOffer = currentFyberDailyTask && currentFyberDailyTask->AppOfTheDayData &&
                         task->AppOfTheDayData &&
                         currentFyberDailyTask->AppOfTheDayData->OfferID == task->AppOfTheDayData->OfferID;
  if (!currentFyberDailyTask || sameOffer) Init(task);
}

void UIDailyTaskFyberEntry::Init(const Scripts::FyberDailyTaskPtr& task) {
  // Stored before the checks below, so IsOpen judges the new task even when the tile hides.
  currentFyberDailyTask = task;
  if (!task || task->State == State::Unavailable || !task->AppOfTheDayData) {
    GetGameObject().SetActive(false);
    return;
  }
  const AppOfTheDayData& offer = *task->AppOfTheDayData;
  if (taskTitleText) taskTitleText->text = offer.Title;
  if (appTaskRewardText) appTaskRewardText->text = "+" + std::to_string(BonusCoins());
  if (appTaskRewardImage)
    appTaskRewardImage->sprite = SpriteAtlasController::GetRewardSprite(static_cast<RewardType>(offer.RewardType));
  if (dailyTaskRewardText) dailyTaskRewardText->text = "+" + std::to_string(offer.RewardValue);
  if (dailyTaskRewardImage) dailyTaskRewardImage->sprite = SpriteAtlasController::GetRewardSprite(RewardType::Coins);
  const bool rewarded = task->State == State::Rewarded;
  Show(appTaskRewardGo, !rewarded);
  Show(statusGo, true);
  if (statusImage) statusImage->GetGameObject().SetActive(rewarded);
  // The key ends in the state's name, so each state that can be shown needs a translation. The
  // explicit std::string makes the first + a string concatenation even if StatusName returns a
  // character pointer.
  if (statusText)
    statusText->text = platform::Localization::GetTranslation(
        std::string("FyberDailyTask.State.") + Scripts::FyberDailyTask::StatusName(task->State));
  // A redraw restarts the icon load; stopping the running one keeps two loads from writing to the
  // same image and appIcon.
  if (iconLoad_) StopCoroutine(iconLoad_);
  iconLoad_ = StartCoroutine(AppOfferIcon::Load(appIconImage, offer.IconURL, &appIcon), "LoadIcon");
}

void UIDailyTaskFyberEntry::ActionAppOfferClicked() {
  if (!IsOpen()) return;
  auto* feedback = UI::UIFeedbackController::Instance;
  UI::FeedbackScreenDataPtr data =
      feedback ? feedback->GetFeedbackScreenData(UI::FeedbackScreenType::FyberDailyTaskOffer) : nullptr;
  // A non-null record implies a non-null feedback controller, which is why the call at the end
  // needs no check of its own.
  if (!data) return;
  const AppOfTheDayData& offer = *currentFyberDailyTask->AppOfTheDayData;
  data->OfferwallEntry = OfferwallEntry::FyberGamesOffer;
  data->TitleKey = "Popup.AppOffer.Title";
  data->SetAppOfferAppIconSprite(appIcon);
  data->ImageText = "";
  data->FirstDescriptionKey = offer.Title;
  data->SecondDescriptionKey = offer.Description;
  data->CallToActionButtonTextReward =
      std::make_shared<Reward>(static_cast<RewardType>(offer.RewardType), offer.RewardValue);
  feedback->OpenFeedbackScreen(data);
}

void UIDailyTaskFyberEntry::HandleOnFeedbackScreenCallToAction(const UI::FeedbackScreenDataPtr& data) {
  // The event reports confirmations of other dialogs too, so the type is compared before anything
  // else is done.
  if (!data || data->Type != UI::FeedbackScreenType::FyberDailyTaskOffer || !IsOpen()) return;
  // A copy of the pointer, so the link and the event use the same offer even if a listener rebinds
  // the tile meanwhile.
  const AppOfTheDayDataPtr offer = currentFyberDailyTask->AppOfTheDayData;
  if (!OfferFeedValues::OpenWebLink(offer->URL, "UIDailyTaskFyberEntry")) return;
  DailyTaskFyberOfferSelected.Raise(offer);
}

}  // namespace com::ondrel::Velmora::Offerwall
