// The economy's answer receivers against a loopback backend: the request channels that carry
// their answers, the receivers themselves, the dialog registry with the shipped records, the
// analytics gateway and the busy spinner, with what each of them shows recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/GameState.h"
#include "economy/Currency.h"
#include "economy/CurrencyConverterController.h"
#include "economy/EnergyController.h"
#include "economy/PayoutController.h"
#include "engine/GameObject.h"
#include "server/ActivitiesServerCommunicationController.h"
#include "server/AnalyticsController.h"
#include "server/CurrencyServerCommunicationController.h"
#include "server/PayoutServerCommunicationController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "server/UserServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIWaitingSpinner.h"

namespace economy_test {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name

// One analytics event as the fixture's subscriber received it. Name and properties are stored as
// values rather than references, so a test can compare them after the event call has returned.
struct AnalyticsRecord {
  std::string name;
  platform::JsonValue properties;
};

class EconomyBackendTestApp : public backend_test::BackendTestBase {
 protected:
  // A derived fixture must call this before it touches any member below: the base sets up the
  // scene first, and every component pointer is null until the object "Economy" has been filled
  // here.
  void SetUp() override {
    BackendTestBase::SetUp();
    root_ = &SceneRef().CreateGameObject("Economy");
    balancing_ = &AddBalancing(*root_);
    root_->AddComponent<GameState>().UserIdFromServer = 7;
    user_ = &root_->AddComponent<Scripts::Server::UserServerCommunicationController>();
    preOfferwall_ =
        &root_->AddComponent<Scripts::Server::PreOfferwallServerCommunicationController>();
    currencyChannel_ =
        &root_->AddComponent<Scripts::Server::CurrencyServerCommunicationController>();
    payoutChannel_ = &root_->AddComponent<Scripts::Server::PayoutServerCommunicationController>();
    activitiesChannel_ =
        &root_->AddComponent<Scripts::Server::ActivitiesServerCommunicationController>();
    energy_ = &root_->AddComponent<Scripts::EnergyController>();
    converter_ = &root_->AddComponent<Scripts::CurrencyConverterController>();
    payout_ = &root_->AddComponent<Scripts::PayoutController>();
    root_->AddComponent<Scripts::AnalyticsController>();
    feedback_ = &root_->AddComponent<UI::UIFeedbackController>();
    auto& spinner = root_->AddComponent<UI::UIWaitingSpinner>();
    // The background starts inactive, so SpinnerOn() reads false until something switches the
    // object on.
    spinnerBackground_ = &root_->CreateChild("SpinnerBackground");
    spinnerBackground_->SetActive(false);
    spinner.background = spinnerBackground_;

    // Both events belong to their classes, not to the components added above, and the handlers
    // capture this. The subscriptions are therefore kept in a member, so they can end with the
    // fixture.
    subscriptions_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { dialogs_.push_back(data); });
    subscriptions_ += Scripts::AnalyticsController::OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const platform::JsonValue& properties) {
          analytics_.push_back({name, properties});
        });
  }

  // Lists the dialogs in the order they opened, repeats included, so comparing with a vector
  // checks order and count as well as type.
  std::vector<UI::FeedbackScreenType> DialogTypes() const {
    std::vector<UI::FeedbackScreenType> types;
    for (const auto& d : dialogs_) types.push_back(d->Type);
    return types;
  }
  bool SpinnerOn() const { return spinnerBackground_->ActiveSelf(); }
  // Counts over all requests the peer has recorded, not just those since the last call. Only the
  // path is compared, in full and with its "/api" prefix; a PUT and a POST to the same path count
  // together.
  size_t RequestsTo(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : peer_.Requests())
      if (r.path == path) ++n;
    return n;
  }
  // These are shared balances, not members of the fixture. Tests add to them and then expect
  // absolute amounts, which relies on each balance being zero when a test starts.
  static Currency& Coins() { return Currency::GetShared(CurrencyType::Coin); }
  static Currency& Diamonds() { return Currency::GetShared(CurrencyType::Diamond); }
  static Currency& Energy() { return Currency::GetShared(CurrencyType::Energy); }

  engine::GameObject* root_ = nullptr;
  Balancing* balancing_ = nullptr;
  Scripts::Server::UserServerCommunicationController* user_ = nullptr;
  Scripts::Server::PreOfferwallServerCommunicationController* preOfferwall_ = nullptr;
  Scripts::Server::CurrencyServerCommunicationController* currencyChannel_ = nullptr;
  Scripts::Server::PayoutServerCommunicationController* payoutChannel_ = nullptr;
  Scripts::Server::ActivitiesServerCommunicationController* activitiesChannel_ = nullptr;
  Scripts::EnergyController* energy_ = nullptr;
  Scripts::CurrencyConverterController* converter_ = nullptr;
  Scripts::PayoutController* payout_ = nullptr;
  UI::UIFeedbackController* feedback_ = nullptr;
  engine::GameObject* spinnerBackground_ = nullptr;
  // Grows for the whole test; a test that loops over several cases has to clear it between them.
  std::vector<UI::FeedbackScreenDataPtr> dialogs_;
  std::vector<AnalyticsRecord> analytics_;
  // Declared after dialogs_ and analytics_ so that it is destroyed before them, because the
  // handlers write into both vectors.
  engine::Subscriptions subscriptions_;
};

}  // namespace economy_test
