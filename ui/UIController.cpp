/*
 * Tracks the current and previous screen and tab in file-level state, so the static methods work
 * without a controller object. A request enters through OpenScreen, which either queues it or
 * passes it to OpenScreenNow; that filters it, updates the state, raises OnGameScreenChanged and
 * logs the screen to analytics. The component itself only turns two outside events, a dialog's
 * call-to-action and a quiz reaching Init, into OpenScreen calls while it is enabled.
 */
#include "ui/UIController.h"

#include <array>
#include <deque>

#include "core/Balancing.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "quiz/QuizController.h"
#include "server/AnalyticsController.h"
#include "ui/FeedbackScreenData.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::UI {

namespace {

struct NavigatorState {
  UIController::GameScreen currentScreen = UIController::GameScreen::None;
  UIController::GameScreenTab currentTab = UIController::GameScreenTab::None;
  UIController::GameScreen previousScreen = UIController::GameScreen::None;
  UIController::GameScreenTab previousTab = UIController::GameScreenTab::None;
};
NavigatorState state;

// Changes asked for while OnGameScreenChanged is being raised, in the order they were asked.
struct PendingChange {
  UIController::GameScreen screen;
  UIController::GameScreenTab tab;
  // Held by value, because the caller's list may be gone by the time the queue is worked off.
  UIController::Params params;
};
bool changing = false;
std::deque<PendingChange> pending;

// Indexed by the numeric value of GameScreen, so the order must follow the enum: Bank is 4 and
// kScreenNames[4] is "Bank". A new screen needs its entry at the same position and a larger array
// size.
constexpr std::array<const char*, 16> kScreenNames = {
    "None",     "HomeScreen",    "EarnCoins", "QuizThemes",
    "Bank",     "Profile",       "QuizTime",  "Energy",
    "Quiz",     "Loading",       "PrivacyPolicy", "GeneralTermsAndConditions",
    "Settings", "Legal",         "ChooseQuizThemes", "IntroBoostBar"};
// Same rule for GameScreenTab: Bank_Vouchers is 4 and sits at index 4.
constexpr std::array<const char*, 6> kTabNames = {"None",      "Profile_Friends", "Profile_Profile",
                                                  "Bank_Bank", "Bank_Vouchers",   "Bank_Upgrades"};

const bool registered = engine::Statics::Register([] {
  state = NavigatorState{};
  changing = false;
  pending.clear();
  UIController::OnGameScreenChanged.Clear();
});

}  // namespace

engine::Event<UIController::GameScreen, UIController::GameScreenTab, const UIController::Params&>
    UIController::OnGameScreenChanged;

void UIController::OpenScreen(GameScreen gameScreen, GameScreenTab gameScreenTab, const Params& parmas) {
  (void)registered;
  // A change asked for by a listener of a change waits until every listener has heard that
  // change, so the screen shown is always the one the navigator reports.
  if (changing) {
    pending.push_back({gameScreen, gameScreenTab, parmas});
    return;
  }
  changing = true;
  OpenScreenNow(gameScreen, gameScreenTab, parmas);
  // The flag stays set while the queue drains, so a change asked for here joins the back and is
  // made in turn. If a listener of HomeScreen asks for Bank and the next one asks for Profile, the
  // order is HomeScreen, Bank, Profile.
  while (!pending.empty()) {
    PendingChange next = std::move(pending.front());
    pending.pop_front();
    OpenScreenNow(next.screen, next.tab, next.params);
  }
  changing = false;
}

