// Account deletion from the settings screen against a loopback backend: the confirmation sends
// DELETE "user" with the spinner up, success leads to the deleted dialog whose button ends the
// app for a fresh start; a deletion that cannot be sent or fails takes the spinner down, says so
// and keeps the account.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/TimeController.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "platform/Reachability.h"
#include "server/UserServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIDialogLayer.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UISettingsManager.h"
#include "ui/UIWaitingSpinner.h"

namespace {

using namespace com::ondrel::Velmora;
using namespace com::ondrel::Velmora::UI;
using Scripts::Server::UserServerCommunicationController;
using FT = FeedbackScreenType;

// The fixture wires the settings manager to a feedback registry, a spinner and a dialog layer, and
// gives the player a registered account. Tests open a dialog through the registry, tap its button
// and then read the outcome from the visible dialog, the spinner background and the requests the
// peer recorded.
class SettingsManagerTest : public backend_test::BackendTestBase {
 protected:
  void SetUp() override {
    BackendTestBase::SetUp();
    auto& root = SceneRef().CreateGameObject("Services");
    AddBalancing(root);
    root.AddComponent<SpriteAtlasController>();
    state_ = &root.AddComponent<GameState>();
    root.AddComponent<UserServerCommunicationController>();
    registry_ = &root.AddComponent<UIFeedbackController>();
    auto& spinner = root.AddComponent<UIWaitingSpinner>();
    // The background starts hidden, so its active flag serves as the spinner's state in the tests.
    spinnerBackground_ = &root.CreateChild("SpinnerBackground");
    spinnerBackground_->SetActive(false);
    spinner.background = spinnerBackground_;
    root.AddComponent<UISettingsManager>();
    auto& canvas = SceneRef().CreateGameObject("Canvas");
    layer_ = UIDialogLayer::Build(canvas);
    // These values and the registered flag form the account that a failed deletion must leave
    // untouched.
    state_->UserIdFromServer = 10;
    state_->Password = "password-0123456789";
    UserServerCommunicationController::SetIsRegisteredOnServer(true);
    Eng().StepFrames(1);
  }

  // Returns the first view whose content panel is active, or null when none is. A dialog left open
  // can therefore hide a newer one from the tests.
  UIFeedbackScreen* ShownDialog() const {
    for (auto* v : layer_.views)
      if (v->contentPanel->ActiveSelf()) return v;
    return nullptr;
  }
  FT ShownType() const { return ShownDialog() ? ShownDialog()->currentFeedbackScreenData->Type : FT::None; }
  // Needs a visible dialog, as the result is used without a null check.
  void ConfirmShownDialog() { ShownDialog()->buttonImage->GetComponent<engine::Button>()->Tap(); }

  // Each comparison adds 1 or 0. The peer's list keeps growing during a test, so repeated cases
  // have to compare differences.
  size_t DeletesSent() const {
    size_t n = 0;
    for (const auto& r : peer_.Requests()) n += r.method == "DELETE" && r.path == "/api/user";
    return n;
  }

  GameState* state_ = nullptr;
  UIFeedbackController* registry_ = nullptr;
  engine::GameObject* spinnerBackground_ = nullptr;
  UIDialogLayer::Built layer_;
};

TEST_F(SettingsManagerTest, ConfirmedDeletionSendsTheDeleteWithTheSpinnerAndEndsForAFreshStart) {
  peer_.Answer("DELETE", "/api/user", 200, R"({"status": 1})");
  registry_->OpenFeedbackScreen(FT::PermanentlyDeleteUserAccount);
  ConfirmShownDialog();
  // Checked before Settle, while the answer is still outstanding; afterwards the spinner must be
  // down again.
  EXPECT_TRUE(spinnerBackground_->ActiveSelf());
  Settle();
  EXPECT_EQ(DeletesSent(), 1u);
  EXPECT_FALSE(spinnerBackground_->ActiveSelf());
  // Stops the test here if the wrong dialog is up, since the next confirmation would otherwise tap
  // another button.
  ASSERT_EQ(ShownType(), FT::UserAccountDeletedSuccessfully);
  EXPECT_FALSE(engine::Application::QuitRequested());
  ConfirmShownDialog();
  EXPECT_TRUE(engine::Application::QuitRequested());
  EXPECT_TRUE(engine::Application::FreshStartRequested());
}

// Without a network the prepared 200 answer is never asked for, so the count grows by 0 and the
// failure comes from the reachability check alone. The 500 and 403 answers each follow exactly one
// request, which also shows that a failure is not retried.
TEST_F(SettingsManagerTest, DeletionThatCannotBeSentOrFailsSaysSoAndKeepsTheAccount) {
  struct Case {
    const char* name;
    bool network;
    int code;
    size_t deletesSent;
  };
  const Case cases[] = {{"no network", false, 200, 0}, {"server error", true, 500, 1}, {"forbidden", true, 403, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = DeletesSent();
    // The forced state carries over from one case to the next, so each case sets it explicitly.
    platform::Reachability::Force(c.network ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                                            : platform::NetworkReachability::NotReachable);
    peer_.Answer("DELETE", "/api/user", c.code, "{}");
    registry_->OpenFeedbackScreen(FT::PermanentlyDeleteUserAccount);
    ConfirmShownDialog();
    Settle();
    EXPECT_EQ(DeletesSent() - before, c.deletesSent);
    EXPECT_FALSE(spinnerBackground_->ActiveSelf());
    EXPECT_EQ(ShownType(), FT::ServerError);
    EXPECT_EQ(UserServerCommunicationController::AccountDeletionDateTimeUtc(), TimeController::NullDateTime);
    EXPECT_EQ(state_->UserIdFromServer, 10);
    EXPECT_TRUE(UserServerCommunicationController::IsRegisteredOnServer());
    EXPECT_FALSE(engine::Application::QuitRequested());
    // Closing the error dialog keeps ShownDialog from finding it in the next case in place of the
    // new confirmation.
    ShownDialog()->OnClose();
  }
}

}  // namespace
