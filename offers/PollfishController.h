// The Pollfish survey wall wrapper: initialises the SDK with the backend's user id once start-up
// has finished and again whenever the player comes back from the earn-coins screen to the home
// screen, keeps its survey indicator hidden, and shows a survey on request.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::Scripts {

class PollfishController : public engine::Component {
 public:
  // The SDK's indicator positions.
  enum class Position : int {
    TOP_LEFT = 0,
    BOTTOM_LEFT = 1,
    TOP_RIGHT = 2,
    BOTTOM_RIGHT = 3,
    MIDDLE_LEFT = 4,
    MIDDLE_RIGHT = 5
  };

  static PollfishController* Instance;

  // False on a desktop run and once the SDK's listener reports a completed survey; otherwise
  // whether the SDK has a survey.
  static bool IsPollfishAvailable();

  // The API key (the setting "pollfishApiKey"); stops there on a desktop run; otherwise
  // initialises the SDK with the current server user id and hides its indicator. Ignored before
  // start-up has finished.
  void InitPollfish();
  // Shows the SDK's survey panel when available; false otherwise.
  bool ShowOfferwall();

  std::string apiKey;
  Position pollfishPosition = Position::MIDDLE_LEFT;
  bool customMode = true;
  int indPadding = 10;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleOnAppStartFinished();

  bool initialized_ = false;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts
