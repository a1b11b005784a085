/*
 * Creates the main scene's controller objects as children of one GameControllers object and
 * attaches their components, with hardly any wiring beyond a clock, a shared boost flag and a
 * start value for the coin bar. The statements run from tuning and network checks through outside
 * services and server communication to player state, quiz and offer controllers, and end with
 * start-up and the frame limiter. That sequence is the contract of this function: moving a line
 * changes which components already exist when a later one is attached.
 */
#include <memory>

#include "app/Scenes.h"
#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "core/BoolVariable.h"
#include "core/CurrentUTCTime.h"
#include "core/FPSLimiter.h"
#include "core/GameState.h"
#include "core/IntVariable.h"
#include "core/InternetCheck.h"
#include "core/PlayerStats.h"
#include "core/SaveController.h"
#include "core/TimeController.h"
#include "economy/CoinBoostController.h"
#include "economy/CurrencyConverterController.h"
#include "economy/DailyRewardController.h"
#include "economy/EnergyController.h"
#include "economy/PayoutController.h"
#include "engine/Scene.h"
#include "offers/ActivitiesController.h"
#include "offers/AppOfTheDayController.h"
#include "offers/AppOfferController.h"
#include "offers/AppPackageController.h"
#include "offers/AppRatingTask.h"
#include "offers/AyetStudiosAPIController.h"
#include "offers/AyeTStudiosController.h"
#include "offers/FacebookLikeTask.h"
#include "offers/FyberAPIController.h"
#include "offers/FyberController.h"
#include "offers/FyberDailyTaskController.h"
#include "offers/GoogleMobileAdsController.h"
#include "offers/InfluencerController.h"
#include "offers/IronSourceController.h"
#include "offers/OfferwallController.h"
#include "offers/PollfishController.h"
#include "offers/PreOfferwallController.h"
#include "offers/TapResearchController.h"
#include "offers/TapjoyController.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizCategoryGenreController.h"
#include "quiz/QuizController.h"
#include "quiz/SpecialQuizController.h"
#include "quiz/TutorialController.h"
#include "quiz/UserExperienceController.h"
#include "server/ActivitiesServerCommunicationController.h"
#include "server/AdjustIoController.h"
#include "server/AnalyticsController.h"
#include "server/BannerServerCommunicationController.h"
#include "server/CurrencyServerCommunicationController.h"
#include "server/FacebookController.h"
#include "server/FirebaseController.h"
#include "server/OneSignalController.h"
#include "server/PayoutServerCommunicationController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "server/QuizServerCommunicationController.h"
#include "server/UserServerCommunicationController.h"
#include "ui/InappNotificationController.h"

