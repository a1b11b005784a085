/*
 * Drives the feedback dialogs through a registry that turns a type into a record and announces it
 * on a static event. The views, the dim background and the celebration follow that event, and a
 * view reports its outcome, call to action or close, on static events of its own, which clear the
 * registry's current type. The fixture writes outcomes down as strings such as
 * "cta:NotEnoughEnergy". Views change within the call, but the dim layer appears a frame later, so
 * tests that look for it step a frame first.
 */
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/GraphicRaycaster.h"
#include "tests/ui/DialogTestSupport.h"
#include "ui/UIFeedbackScreenBackground.h"
#include "ui/UIFeedbackScreenCallButton.h"
#include "ui/UIFeedbackScreenCelebration.h"

namespace {

using namespace dialog_support;
using FT = FeedbackScreenType;

// Both helpers read the content object's own active flag, so they tell whether the layer was
// switched on, whatever the state of its parents.
class UIFeedbackControllerTest : public DialogTest {
 protected:
  bool BackgroundShown() const { return layer_.background->content->ActiveSelf(); }
  bool CelebrationShown() const { return layer_.celebration->content->ActiveSelf(); }
};

TEST_F(UIFeedbackControllerTest, OpenByTypeShowsTheRecordInTheViewOfItsLayoutOnly) {
  registry_->OpenFeedbackScreen(FT::NotEnoughEnergy);
  auto shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->feedbackScreenLayout, FeedbackScreenLayout::ImageDesc);
  // This compares pointers, so the view must hold the registry's own record and not an equal copy.
  EXPECT_EQ(shown[0]->currentFeedbackScreenData,
            registry_->GetFeedbackScreenData(FT::NotEnoughEnergy));
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::NotEnoughEnergy);
  EXPECT_TRUE(registry_->IsAnyFeedbackPanelOpen());
  // Every view stores the record it heard of, shown or not.
  EXPECT_EQ(View(FeedbackScreenLayout::TextOnly)->currentFeedbackScreenData->Type,
            FT::NotEnoughEnergy);
}

// The scene wakes every component before it enables any, so a dialog opened while waking (the
// offline dialog) reaches the views only when they are enabled.
TEST_F(UIFeedbackControllerTest, ViewsEnabledAfterTheOpenShowTheOpenDialog) {
  // Switched off, the views and the dim layer miss the open event, which is raised once and not
  // repeated for them.
  for (auto* v : layer_.views) v->SetEnabled(false);
  layer_.background->SetEnabled(false);
  registry_->OpenFeedbackScreen(FT::NotEnoughEnergy);
  EXPECT_TRUE(Shown().empty());
  // Enabling must be enough to show the dialog: nothing opens it a second time, so a view has to
  // ask for the open record when it is enabled.
  for (auto* v : layer_.views) v->SetEnabled(true);
  layer_.background->SetEnabled(true);
  // The dim layer needs this frame even when it learns of the dialog by being enabled.
  Eng().StepFrames(1);
  auto shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->feedbackScreenLayout, FeedbackScreenLayout::ImageDesc);
  EXPECT_TRUE(BackgroundShown());
}

TEST_F(UIFeedbackControllerTest, OpenByRecordTakesARecordFromOutsideTheRegistry) {
  // The record is built by hand, so its own Layout picks the view and its own Type becomes the
  // current one, with no lookup by type.
  auto own = std::make_shared<FeedbackScreenData>();
  own->Type = FT::CancelQuiz;
  own->Layout = FeedbackScreenLayout::TextOnly;
  own->FirstDescriptionKey = "Really stop?";
  registry_->OpenFeedbackScreen(own);
  auto* v = View(FeedbackScreenLayout::TextOnly);
  EXPECT_TRUE(v->contentPanel->ActiveSelf());
  // The view keeps the very record it was given, although the registry may know another one for
  // CancelQuiz.
  EXPECT_EQ(v->currentFeedbackScreenData, own);
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::CancelQuiz);
}

TEST_F(UIFeedbackControllerTest, TypeWithoutRecordOpensNothing) {
  int opened = 0;
  auto s = UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
      [&](const FeedbackScreenDataPtr&) { ++opened; });
  // The value 22 is cast to a type that has no record. Opening it must end before the event is
  // raised, since listeners such as the views read the record they are handed.
  registry_->OpenFeedbackScreen(static_cast<FT>(22));
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(registry_->GetFeedbackScreenData(static_cast<FT>(22)), nullptr);
  EXPECT_EQ(registry_->GetFeedbackScreenObject(static_cast<FT>(22)), nullptr);
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::None);
}

// Being replaced is no outcome: neither a call to action nor a close is reported, so listeners
// that act on outcomes do nothing for the first two dialogs. The second open moves to another
// view, the third back to the view used first, which must by then carry the new record.
TEST_F(UIFeedbackControllerTest, NewDialogReplacesTheVisibleOneWithoutAnOutcome) {
  registry_->OpenFeedbackScreen(FT::CategoryCooldown);
  registry_->OpenFeedbackScreen(FT::NotEnoughEnergy);  // another layout
  registry_->OpenFeedbackScreen(FT::StartQuiz);        // same layout as the cooldown
  EXPECT_TRUE(outcomes_.empty());
  // The assertion stops the test here when nothing is shown, because the next line indexes the
  // list.
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0]->currentFeedbackScreenData->Type, FT::StartQuiz);
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::StartQuiz);
}

TEST_F(UIFeedbackControllerTest, CallToActionHidesThenReportsTheRecordAndClearsTheCurrentType) {
  registry_->OpenFeedbackScreen(FT::NotEnoughEnergy);
  auto* v = Shown().at(0);
  // Starts as false, so the test fails both when the event never arrives and when it arrives while
  // the panel is still up.
  bool hiddenWhenReported = false;
  // The listener samples the panel during the raise itself; a check after the tap could not tell
  // whether hiding came before or after the report.
  auto s = UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [&](const FeedbackScreenDataPtr&) { hiddenWhenReported = !v->contentPanel->ActiveSelf(); });
  EXPECT_TRUE(CallToAction(v)->Tap());
  EXPECT_TRUE(hiddenWhenReported);
  EXPECT_EQ(outcomes_, std::vector<std::string>{"cta:NotEnoughEnergy"});
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::None);
  EXPECT_FALSE(registry_->IsAnyFeedbackPanelOpen());
}

// Two different buttons lead to the same outcome, the dialog's own close button and the one behind
// the dialog.
TEST_F(UIFeedbackControllerTest, CloseButtonAndTapOutsideReportTheType) {
  registry_->OpenFeedbackScreen(FT::NotEnoughEnergy);
  CloseButton(Shown().at(0))->Tap();
  // The first close emptied the list of shown views, so the dialog has to be opened again before
  // the second tap.
  registry_->OpenFeedbackScreen(FT::NotEnoughEnergy);
  Shown().at(0)->backgroundCloseButton->Tap();
  EXPECT_EQ(outcomes_,
            (std::vector<std::string>{"close:NotEnoughEnergy", "close:NotEnoughEnergy"}));
  EXPECT_TRUE(Shown().empty());
}

// The record of this type offers no close button, and the button behind the dialog follows suit:
// its tap is refused and reports nothing, so the player cannot dismiss the dialog that way.
TEST_F(UIFeedbackControllerTest, DialogWithoutCloseButtonIgnoresTapsOutside) {
  registry_->OpenFeedbackScreen(FT::InternetConnectionLost);
  auto* v = Shown().at(0);
  EXPECT_FALSE(v->closeButton->ActiveSelf());
  EXPECT_FALSE(v->backgroundCloseButton->Tap());
  EXPECT_TRUE(outcomes_.empty());
}

TEST_F(UIFeedbackControllerTest, RemoteCloseClosesOnlyTheShownDialogOfThatType) {
  registry_->OpenFeedbackScreen(FT::InternetConnectionLost);
  // Brings the dim layer up first; without this frame the check after the mismatched close would
  // fail for want of a layer, not because the close removed it.
  Eng().StepFrames(1);
  registry_->CloseFeedbackScreenRemotely(FT::ServerError);
  EXPECT_TRUE(outcomes_.empty());
  EXPECT_TRUE(BackgroundShown());  // a remote close that closes nothing leaves the dim layer
  registry_->CloseFeedbackScreenRemotely(FT::InternetConnectionLost);
  EXPECT_EQ(outcomes_, std::vector<std::string>{"close:InternetConnectionLost"});
  EXPECT_FALSE(BackgroundShown());
  // With the dialog already gone a repeated remote close finds no shown view of that type, so the
  // outcome count stays at one.
  registry_->CloseFeedbackScreenRemotely(FT::InternetConnectionLost);
  EXPECT_EQ(outcomes_.size(), 1u);
}

TEST_F(UIFeedbackControllerTest, BackgroundShowsAtTheEndOfTheOpeningFrame) {
  registry_->OpenFeedbackScreen(FT::NotEnoughEnergy);
  // Opening merely schedules the layer, so it is still off within the same call.
  EXPECT_FALSE(BackgroundShown());
  Eng().StepFrames(1);
  EXPECT_TRUE(BackgroundShown());
  CallToAction(Shown().at(0))->Tap();
  // Hiding has no such delay: the outcome switches the layer off before another frame runs.
  EXPECT_FALSE(BackgroundShown());
}

