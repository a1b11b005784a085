// Moves the player into the first-time-user level when the tutorial reaches the category choice
// and out of it at the diamond-card introduction, keeps the coin-bar cap in step with the level,
// opens the level's guiding dialogs (coin boost, coin cap, diamond card) and logs its steps.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "quiz/QuizController.h"
#include "quiz/TutorialController.h"
#include "quiz/UserExperienceData.h"
#include "ui/UIController.h"

namespace ScriptableObjects::Variables {
class BoolVariable;
class IntVariable;
}  // namespace ScriptableObjects::Variables
namespace com::ondrel::Velmora {
class Currency;
}

namespace com::ondrel::Velmora::Tutorial {

class UserExperienceController : public engine::Component {
 public:
  using UserExperience = UserExperienceData::UserExperience;

  static constexpr const char* HasSeenCoinBoostActiveFeedbackKey = "HasSeenCoinBoostActiveFeedback";
  static constexpr const char* HasSeenDiamondCardIntroductionKey = "HasSeenDiamondCardIntroduction";
  static constexpr const char* HasUnlockedDiamondCardKey = "HasUnlockedDiamondCard";
  // The shared objects the scene wires when it sets nothing else.
  static constexpr const char* BoostModeName = "BoostMode";
  static constexpr const char* MaxCoinFillbarAmountName = "MaxCoinFillbarAmount";

  // Scene references; Awake fills the missing ones with the shared objects.
  UserExperienceData* userExperience = nullptr;
  ::ScriptableObjects::Variables::BoolVariable* isBoostModeActive = nullptr;
  Velmora::Currency* coins = nullptr;
  ::ScriptableObjects::Variables::IntVariable* maxCoinFillbarAmount = nullptr;
  // On quit the level's in-memory copy goes back to Default; the stored level stays.
  bool resetUserExperienceOnAppQuit = true;

  // One-time flags, stored at once (false when never set).
  static bool HasSeenCoinBoostActiveFeedback();
  static void SetHasSeenCoinBoostActiveFeedback(bool value);
  static bool HasSeenDiamondCardIntroduction();
  static void SetHasSeenDiamondCardIntroduction(bool value);
  static bool HasUnlockedDiamondCard();
  static void SetHasUnlockedDiamondCard(bool value);

  // A player coming from an older save owns the diamond card already.
  static void SetExistingUserState();

  // Opens the coin-cap dialog when a first-time user's coins reach the cap (not on the bank).
  void CheckToShowCoinbarFilled();
  // Opens the diamond-card introduction once the card is unlocked or the coins reach the cap,
  // and ends the first-time-user level.
  void CheckToIntroduceDiamondCard();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override;

 private:
  void HandleOnAppStartFinished();
  void HandleOnUserExperienceChanged(UserExperience newUserExperience);
  void HandleOnCurrentTutorialStepChanged(TutorialController::TutorialStep newTutorialStep);
  void HandleOnGameScreenChanged(UI::UIController::GameScreen screen,
                                 UI::UIController::GameScreenTab tab);
  void HandleOnNotificationStatusChanged(bool isShown);
  void HandleOnQuizStateChanged(Quiz::QuizController::QuizState state);
  void LogQuizEvent(const char* value);
  bool IsFirstTimeUser();

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Tutorial
