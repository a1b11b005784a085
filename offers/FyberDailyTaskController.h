// Owner of the partner-offer daily task: draws the day's app-install offer from the merged
// list, follows the player's start and the app's return, reports the partner's install and
// completes the task on the backend's bonus transaction. Kept under "FyberDailyTask".
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "offers/AppOfTheDayData.h"
#include "offers/FyberDailyTask.h"

namespace com::ondrel::Velmora::Payout {
struct FinishedOfferData;
}

namespace com::ondrel::Velmora::Scripts {

class FyberDailyTaskController : public engine::Component {
 public:
  using State = FyberDailyTask::FyberDailyTaskState;

  static FyberDailyTaskController* Instance;

  static constexpr const char* SaveKey = "FyberDailyTask";

  // Raised by every check (with the current task, which may be none) and by every state
  // change but completion.
  static engine::Event<const FyberDailyTaskPtr&> OnFyberDailyTaskStateChanged;

  // The current task, drawn anew first when there is none or its day has passed; may be none.
  FyberDailyTaskPtr GetFyberDailyTask();
  // The current task as held, without drawing.
  FyberDailyTaskPtr CurrentFyberDailyTask() const { return fyberDailyTask_; }
  void SetFyberDailyTask(FyberDailyTaskPtr task) { fyberDailyTask_ = std::move(task); }

  // A new Open task of an offer of the merged list: one of those whose reward lies in the
  // tuning range, at random, else the lowest-paying offer; none when the feature is off or the
  // list is empty. The list keeps its order.
  FyberDailyTaskPtr GetNewFyberDailyTask() const;
  // Draws when there is no task or its day has passed, then raises OnFyberDailyTaskStateChanged.
  void CheckFyberDailyTask();

  // The player confirmed the task's offer dialog with that offer.
  void HandleOnDailyTaskFyberOfferSelected(const Offerwall::AppOfTheDayDataPtr& offer);
  void HandleOnFinishedOfferReceived(const Payout::FinishedOfferData& finishedOffer);

  // The task in its field-name JSON form (empty text without a task); no flush.
  void SaveValues();
  // Replaces the task by the stored one when the key holds a non-empty text.
  void LoadValues();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void SetState(State state);
  void HandleOnReportAnswered(bool success);

  FyberDailyTaskPtr fyberDailyTask_;
  // The install report out now, and the task it reports.
  bool reportOut_ = false;
  FyberDailyTaskPtr reportedTask_;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts
