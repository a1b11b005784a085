// The settings screen's rows and switches: a switch reports its state once its animation has
// finished and its row applies exactly that state (push choice, energy saving, sound); link rows
// open only web and mail addresses; the loaders show the stored state without an event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "core/Balancing.h"
#include "core/BoolVariable.h"
#include "core/GameState.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/UiBuilder.h"
#include "platform/Device.h"
#include "platform/PlayerPrefs.h"
#include "server/OneSignalController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"
#include "ui/SafeUrlOpener.h"
#include "ui/UIAudioToggle.h"
#include "ui/UILoadEnergySaveModeToggle.h"
#include "ui/UILoadNotificationToggle.h"
#include "ui/UISettingsButton.h"
#include "ui/UIToggle.h"

namespace {

using namespace com::ondrel::Velmora;
using namespace com::ondrel::Velmora::UI;
using Action = UISettingsButton::Action;
using ScriptableObjects::Variables::BoolVariable;

// The fixture provides the services that the rows act on and records each switch report as text,
// such as "None:on". AddSwitch builds a row and its switch for one action. Tests then tap the
// button and advance the time past the animation before they look at the stored setting.
class SettingsPanelTest : public testing_support::EngineTest {
 protected:
  SettingsPanelTest() {
    engine::Application::SetPersistentDataPath(temp_.Path().string());
    // A fixed frame of 0.05 seconds makes the animation steps repeatable: advancing 0.25 seconds
    // is five frames.
    Eng().SetFrameSeconds(0.05);
    auto& services = SceneRef().CreateGameObject("Services");
    balancing_ = &services.AddComponent<Balancing>();
    push_ = &services.AddComponent<Scripts::OneSignalController>();
    audio_ = &services.AddComponent<com::ondrel::Scripts::Audio::AudioController>();
    states_ = UIToggle::OnToggleStateChanged.Subscribe(
        [this](bool on, Action action) { events_.push_back(UISettingsButton::ActionName(action) + (on ? ":on" : ":off")); });
    Eng().StepFrames(1);
  }

  // A row with its switch, as the settings screen has them.
  UIToggle& AddSwitch(Action action) {
    // The row goes under the Services object, which is looked up by name, so the constructor must
    // have created it first.
    auto& row = engine::UiBuilder::Panel(*SceneRef().Find("Services"), UISettingsButton::ActionName(action));
    auto& setting = row.AddComponent<UISettingsButton>();
    setting.buttonAction = action;
    // The row gets a pointer to the fixture's variable, so tests can change or read the stored
    // value directly.
    setting.isEnergySaveMode = &energySave_;
    auto& button = engine::UiBuilder::AddButton(row, "Switch");
    auto& toggle = button.GetGameObject().AddComponent<UIToggle>();
    toggle.toggleAction = action;
    toggle.backgroundImage = button.GetComponent<engine::Image>();
    toggle.knobImageTransform = engine::UiBuilder::Panel(button.GetGameObject(), "Knob").GetComponent<engine::RectTransform>();
    toggle.onColor = {0, 1, 0, 1};
    toggle.offColor = {1, 0, 0, 1};
    // The action, images and colours are all assigned before this first frame, so the switch
    // starts with them in place.
    Eng().StepFrames(1);
    return toggle;
  }

  static engine::Button& ButtonOf(UIToggle& toggle) { return *toggle.GetComponent<engine::Button>(); }
  float KnobX(UIToggle& t) const { return t.knobImageTransform->LocalPosition().x; }

