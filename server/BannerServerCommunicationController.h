// The home-banner channel: asks the backend for the active home banners (at start-up and on
// each visit of the home screen until one answer has arrived) and hands the parsed lists to the
// home-banner views.
#pragma once

#include "server/ServerCommunicationController.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora::Scripts::Server {

class BannerServerCommunicationController : public ServerCommunicationController {
 public:
  static BannerServerCommunicationController* Instance;

  // Nothing for a first-time user; otherwise the spinner goes on and GET "/banner/active"
  // (request type 146) is sent, unless one is still waiting for its answer.
  // Asks for the home banners; false when no request is out (the first-time-user level).
  bool LoadBannerData();
  // The player asked to try again: a request still out is given up (its answer, should it come,
  // is not read) and a new one is sent. False, as LoadBannerData, when none is sent.
  bool ReloadBannerData();
  // True from sending the request until its success or failure.
  bool IsBannerRequestInFlight() const;

  // True once a banner answer has been handed on; never reset.
  bool IsBannerDataLoaded() const { return isBannerDataLoaded; }

  void HandleOnServerRequestSuccess(RequestType requestType, const std::string& responseText);
  void HandleOnServerRequestFailed(RequestType requestType, int64_t responseCode,
                                   const std::string& errorMsg);
  void HandleOnGameScreenChanged(UI::UIController::GameScreen gameScreen,
                                 UI::UIController::GameScreenTab gameScreenTab,
                                 const UI::UIController::Params& parameters);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The first-time-user level ("CurrentUserExperience" = 1) gets no banners.
  static bool IsFirstTimeUser();

  bool isBannerDataLoaded = false;
  bool bannerRequestOut_ = false;
  engine::RoutineHandle bannerRequest_;
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