namespace app {

using namespace com::ondrel::Velmora;

// The game's single-instance components, one object each, in wake order: the tuning record and
// the watchdog first (the watchdog checks the network when it wakes), the coordinator last.
void BuildMainSceneCore(engine::Scene& scene) {
  // A common parent keeps the controllers together in the tree, apart from the screens; their
  // paths start with GameControllers.
  engine::GameObject& root = scene.CreateGameObject("GameControllers");
  // The return type is spelled out because a lambda without it would deduce a plain GameObject and
  // drop the reference, while the components must land on the child that is in the tree.
  auto add = [&root](const char* name) -> engine::GameObject& { return root.CreateChild(name); };
  // The coin-bar maximum's start value, read before the player's level first sets it.
  ::ScriptableObjects::Variables::IntVariable::GetShared(Tutorial::UserExperienceController::MaxCoinFillbarAmountName,
                                                         BalancingValues{}.FtuCoinBarMaxShared);

  // The coin bar's start value above comes from a default-constructed BalancingValues, so it does
  // not depend on this component being there. Values this component may hold later are not fed
  // back into that call.
  add("Balancing").AddComponent<Balancing>();
  add("InternetCheck").AddComponent<InternetCheck>();
  // The clock is assigned once AddComponent has returned, so code that runs while the component is
  // being attached cannot count on it. The controller shares ownership of the clock through the
  // pointer, and no other reference is kept here.
  add("TimeController").AddComponent<TimeController>().CurrentUTCTime =
      std::make_shared<CurrentUTCTime>();

  // The analytics, messaging and social services are attached ahead of the server communication
  // and the game controllers, so those objects already exist when the later ones are added.
  add("AnalyticsController").AddComponent<Scripts::AnalyticsController>();
  add("FirebaseController").AddComponent<Scripts::FirebaseController>();
  add("OneSignalController").AddComponent<Scripts::OneSignalController>();
  add("FacebookController").AddComponent<Scripts::FacebookController>();
  add("AdjustIoController").AddComponent<Scripts::AdjustIoController>();
  // Unlike the other controllers, these seven share one object. Switching it off or destroying it
  // therefore affects all server communication at once, and a lookup by component type, not by
  // object name, is what tells them apart.
  engine::GameObject& server = add("ServerCommunication");
  server.AddComponent<Scripts::Server::UserServerCommunicationController>();
  server.AddComponent<Scripts::Server::BannerServerCommunicationController>();
  server.AddComponent<Scripts::Server::ActivitiesServerCommunicationController>();
  server.AddComponent<Scripts::Server::PreOfferwallServerCommunicationController>();
  server.AddComponent<Scripts::Server::CurrencyServerCommunicationController>();
  server.AddComponent<Scripts::Server::PayoutServerCommunicationController>();
  server.AddComponent<Scripts::Server::QuizServerCommunicationController>();

  add("GameState").AddComponent<GameState>();
  add("SaveController").AddComponent<SaveController>();
  add("PlayerStats").AddComponent<PlayerStats>();
  add("EnergyController").AddComponent<Scripts::EnergyController>();
  add("DailyRewardController").AddComponent<Scripts::DailyRewardController>();
  add("CurrencyConverterController").AddComponent<Scripts::CurrencyConverterController>();
  add("PayoutController").AddComponent<Scripts::PayoutController>();
  add("InfluencerController").AddComponent<Scripts::InfluencerController>();
  add("FyberDailyTaskController").AddComponent<Scripts::FyberDailyTaskController>();
  add("AppOfferController").AddComponent<Scripts::AppOfferController>();
  // Both quiz controllers get the address of the shared variable named BoostMode, so normal and
  // special quizzes follow the same flag. The name has to stay identical in both places, since a
  // different spelling would ask for another variable. The controllers hold only a pointer and do
  // not own the variable.
  add("QuizController").AddComponent<Quiz::QuizController>().isBoostModeActive =
      &::ScriptableObjects::Variables::BoolVariable::GetShared("BoostMode");
  add("SpecialQuizController").AddComponent<Quiz::SpecialQuizController>().isBoostModeActive =
      &::ScriptableObjects::Variables::BoolVariable::GetShared("BoostMode");
  add("InappNotificationController").AddComponent<Notification::InappNotificationController>();
  add("TutorialController").AddComponent<Tutorial::TutorialController>();
  add("UserExperienceController").AddComponent<Tutorial::UserExperienceController>();
  add("CoinBoostController").AddComponent<Scripts::CoinBoostController>();
  add("QuizCategoryController").AddComponent<QuizCategory::QuizCategoryController>();
  add("QuizCategoryGenreController").AddComponent<QuizCategory::QuizCategoryGenreController>();
  // This object is passed to BuildAudio instead of getting a component here, so what it carries is
  // decided in that function; only its name and its place in the order are set here.
  BuildAudio(add("AudioController"));

  add("OfferwallController").AddComponent<Offerwall::OfferwallController>();
  add("PreOfferwallController").AddComponent<Offerwall::PreOfferwallController>();
  add("ActivitiesController").AddComponent<Offerwall::ActivitiesController>();
  add("FyberController").AddComponent<Quiz::FyberController>();
  // The leading colons pick the class from the global namespace, where a few of the offer
  // controllers live while their neighbours sit in the game's own namespaces. Keep them when
  // moving the line, as they also rule out a match from the using directive above.
  add("FyberAPIController").AddComponent<::FyberAPIController>();
  add("AyetStudiosAPIController").AddComponent<::AyetStudiosAPIController>();
  add("AppOfTheDayController").AddComponent<Offerwall::AppOfTheDayController>();
  add("TapjoyController").AddComponent<Quiz::TapjoyController>();
  add("IronSourceController").AddComponent<Quiz::IronSourceController>();
  add("TapResearchController").AddComponent<Scripts::TapResearchController>();
  add("PollfishController").AddComponent<Scripts::PollfishController>();
  // Not the same class as AyetStudiosAPIController above: the names differ in the capital T as
  // well as in the API part, and both components are needed in the scene's list.
  add("AyeTStudiosController").AddComponent<Scripts::AyeTStudiosController>();
  add("AppPackageController").AddComponent<::AppPackageController>();
  add("AppRatingTask").AddComponent<Scripts::AppRatingTask>();
  add("FacebookLikeTask").AddComponent<Scripts::FacebookLikeTask>();
  add("GoogleMobileAdsController").AddComponent<Offerwall::GoogleMobileAdsController>();

  // Start-up coordination is attached after all the controllers above, so they are in place by
  // then. A new controller that start-up relies on belongs before this line; only the frame
  // limiter comes after it.
  add("AppStartController").AddComponent<AppStartController>();
  add("FPSLimiter").AddComponent<FPSLimiter>();
}

}  // namespace app
