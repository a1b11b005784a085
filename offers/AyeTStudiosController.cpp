/*
 * Ties the offerwall SDK to the game's events while the component is enabled. The end of start-up
 * and a later player registration both lead to initialisation with the current server user id, and
 * the SDK's balance and deduct events end as debug log lines. A start-up flag gates
 * initialisation, so a registration that arrives earlier does nothing and the start-up handler
 * makes the first call.
 */
#include "offers/AyeTStudiosController.h"

#include <string>

#include "core/AppStartController.h"
#include "core/GameState.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/AppSettings.h"
#include "platform/PartnerSdk.h"
#include "server/UserServerCommunicationController.h"

namespace com::ondrel::Velmora::Scripts {

using platform::PartnerSdk;

AyeTStudiosController* AyeTStudiosController::Instance = nullptr;

namespace {
const bool registered =
    engine::Statics::Register([] { AyeTStudiosController::Instance = nullptr; });

std::string BalanceText(int available, int pending, int spent) {
  return "available_currency: " + std::to_string(available) +
         "  pending_currency: " + std::to_string(pending) +
         "  spent_currency: " + std::to_string(spent);
}
}  // namespace

void AyeTStudiosController::Awake() {
  (void)registered;
  Instance = this;
}

void AyeTStudiosController::OnEnable() {
  subscriptions_ += AppStartController::OnAppStartFinished.Subscribe([this] {
    // Must be set before the call below, which returns at once while the flag is false.
    initialized_ = true;
    InitAyeTStudios();
  });
  subscriptions_ += Server::UserServerCommunicationController::OnPlayerRegistered.Subscribe(
      [this](int) { InitAyeTStudios(); });
  subscriptions_ += PartnerSdk::OnAyeTUserBalanceInitialized.Subscribe(
      [this](int a, int p, int s) { userBalanceInitialized(a, p, s); });
  subscriptions_ += PartnerSdk::OnAyeTUserBalanceChanged.Subscribe(
      [this](int a, int p, int s) { userBalanceChanged(a, p, s); });
  subscriptions_ += PartnerSdk::OnAyeTDeductSuccess.Subscribe([this] { deductSuccess(); });
  subscriptions_ += PartnerSdk::OnAyeTDeductFailed.Subscribe([this] { deductFailed(); });
}

void AyeTStudiosController::OnDisable() {
  // The handlers capture this, so they must not outlive the enabled component. OnEnable adds them
  // afresh, and leftovers would make each event run twice.
  subscriptions_.Clear();
}

void AyeTStudiosController::OnDestroy() {
  // Destroying an older component after a newer one has awoken must leave the newer one's pointer
  // in place.
  if (Instance == this) Instance = nullptr;
}

void AyeTStudiosController::InitAyeTStudios() {
  if (!initialized_) return;
  // Read at call time, so a registration after start-up sends the id GameState holds by then;
  // without a GameState the unregistered id goes out.
  const int userId =
      GameState::Instance ? GameState::Instance->UserIdFromServer : GameState::UnregisteredUserId;
  PartnerSdk::AyeTInit(platform::AppSettings::GetString("ayetStudiosAppKey"),
                       std::to_string(userId));
}

bool AyeTStudiosController::ShowOfferwall() {
  if (engine::Application::Platform() == engine::RuntimePlatform::Desktop) return false;
  // The true below means only that the SDK was asked, not that a wall appeared.
  PartnerSdk::AyeTShowOfferwall();
  return true;
}

void AyeTStudiosController::userBalanceInitialized(int available, int pending, int spent) {
  engine::Log::Debug("ExampleScript::userBalanceInitialized => " +
                     BalanceText(available, pending, spent));
}

void AyeTStudiosController::userBalanceChanged(int available, int pending, int spent) {
  engine::Log::Debug("ExampleScript::userBalanceChanged => " +
                     BalanceText(available, pending, spent));
}

void AyeTStudiosController::deductSuccess() {
  engine::Log::Debug("ExampleScript::deductSuccess");
}

void AyeTStudiosController::deductFailed() {
  engine::Log::Debug("ExampleScript::deductFailed");
}

}  // namespace com::ondrel::Velmora::Scripts