TEST_F(UIFeedbackControllerTest, OutcomeInTheOpeningFrameCancelsThePendingBackground) {
  registry_->OpenFeedbackScreen(FT::NotEnoughEnergy);
  CloseButton(Shown().at(0))->Tap();
  // One frame would be enough for a pending layer to appear; the second also catches one that
  // comes late.
  Eng().StepFrames(2);
  EXPECT_FALSE(BackgroundShown());
}

TEST_F(UIFeedbackControllerTest, CelebrationFollowsEachOpenedRecord) {
  registry_->OpenFeedbackScreen(FT::EnergyRefilled);  // celebrates
  Eng().StepFrames(1);
  EXPECT_TRUE(CelebrationShown());
  registry_->OpenFeedbackScreen(FT::NotEnoughEnergy);  // does not
  // The new record switches the celebration off at once, without waiting for a frame.
  EXPECT_FALSE(CelebrationShown());
  Eng().StepFrames(1);
  // Checked again after the frame, so that a celebration scheduled by the first dialog cannot
  // return over the second, while the dim layer must still be there.
  EXPECT_FALSE(CelebrationShown());
  EXPECT_TRUE(BackgroundShown());
}

TEST_F(UIFeedbackControllerTest, ListenerMayOpenTheNextDialogFromInsideAnOutcome) {
  auto next =
      UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe([&](const FeedbackScreenDataPtr& d) {
        // The type check keeps the listener from reopening StartQuiz when StartQuiz itself reports
        // a call to action.
        if (d->Type == FT::NotEnoughEnergy) registry_->OpenFeedbackScreen(FT::StartQuiz);
      });
  registry_->OpenFeedbackScreen(FT::NotEnoughEnergy);
  Eng().StepFrames(1);
  // The tap raises the outcome and the listener asks for StartQuiz while that raise is still
  // running, yet by the time the tap returns the new dialog is the one shown.
  CallToAction(Shown().at(0))->Tap();
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0]->currentFeedbackScreenData->Type, FT::StartQuiz);
  // The new dialog opened once the outcome was heard, so the registry names it.
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::StartQuiz);
  Eng().StepFrames(1);
  EXPECT_TRUE(BackgroundShown());
}

// An outcome raised on the event itself, not by a view, does not wait for its listeners, so one
// that hears it before the registry and the dim layer may open the next dialog at once. The
// outcome belongs to the dialog that was replaced: the registry keeps naming the new dialog and
// the layer stays for it, until the new dialog has its own outcome.
TEST_F(UIFeedbackControllerTest, OutcomeOfAReplacedDialogLeavesTheNewDialogCurrentAndDimmed) {
  // Both outcome events carry the same rule but different arguments, a record and a bare type, so
  // each is run in turn.
  for (const bool callToAction : {true, false}) {
    SCOPED_TRACE(callToAction ? "call-to-action" : "close");
    engine::Subscription opener =
        callToAction ? UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
                           [&](const FeedbackScreenDataPtr& d) {
                             if (d->Type == FT::NotEnoughEnergy)
                               registry_->OpenFeedbackScreen(FT::StartQuiz);
                           })
                     : UIFeedbackScreen::OnFeedbackScreenClosed.Subscribe([&](FT t) {
                         if (t == FT::NotEnoughEnergy) registry_->OpenFeedbackScreen(FT::StartQuiz);
                       });
    // Enabled again, the registry and the layer hear outcomes after the opener.
    registry_->SetEnabled(false);
    registry_->SetEnabled(true);
    layer_.background->SetEnabled(false);
    layer_.background->SetEnabled(true);
    registry_->OpenFeedbackScreen(FT::NotEnoughEnergy);
    Eng().StepFrames(1);
    // The layer has to be up before the outcome, or the later check could pass through a fresh
    // show instead of the layer having stayed.
    ASSERT_TRUE(BackgroundShown());

    // Raising the event directly skips the view, so the view of NotEnoughEnergy does not hide
    // itself first; the nested open has to replace it.
    if (callToAction)
      UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
          registry_->GetFeedbackScreenData(FT::NotEnoughEnergy));
    else
      UIFeedbackScreen::OnFeedbackScreenClosed.Raise(FT::NotEnoughEnergy);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->currentFeedbackScreenData->Type, FT::StartQuiz);
    EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::StartQuiz);
    EXPECT_TRUE(registry_->IsAnyFeedbackPanelOpen());
    // Gives a wrongly scheduled hide or a cancelled show the frame it needs to become visible.
    Eng().StepFrames(1);
    EXPECT_TRUE(BackgroundShown());

    opener.Reset();
    // Now the outcome matches the current dialog, so type and layer are both cleared. This also
    // leaves no dialog open for the second round of the loop.
    Shown()[0]->OnClose();
    EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::None);
    Eng().StepFrames(1);
    EXPECT_FALSE(BackgroundShown());
  }
}