  testing_support::TempFolder temp_;
  BoolVariable energySave_{"IsEnergySaveModeTest"};
  Balancing* balancing_ = nullptr;
  Scripts::OneSignalController* push_ = nullptr;
  com::ondrel::Scripts::Audio::AudioController* audio_ = nullptr;
  engine::Subscription states_;
  std::vector<std::string> events_;
};

// A tap changes IsEnabled at once, but the report waits for the animation. At 0.25 seconds it is
// still running and the second tap is dropped; at 0.25 + 0.3 = 0.55 seconds it is over and exactly
// one report has arrived.
TEST_F(SettingsPanelTest, SwitchAnimatesIgnoresTapsMeanwhileAndReportsOnlyAtTheEnd) {
  auto& toggle = AddSwitch(Action::None);
  ButtonOf(toggle).Tap();
  EXPECT_TRUE(toggle.IsEnabled());
  EXPECT_TRUE(toggle.IsAnimated());
  Eng().Advance(0.25);
  ButtonOf(toggle).Tap();  // ignored while animating
  EXPECT_TRUE(toggle.IsEnabled());
  EXPECT_TRUE(events_.empty());
  Eng().Advance(0.3);
  EXPECT_FALSE(toggle.IsAnimated());
  EXPECT_EQ(events_, std::vector<std::string>{"None:on"});
  // The knob rests at -50 when on and at -150 when off.
  EXPECT_FLOAT_EQ(KnobX(toggle), -50);
  EXPECT_EQ(toggle.backgroundImage->color, toggle.onColor);

  // Showing a stored state moves at once and tells no one; the same value does nothing.
  toggle.SetToggleInitState(false);
  EXPECT_FLOAT_EQ(KnobX(toggle), -150);
  EXPECT_EQ(toggle.backgroundImage->color, toggle.offColor);
  toggle.SetIsEnabled(false);
  // This wait is longer than the animation needed above, so a late report from either call would
  // show up in the count.
  Eng().Advance(0.6);
  EXPECT_EQ(events_.size(), 1u);
}

TEST_F(SettingsPanelTest, EachSwitchAppliesTheStateItReportsNotAFlipOfTheStoredValue) {
  struct Case {
    Action action;
    // Takes true for a setting that is on. For sound this is inverted, because the stored flag
    // means muted.
    std::function<void(bool)> storeDiverged;  // the stored setting disagrees with the switch
    // Reads the setting back where it takes effect. The sound case needs both the player's flag
    // and the audio service to agree.
    std::function<bool()> applied;
  };
  const std::vector<Case> cases = {
      {Action::TogglePushNotifications, [](bool v) { Scripts::OneSignalController::SetIsNotificationEnabled(v); },
       [] { return Scripts::OneSignalController::IsNotificationEnabled(); }},
      {Action::EnergySavingMode, [this](bool v) { energySave_.Value = v; }, [this] { return energySave_.Value; }},
      {Action::ToggleAudio, [](bool v) { GameState::IsSoundMutedByUser = !v; },
       [this] { return !GameState::IsSoundMutedByUser && !audio_->IsMuted(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UISettingsButton::ActionName(c.action));
    auto& toggle = AddSwitch(c.action);
    // The switch shows off while the stored setting is already on: turning the switch on must
    // leave it on, not flip it off.
    c.storeDiverged(true);
    // The three taps report on, off and on. A row that flipped the stored value would turn the
    // first report into off, because the setting is already on, and would stay inverted through
    // all three.
    ButtonOf(toggle).Tap();
    Eng().Advance(0.6);
    EXPECT_TRUE(c.applied());
    ButtonOf(toggle).Tap();
    Eng().Advance(0.6);
    EXPECT_FALSE(c.applied());
    ButtonOf(toggle).Tap();
    Eng().Advance(0.6);
    EXPECT_TRUE(c.applied());
  }
}

TEST_F(SettingsPanelTest, SoundSwitchMutesTheAudioServiceAsThePlayersChoice) {
  auto& toggle = AddSwitch(Action::ToggleAudio);
  // Puts the switch to on without a report, so the tap that follows is the one that turns the
  // sound off.
  toggle.SetToggleInitState(true);
  ButtonOf(toggle).Tap();
  Eng().Advance(0.6);
  EXPECT_TRUE(audio_->IsMuted());
  EXPECT_TRUE(GameState::IsSoundMutedByUser);
  // A mute of the player's is not lifted by anyone but the player.
  audio_->SetMuteState(false, false);
  // The attempt to unmute just before did not come from the player, so the player's own mute still
  // holds. Only the switch tap below lifts it.
  EXPECT_TRUE(audio_->IsMuted());
  ButtonOf(toggle).Tap();
  Eng().Advance(0.6);
  EXPECT_FALSE(audio_->IsMuted());
  EXPECT_FALSE(GameState::IsSoundMutedByUser);
}

// The switches are built first and start off, and the settings are turned on afterwards. A switch
// that reads on at the end must therefore have got its state from its loader.
TEST_F(SettingsPanelTest, LoadersShowTheStoredStateWithoutAnEvent) {
  auto& push = AddSwitch(Action::TogglePushNotifications);
  auto& sound = AddSwitch(Action::ToggleAudio);
  auto& saving = AddSwitch(Action::EnergySavingMode);
  Scripts::OneSignalController::SetIsNotificationEnabled(true);
  GameState::IsSoundMutedByUser = false;
  energySave_.Value = true;
  // The objects sleep while the loaders are attached, because a loader needs its switch, and the
  // energy loader also its variable, by the time it wakes.
  push.GetGameObject().SetActive(false);
  sound.GetGameObject().SetActive(false);
  saving.GetGameObject().SetActive(false);
  push.GetGameObject().AddComponent<UILoadNotificationToggle>().uiToggle = &push;
  sound.GetGameObject().AddComponent<UIAudioToggle>().uiToggle = &sound;
  auto& loader = saving.GetGameObject().AddComponent<UILoadEnergySaveModeToggle>();
  loader.uiToggle = &saving;
  loader.isEnergySaveMode = &energySave_;
  push.GetGameObject().SetActive(true);
  sound.GetGameObject().SetActive(true);
  saving.GetGameObject().SetActive(true);
  // Read straight after activation, with no frame in between: the loaders set the state while
  // waking.
  EXPECT_TRUE(push.IsEnabled());
  EXPECT_TRUE(sound.IsEnabled());
  EXPECT_TRUE(saving.IsEnabled());
  // Long enough for a full animation, so a report that was only delayed would also be caught.
  Eng().Advance(0.6);
  EXPECT_TRUE(events_.empty());
  // SetOff writes through the pointer to the shared variable, not just to the switch.
  loader.SetOff();
  EXPECT_FALSE(energySave_.Value);
}

// Each action picks its own address from the balancing values, and the opener then decides by
// scheme. The upper-case "HTTP" address passes and is opened with its spelling unchanged, while
// the javascript and file addresses leave the list of opened addresses as it was.
TEST_F(SettingsPanelTest, LinkRowsOpenTheirTuningAddressOnlyWhenItIsAWebOrMailAddress) {
  balancing_->SupportUrl = "mailto:help@example.com";
  balancing_->PrivacyUrl = "https://example.com/privacy";
  balancing_->TermsAndConditionsUrl = "javascript:alert(1)";
  balancing_->LegalNoticeUrl = "HTTP://example.com/imprint";
  balancing_->ReportProblemUrl = "file:///etc/passwd";
  struct Case {
    Action action;
    std::string opened;  // empty: nothing opens
  };
  const Case cases[] = {{Action::OpenSupport, "mailto:help@example.com"},
                        {Action::OpenPrivacyPolicy, "https://example.com/privacy"},
                        {Action::OpenGeneralTermsAndConditions, ""},
                        {Action::OpenLegalNotice, "HTTP://example.com/imprint"},
                        {Action::OpenReportProblem, ""}};
  auto& row = SceneRef().CreateGameObject("Row");
  auto& setting = row.AddComponent<UISettingsButton>();
  for (const Case& c : cases) {
    const size_t before = platform::Device::OpenedUrls().size();
    // One row serves all cases, since the action is read when the row is selected and not when it
    // is created.
    setting.buttonAction = c.action;
    setting.ActionButtonSelected();
    if (c.opened.empty()) {
      EXPECT_EQ(platform::Device::OpenedUrls().size(), before) << UISettingsButton::ActionName(c.action);
    } else {
      // Guards the call to back() below, which needs an entry to read.
      ASSERT_EQ(platform::Device::OpenedUrls().size(), before + 1) << UISettingsButton::ActionName(c.action);
      EXPECT_EQ(platform::Device::OpenedUrls().back(), c.opened);
    }
  }
  EXPECT_TRUE(engine::Log::Contains("SafeUrlOpener | Not opening 'javascript:alert(1)': only http, https and mailto addresses are opened"));
  // The switch rows act on their switch, not on a tap of the row.
  setting.buttonAction = Action::ToggleAudio;
  // A switch action has no branch of its own here, so selecting the row ends in the log line that
  // names the action.
  setting.ActionButtonSelected();
  EXPECT_TRUE(engine::Log::Contains("UISettingsButton-Action 'ToggleAudio' not implemented!"));
}

}  // namespace