void UIController::OpenScreenNow(GameScreen gameScreen, GameScreenTab gameScreenTab, const Params& parmas) {
  // Checked when the change is made, not when it is queued. Without a Balancing instance the
  // screen is let through.
  if (gameScreen == GameScreen::EarnCoins && Balancing::Instance && !Balancing::Instance->IsPaymentEnabled()) return;
  // Screen and tab must both match: Bank with Bank_Bank to Bank with Bank_Vouchers is a real
  // change. A queued duplicate also ends here, because the first one has already set the state.
  if (gameScreen == state.currentScreen && gameScreenTab == state.currentTab) {
    engine::Log::Debug("OpenScreen | already at target screens '" + GameScreenName(state.currentScreen) +
                       "' and tab '" + GameScreenTabName(state.currentTab) + "'");
    return;
  }
  engine::Log::Debug("OpenScreen | '" + GameScreenName(state.currentScreen) + "' -> '" + GameScreenName(gameScreen) +
                     "' | '" + GameScreenTabName(state.currentTab) + "' -> '" + GameScreenTabName(gameScreenTab) + "'");
  // The state moves before the event is raised, so listeners that ask for the current screen get
  // the new one and the previous getters give the one just left.
  SetCurrentGameScreen(gameScreen);
  SetCurrentGameScreenTab(gameScreenTab);
  if (OnGameScreenChanged.HasListeners()) OnGameScreenChanged.Raise(gameScreen, gameScreenTab, parmas);
  // Reached only by changes that were made. The event carries the screen name without the tab, so
  // a tab switch logs the same screen again.
  if (auto* analytics = Scripts::AnalyticsController::Instance) {
    analytics->LogEvent("GameScreen", "GameScreen", GameScreenName(gameScreen));
  }
}

UIController::GameScreen UIController::CurrentGameScreen() { return state.currentScreen; }
UIController::GameScreenTab UIController::CurrentGameScreenTab() { return state.currentTab; }
UIController::GameScreen UIController::PreviousGameScreen() { return state.previousScreen; }
// Overrides the remembered screen only until the next change, which overwrites it; the previous
// tab is left alone.
void UIController::SetPreviousGameScreen(GameScreen screen) { state.previousScreen = screen; }
UIController::GameScreenTab UIController::PreviousGameScreenTab() { return state.previousTab; }

void UIController::SetCurrentGameScreen(GameScreen screen) {
  // The old value must be saved before it is overwritten. A tab-only change passes here too, so
  // going from one Bank tab to another leaves Bank as the previous screen.
  state.previousScreen = state.currentScreen;
  state.currentScreen = screen;
}

void UIController::SetCurrentGameScreenTab(GameScreenTab tab) {
  state.previousTab = state.currentTab;
  state.currentTab = tab;
}

std::string UIController::GameScreenName(GameScreen screen) {
  const int v = static_cast<int>(screen);
  // A value outside the table is given as its number, for example "16", which GameScreenFromName
  // does not turn back into a screen.
  if (v >= 0 && v < static_cast<int>(kScreenNames.size())) return kScreenNames[v];
  return std::to_string(v);
}

std::string UIController::GameScreenTabName(GameScreenTab tab) {
  const int v = static_cast<int>(tab);
  if (v >= 0 && v < static_cast<int>(kTabNames.size())) return kTabNames[v];
  return std::to_string(v);
}

std::optional<UIController::GameScreen> UIController::GameScreenFromName(std::string_view name) {
  // The match is exact, including case, and the index found is the enum value. "None" is a valid
  // name and gives GameScreen::None, while an unknown name gives nullopt.
  for (size_t i = 0; i < kScreenNames.size(); ++i) {
    if (name == kScreenNames[i]) return static_cast<GameScreen>(i);
  }
  return std::nullopt;
}

std::optional<UIController::GameScreenTab> UIController::GameScreenTabFromName(std::string_view name) {
  for (size_t i = 0; i < kTabNames.size(); ++i) {
    if (name == kTabNames[i]) return static_cast<GameScreenTab>(i);
  }
  return std::nullopt;
}

void UIController::OnEnable() {
  subscriptions_ += UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe([](const FeedbackScreenDataPtr& data) {
    // A target of None means the button does not navigate.
    if (data && data->CallToActionButtonTargetScreen != GameScreen::None) {
      OpenScreen(data->CallToActionButtonTargetScreen, data->CallToActionButtonTargetScreenTab, {});
    }
  });
  // A round that has its questions opens the quiz screen.
  subscriptions_ += Quiz::QuizController::OnQuizStateChanged.Subscribe(
      [](Quiz::QuizController::QuizState state, const Quiz::QuizQuestionPtr&) {
        if (state == Quiz::QuizController::QuizState::Init) OpenScreen(GameScreen::Quiz, GameScreenTab::None, {});
      });
}
void UIController::OnDisable() { subscriptions_.Clear(); }

}  // namespace com::ondrel::Velmora::UI