TEST_F(UIFeedbackControllerTest, DialogAskedForInsideADialogEventOpensAfterEveryListenerHeardIt) {
  std::vector<std::string> heard;
  // The opener listens first; the later listener must not see the next dialog yet.
  auto opener =
      UIFeedbackController::OnFeedbackScreenOpened.Subscribe([&](const FeedbackScreenDataPtr& d) {
        // The entry is written before the nested request, so the list shows the order in which
        // events were heard.
        heard.push_back("opened:" + FeedbackScreenTypeName(d->Type));
        if (d->Type == FT::NotEnoughEnergy) registry_->OpenFeedbackScreen(FT::StartQuiz);
      });
  auto later = UIFeedbackScreen::OnFeedbackScreenClosed.Subscribe([&](FT t) {
    // Records what the registry names at the moment the close is heard, which tells whether the
    // next dialog had already taken over.
    heard.push_back("closed:" + FeedbackScreenTypeName(t) +
                    " current=" + FeedbackScreenTypeName(registry_->CurrentFeedbackScreenType()));
    if (t == FT::StartQuiz) registry_->OpenFeedbackScreen(FT::NotEnoughCoins);
  });
  registry_->OpenFeedbackScreen(FT::NotEnoughEnergy);
  // There is no "closed" entry between the two, since replacing a dialog raises no outcome.
  EXPECT_EQ(heard, (std::vector<std::string>{"opened:NotEnoughEnergy", "opened:StartQuiz"}));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0]->currentFeedbackScreenData->Type, FT::StartQuiz);
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::StartQuiz);

  Shown()[0]->OnClose();
  // None proves two things: the registry had already dropped StartQuiz, and NotEnoughCoins,
  // requested in the same listener, had not opened yet.
  EXPECT_EQ(heard.at(2), "closed:StartQuiz current=None");
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0]->currentFeedbackScreenData->Type, FT::NotEnoughCoins);
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::NotEnoughCoins);
}

TEST_F(UIFeedbackControllerTest, OpenersEditTheSharedRecordForTheRestOfTheRun) {
  auto data = registry_->GetFeedbackScreenData(FT::NotEnoughCoins);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->CallToActionButtonTargetScreen, UIController::GameScreen::EarnCoins);
  // The edit goes through the shared pointer into the registry's record, and the second lookup
  // reads it back. An opener that changes a field therefore has to set it each time it depends on
  // it.
  data->CallToActionButtonTargetScreen = UIController::GameScreen::None;
  EXPECT_EQ(registry_->GetFeedbackScreenData(FT::NotEnoughCoins)->CallToActionButtonTargetScreen,
            UIController::GameScreen::None);
}

// An open dialog is modal: a button of a screen below it takes no tap until the dialog closes,
// while the dialog's own buttons do.
TEST_F(UIFeedbackControllerTest, OpenDialogKeepsTapsFromTheScreenBelow) {
  auto& screen = SceneRef().CreateGameObject("Screen");
  screen.AddComponent<engine::Canvas>().sortingOrder = 0;
  screen.AddComponent<engine::GraphicRaycaster>();
  auto& below = screen.CreateChild("Below").AddComponent<engine::Button>();
  int taps = 0;
  auto sub = below.onClick.Subscribe([&] { ++taps; });
  // A tap before the dialog opens shows that the button works and brings the count to 1, so a
  // later refusal is the dialog's doing.
  EXPECT_TRUE(below.Tap());

  registry_->OpenFeedbackScreen(FT::NotEnoughEnergy);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_FALSE(below.IsTappable());
  EXPECT_FALSE(below.Tap());
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(CloseButton(Shown().at(0))->Tap());

  EXPECT_TRUE(Shown().empty());
  // The button takes taps again as soon as the dialog closes, with no frame in between, which
  // makes the count 2.
  EXPECT_TRUE(below.Tap());
  EXPECT_EQ(taps, 2);
}

TEST_F(UIFeedbackControllerTest, CallButtonOpensItsAuthoredType) {
  auto& o = SceneRef().CreateGameObject("Call");
  // The object stays inactive until its type is set, so the component does not wake with an unset
  // type.
  o.SetActive(false);
  auto& b = o.AddComponent<engine::Button>();
  o.AddComponent<UIFeedbackScreenCallButton>().feedbackScreenType = FT::TutorialWelcome;
  o.SetActive(true);
  b.Tap();
  EXPECT_EQ(registry_->CurrentFeedbackScreenType(), FT::TutorialWelcome);
}

}  // namespace
