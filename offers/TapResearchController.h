// The TapResearch survey wall wrapper: configures the SDK with the backend's user id once
// start-up has finished (and after an account switch), keeps the placement the SDK last reported
// ready and shows its survey wall on request.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::Scripts {

class TapResearchController : public engine::Component {
 public:
  // The placement last reported ready.
  struct Placement {
    std::string PlacementIdentifier;
    bool IsSurveyWallAvailable = false;
  };

  static TapResearchController* Instance;
  static engine::Event<> OnTapResearchAvailable;
  static engine::Event<> OnTapResearchNotAvailable;

  // None until the SDK has reported a placement ready.
  std::optional<Placement> TapresearchPlacement;

  // Configures the SDK, sets the current server user id as its unique user identifier and
  // prepares the placement; ignored before start-up has finished, whose own start uses the id
  // current by then.
  void LoadTapResearch();
  void InitTapResearchPlacement();
  // Shows the survey wall when the kept placement has one available and returns true;
  // otherwise shows nothing and returns false.
  bool ShowOfferwall();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleOnAppStartFinished();

  // Set when start-up has finished; no SDK is started before that.
  bool initialized_ = false;
  void HandleOnPlacementReady(const std::string& placementIdentifier, bool surveyWallAvailable);

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts
