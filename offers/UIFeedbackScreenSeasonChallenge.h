// The season challenge's dialog: the month's tasks with the join button, enabled once all of
// them are done, or the page of a player who takes part. It closes itself when no season runs.
#pragma once

#include <optional>
#include <vector>

#include "offers/SeasonChallengeData.h"
#include "ui/UIFeedbackScreen.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::Offerwall {

class DailyTask;
class UIDailyTaskEntry;

class UIFeedbackScreenSeasonChallenge : public UI::UIFeedbackScreen {
 public:
  UIFeedbackScreenSeasonChallenge() {
    feedbackScreenLayout = UI::FeedbackScreenLayout::SeasonChallengeProgress;
  }

  engine::GameObject* page1Go = nullptr;  // join page
  engine::GameObject* page2Go = nullptr;  // participant page
  engine::Button* joinButton = nullptr;
  engine::Text* legalNoticeText = nullptr;
  std::vector<UIDailyTaskEntry*> monthlyTaskEntries;
  // The season found by the last Init; none while no season runs.
  std::optional<SeasonChallengeData> activeSeasonChallengeData;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Init() override;

 private:
  void HandleOnCallToAction(const UI::FeedbackScreenDataPtr& data);
  void HandleOnDailyTaskSelected(const DailyTask& task);
  void HandleOnMonthlyTasksUpdated();

  engine::Subscriptions seasonSubscriptions_;
};

}  // namespace com::ondrel::Velmora::Offerwall
