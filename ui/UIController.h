// The screen navigator: which screen (and tab) is shown now and which was shown before it.
// Every screen change of the app goes through OpenScreen, which broadcasts OnGameScreenChanged;
// screens, the navigation bar and every screen-dependent widget react to that event.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace com::ondrel::Velmora::UI {

class UIController : public engine::Component {
 public:
  enum class GameScreen : int {
    None = 0,
    HomeScreen = 1,
    EarnCoins = 2,
    QuizThemes = 3,
    Bank = 4,
    Profile = 5,
    QuizTime = 6,
    Energy = 7,
    Quiz = 8,
    Loading = 9,
    PrivacyPolicy = 10,
    GeneralTermsAndConditions = 11,
    Settings = 12,
    Legal = 13,
    ChooseQuizThemes = 14,
    IntroBoostBar = 15,
  };

  enum class GameScreenTab : int {
    None = 0,
    Profile_Friends = 1,
    Profile_Profile = 2,
    Bank_Bank = 3,
    Bank_Vouchers = 4,
    Bank_Upgrades = 5,
  };

  // Extra values handed along with a change; every caller leaves the list empty.
  using Params = std::vector<std::any>;

  // The only way to change screens. EarnCoins is refused while payments are off; a repeat of
  // the current target only logs. Called from inside a change's listeners, the new change is
  // made once every listener has heard the running one.
  static void OpenScreen(GameScreen gameScreen, GameScreenTab gameScreenTab = GameScreenTab::None,
                         const Params& parmas = {});

  static GameScreen CurrentGameScreen();
  static GameScreenTab CurrentGameScreenTab();
  static GameScreen PreviousGameScreen();
  static void SetPreviousGameScreen(GameScreen screen);
  static GameScreenTab PreviousGameScreenTab();

  static engine::Event<GameScreen, GameScreenTab, const Params&> OnGameScreenChanged;

  // Enumeration names as they travel in push payloads and analytics ("HomeScreen", "Bank_Bank").
  static std::string GameScreenName(GameScreen screen);
  static std::string GameScreenTabName(GameScreenTab tab);
  static std::optional<GameScreen> GameScreenFromName(std::string_view name);
  static std::optional<GameScreenTab> GameScreenTabFromName(std::string_view name);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void OpenScreenNow(GameScreen gameScreen, GameScreenTab gameScreenTab, const Params& parmas);
  static void SetCurrentGameScreen(GameScreen screen);
  static void SetCurrentGameScreenTab(GameScreenTab tab);

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
