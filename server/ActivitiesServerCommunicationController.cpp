/*
 * Sends the activities request and the season-challenge registration and passes their answers on.
 * Both go out as coroutines tagged with a RequestType, and the handlers subscribed in OnEnable use
 * the type that comes with an answer to choose the receiver. Answers are heard only until
 * OnDisable clears the subscriptions. Instance is the component that woke last.
 */
#include "server/ActivitiesServerCommunicationController.h"

#include "economy/PayoutController.h"
#include "engine/Statics.h"
#include "offers/ActivitiesController.h"
#include "offers/SeasonChallengeController.h"
#include "server/ActivitiesResponseParser.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::Scripts::Server {

namespace {
const bool registered = engine::Statics::Register([] {
  ActivitiesServerCommunicationController::Instance = nullptr;
});
}  // namespace

ActivitiesServerCommunicationController* ActivitiesServerCommunicationController::Instance =
    nullptr;

void ActivitiesServerCommunicationController::Awake() {
  (void)registered;
  Instance = this;
}

void ActivitiesServerCommunicationController::OnEnable() {
  // Both lambdas hold this, so the subscriptions must be cleared before the component goes away.
  subscriptions_ += OnServerRequestSuccess.Subscribe(
      [this](RequestType type, const std::string& text) { HandleOnServerRequestSuccess(type, text); });
  subscriptions_ += OnServerRequestFailed.Subscribe(
      [this](RequestType type, int64_t code, const std::string& error) {
        HandleOnServerRequestFailed(type, code, error);
      });
}

void ActivitiesServerCommunicationController::OnDisable() { subscriptions_.Clear(); }

void ActivitiesServerCommunicationController::OnDestroy() {
  // Another component may have taken Instance in its own Awake; the comparison keeps this one's
  // end from clearing it.
  if (Instance == this) Instance = nullptr;
}

void ActivitiesServerCommunicationController::SendRequestActivities() {
  StartCoroutine(GetRequest("activities", RequestType::Activities));
}

void ActivitiesServerCommunicationController::SendSeasonChallengeRegistration() {
  platform::WWWForm form;
  form.AddField("email", PayoutController::PayoutEmail());
  StartCoroutine(PostRequest("seasons/challenges/participates", std::move(form),
                             RequestType::SeasonChallengeRegistration));
}

void ActivitiesServerCommunicationController::HandleOnServerRequestSuccess(
    RequestType requestType, const std::string& responseText) {
  BaseResponseDataStruct answer = ActivitiesResponseParser::ParseServerResponse(responseText);
  switch (requestType) {
    case RequestType::Activities:
      // Without an activities controller the answer is dropped. The season handler below is static
      // and needs no such check.
      if (Offerwall::ActivitiesController::Instance)
        Offerwall::ActivitiesController::Instance->HandleOnActivitiesResponse(answer);
      break;
    case RequestType::SeasonChallengeRegistration:
      Offerwall::SeasonChallengeController::HandleOnSeasonChallengeRegistrationResponse(answer);
      break;
    default:
      break;
  }
}

void ActivitiesServerCommunicationController::HandleOnServerRequestFailed(
    RequestType requestType, int64_t /*responseCode*/, const std::string& /*errorMsg*/) {
  // Only a failed registration opens the error screen; a failed activities request ends here
  // without a message to the player.
  if (requestType != RequestType::SeasonChallengeRegistration) return;
  if (UI::UIFeedbackController::Instance)
    UI::UIFeedbackController::Instance->OpenFeedbackScreen(UI::FeedbackScreenType::ServerError);
}

}  // namespace com::ondrel::Velmora::Scripts::Server
