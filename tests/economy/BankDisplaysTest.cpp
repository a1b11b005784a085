// The bank screen's displays: the animated balance counter and the value label with their
// templates, the lock panel and active card of the bank, its local tabs, the robot picture, the
// ready marker and the particle attractor.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/Balancing.h"
#include "core/IntVariable.h"
#include "economy/Currency.h"
#include "economy/CurrencyConverterController.h"
#include "economy/ParticleAttractor.h"
#include "economy/UIBank.h"
#include "economy/UIConverterMachineTop.h"
#include "economy/UICounter.h"
#include "economy/UIDiamondCard.h"
#include "economy/UpgradeController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "platform/Localization.h"
#include "quiz/UserExperienceData.h"
#include "tests/core/SaveGameTestApp.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UITabButton.h"

namespace {

namespace fs = std::filesystem;
using namespace com::ondrel::Velmora;
using ScriptableObjects::Variables::IntVariable;
using Tutorial::UserExperienceData;

// Fixture for the bank displays. It gives each test a small data folder of its own, so the
// templates and sprite names the tests expect are defined here and not taken from the game's data.
class BankDisplaysTest : public savegame_test::SaveGameTestApp {
 protected:
  BankDisplaysTest() {
    const fs::path data = fs::path(dir_) / "data";
    fs::create_directories(data / "localization");
    fs::create_directories(data / "SpriteAtlases");
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // the language is loaded from it. The braced words are what the counter and the label replace.
    std::ofstream(data / "localization" / "en.json")
        << R"({"Coins.Template": "[Value] coins", "Slots.Template": "[busy] of [all] busy"})";
    std::ofstream(data / "SpriteAtlases" / "MainUI.txt")
        << "Image_RoboUpgrade00_Icon\nImage_RoboUpgrade02_Icon\nImage_RoboUpgrade02_Icon_Chain\n";
    // The path has to be set before the next two calls, which load the language and the atlases
    // from below it.
    engine::Application::SetDataPath(data.string());
    platform::Localization::SetLanguage("en");
    SpriteAtlasController::LoadAtlases();
  }
  // Builds a coin counter on an inactive object and activates it last, so that currency, text and
  // template are all in place when the component is enabled.
  UI::UICurrencyCounter& Counter(const char* key) {
    auto& o = scene_->CreateGameObject("Counter");
    o.SetActive(false);
    auto& text = o.AddComponent<engine::Text>();
    auto& counter = o.AddComponent<UI::UICurrencyCounter>();
    counter.currency = &Currency::GetShared(CurrencyType::Coin);
    counter.currencyCounterText = &text;
    counter.localizedString = key;
    o.SetActive(true);
    return counter;
  }
  // Reads the number back from the drawn text, up to the first space. This works only for
  // templates that begin with the value, as "[Value] coins" does; std::stoi throws on text that
  // does not start with a number.
  static int Shown(const UI::UICurrencyCounter& c) {
    const std::string& t = c.currencyCounterText->text;
    return std::stoi(t.substr(0, t.find(' ')));
  }
};

TEST_F(BankDisplaysTest, CounterCountsToEachNewAmountInItsTemplate) {
  Currency& coins = Currency::GetShared(CurrencyType::Coin);
  // Added before the counter exists: the first amount must be there on enabling, without a count
  // and without a frame in between.
  coins.Add(100);
  auto& counter = Counter("Coins.Template");
  EXPECT_EQ(counter.currencyCounterText->text, "100 coins");

  coins.Add(50);
  // The count runs on engine time. After 1 s it has to be strictly between 100 and 150, and after
  // 2.2 s in all it has to have arrived.
  engine_->Advance(1);
  const int midway = Shown(counter);
  EXPECT_GT(midway, 100);
  EXPECT_LT(midway, 150);
  engine_->Advance(1.2);
  EXPECT_EQ(counter.currencyCounterText->text, "150 coins");
  engine_->Advance(0.1);
  EXPECT_FALSE(counter.IsCounting());

  // Counting down never shows less than the target; a second change counts on from the shown.
  ASSERT_TRUE(coins.Remove(50));
  // Starts at the old amount and collects the minimum over 30 steps of 0.05 s, so an undershoot in
  // the middle of the count is caught as well as one at its end.
  int lowest = 150;
  for (int i = 0; i < 30; ++i) {
    engine_->Advance(0.05);
    lowest = std::min(lowest, Shown(counter));
  }
  const int shownAtChange = Shown(counter);
  coins.Add(20);  // 120
  engine_->StepFrames(1);
  // The new target may lie above or below the figure shown. Shown 110, the next frame may not fall
  // below 110; shown 130, it may count down but not below 120. A count restarted from zero would
  // fail here.
  EXPECT_GE(Shown(counter), std::min(shownAtChange, 120));
  engine_->Advance(2.5);
  EXPECT_GE(lowest, 100);
  EXPECT_EQ(counter.currencyCounterText->text, "120 coins");

  // A correction to the same figure shows at once and keeps the template.
  coins.UpdateAmount(0);
  EXPECT_EQ(counter.currencyCounterText->text, "120 coins");
  EXPECT_FALSE(counter.IsCounting());

  // Other currencies are ignored.
  Currency::GetShared(CurrencyType::Diamond).Add(5);
  EXPECT_FALSE(counter.IsCounting());
}

TEST_F(BankDisplaysTest, ValueLabelFillsItsTemplateFromItsVariables) {
  IntVariable& busy = IntVariable::GetShared("busy");
  IntVariable& all = IntVariable::GetShared("all");
  busy.SetValue(2);
  all.SetValue(6);
  auto& o = scene_->CreateGameObject("Label");
  // Inactive until value, template and variables are set, because the first text is drawn on
  // activation.
  o.SetActive(false);
  auto& label = o.AddComponent<UI::UICounter>();
  label.textLabel = &o.AddComponent<engine::Text>();
  // Only this variable triggers a redraw; the list below supplies the figures for the
  // placeholders. The keys carry their brackets, since they must match the template's text
  // exactly.
  label.value = &busy;
  label.localizedString = "Slots.Template";
  label.variables = {{"[busy]", &busy}, {"[all]", &all}};
  o.SetActive(true);
  EXPECT_EQ(label.textLabel->text, "2 of 6 busy");
  all.Value = 7;  // not its own value: no redraw until that changes
  EXPECT_EQ(label.textLabel->text, "2 of 6 busy");
  busy.SetValue(3);
  // A redraw reads every variable afresh, so the 7 set earlier appears only now, together with the
  // 3.
  EXPECT_EQ(label.textLabel->text, "3 of 7 busy");
  // With "-" as the template the label shows the bare number.
  label.localizedString = "-";
  busy.SetValue(4);
  EXPECT_EQ(label.textLabel->text, "4");
}

TEST_F(BankDisplaysTest, BankLockAndActiveCard) {
  auto& root = scene_->CreateGameObject("Economy");
  DiamondCardData card;
  // The single card costs 100 coins, which puts the lock's limit between the 99 and 100 of the
  // cases below.
  card.CoinRequirement = 100;
  card.DiamondOutcome = 1;
  root.AddComponent<Balancing>().DiamondCardData = {card};
  root.AddComponent<Scripts::CurrencyConverterController>();
  auto& screen = scene_->CreateGameObject("Bank");
  screen.SetActive(false);
  auto& bank = screen.AddComponent<UI::UIBank>();
  bank.lockScreen = &screen.CreateChild("Lock");
  bank.activeDiamondCard = &UI::UIDiamondCard::Build(screen.CreateChild("Card"));

  // The lock needs both conditions: a first-time user and fewer coins than the card costs. The
  // last case has no coins at all and still stays open, because the experience is Default.
  struct Case {
    UserExperienceData::UserExperience experience;
    int coins;
    bool locked;
  } cases[] = {
      {UserExperienceData::UserExperience::FirstTimeUser, 99, true},
      {UserExperienceData::UserExperience::FirstTimeUser, 100, false},
      {UserExperienceData::UserExperience::Default, 0, false},
  };
  for (const auto& c : cases) {
    // Experience and coins change while the screen is off, so each case tests the check made on
    // enabling.
    screen.SetActive(false);
    UserExperienceData::GetShared().SetValue(c.experience);
    // UpdateAmount takes a difference, not a total: going from 100 coins to the last case's 0
    // passes -100.
    Currency::GetShared(CurrencyType::Coin)
        .UpdateAmount(c.coins - Currency::GetShared(CurrencyType::Coin).Amount());
    screen.SetActive(true);
    EXPECT_EQ(bank.lockScreen->ActiveSelf(), c.locked) << c.coins;
  }
  EXPECT_TRUE(bank.activeDiamondCard->IsActiveDiamondCard());
  EXPECT_EQ(bank.activeDiamondCard->CurrentCardState(), DiamondCardState::State::Idle);

  // A change of experience checks again; coin changes alone do not.
  UserExperienceData::GetShared().SetValue(UserExperienceData::UserExperience::FirstTimeUser);
  // The last case left 0 coins, so the change of experience alone is enough to lock.
  EXPECT_TRUE(bank.lockScreen->ActiveSelf());
  // 500 coins would open the lock if it were checked again, so the next line proves that it is
  // not.
  Currency::GetShared(CurrencyType::Coin).Add(500);
  EXPECT_TRUE(bank.lockScreen->ActiveSelf());
}

TEST_F(BankDisplaysTest, BankTabsShowExactlyTheirPanel) {
  auto& o = scene_->CreateGameObject("Tabs");
  o.SetActive(false);
  auto& tabs = o.AddComponent<UI::UIBankTabs>();
  engine::GameObject* panels[3];
  UI::UITabButton* buttons[3];
  for (int i = 0; i < 3; ++i) {
    panels[i] = &o.CreateChild("Panel" + std::to_string(i));
    auto& b = o.CreateChild("Tab" + std::to_string(i));
    buttons[i] = &b.AddComponent<UI::UITabButton>();
    buttons[i]->activeBar = &b.CreateChild("Bar");
    buttons[i]->activeText = &b.CreateChild("Active");
    buttons[i]->inActiveText = &b.CreateChild("Inactive");
    buttons[i]->backgroundImage = &b.AddComponent<engine::Image>();
  }
  tabs.panelBank = panels[0], tabs.panelVouchers = panels[1], tabs.panelUpgrades = panels[2];
  tabs.bankTab = buttons[0], tabs.vouchersTab = buttons[1], tabs.upgradesTab = buttons[2];
  // Each tab must look the same way in all its parts: the panel, the underline, one of the two
  // labels and the background colour.
  auto shown = [&] {
    // Two characters per tab, in the order bank, vouchers, upgrades: P for a visible panel, B for
    // a visible underline. "--PB--" is vouchers alone; a panel and underline that disagree would
    // show as "P-" or "-B".
    std::string s;
    for (int i = 0; i < 3; ++i) {
      const bool active = buttons[i]->activeBar->ActiveSelf();
      s += std::string(panels[i]->ActiveSelf() ? "P" : "-") + (active ? "B" : "-");
      EXPECT_EQ(buttons[i]->activeText->ActiveSelf(), active) << "tab " << i;
      EXPECT_EQ(buttons[i]->inActiveText->ActiveSelf(), !active) << "tab " << i;
      const auto want = (active ? buttons[i]->activeColor : buttons[i]->inActiveColor).ToColor();
      EXPECT_EQ(buttons[i]->backgroundImage->color, want) << "tab " << i;
    }
    return s;
  };
  o.SetActive(true);
  EXPECT_EQ(shown(), "PB----");
  tabs.ActionOpenTabUpgrades();
  EXPECT_EQ(shown(), "----PB");
  tabs.ActionOpenTabVouchers();
  EXPECT_EQ(shown(), "--PB--");
  // Switched off while vouchers is open, so the return to the bank tab cannot come from the state
  // left behind.
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(shown(), "PB----") << "opens on the bank tab each time";
}

TEST_F(BankDisplaysTest, RobotPictureAndReadyMarker) {
  auto& o = scene_->CreateGameObject("Robo");
  auto& top = o.AddComponent<UI::UIConverterMachineTop>();
  top.mainRoboImage = &o.AddComponent<engine::Image>();
  for (int i = 0; i < 4; ++i)
    top.minionRoboImages.push_back(
        &o.CreateChild("M" + std::to_string(i)).AddComponent<engine::Image>());
  // One digit per helper picture, 1 when it is active.
  auto minions = [&] {
    std::string s;
    for (auto* m : top.minionRoboImages) s += m->GetGameObject().ActiveSelf() ? "1" : "0";
    return s;
  };
  top.SetConverterUpgradeLevel(2);
  EXPECT_EQ(top.mainRoboImage->SpriteName(), "Image_RoboUpgrade02_Icon");
  EXPECT_EQ(minions(), "1100");
  top.SetConverterUpgradeLevel(0);
  EXPECT_EQ(top.mainRoboImage->SpriteName(), "Image_RoboUpgrade00_Icon");
  EXPECT_EQ(minions(), "0000");
  // Level 2 switches on the second helper but does not touch the first, which level 0 has just
  // hidden. In the first call it read "1100" because the first was still active from its creation.
  top.SetConverterUpgradeLevel(2);
  EXPECT_EQ(minions(), "0100") << "the first helper stays as it was";
  top.isLocked = true;
  // The flag must be set before the automatic set-up, which takes the level from it; together with
  // isLocked this selects the chained picture of level 2.
  Scripts::UpgradeController::SetHasRoboUpgradeLevel2(true);
  top.AutoSetupConverterUpgradeLevel();
  EXPECT_EQ(top.mainRoboImage->SpriteName(), "Image_RoboUpgrade02_Icon_Chain");

  IntVariable& max = IntVariable::GetShared("maxCoinFillbarAmount");
  max.SetValue(100);
  auto& marker = scene_->CreateGameObject("Marker");
  auto& ready = marker.AddComponent<UI::UIShowIfConverterIsReady>();
  ready.maxCoinFillbarAmount = &max;
  ready.target = &marker.CreateChild("Shine");
  // The marker compares coins with the maximum only when it is enabled, so each check needs an off
  // and on cycle. 99 of 100 is not ready, 100 is.
  auto enable = [&] { marker.SetActive(false), marker.SetActive(true); };
  Currency::GetShared(CurrencyType::Coin).Add(99);
  enable();
  EXPECT_FALSE(ready.target->ActiveSelf());
  Currency::GetShared(CurrencyType::Coin).Add(1);
  EXPECT_FALSE(ready.target->ActiveSelf()) << "no following while enabled";
  enable();
  EXPECT_TRUE(ready.target->ActiveSelf());
}

TEST_F(BankDisplaysTest, AttractorPullsOldParticlesAndAThresholdOfOnePullsNone) {
  for (float threshold : {0.5f, 1.0f, 2.0f}) {
    auto& system = scene_->CreateGameObject("Particles");
    system.AddComponent<engine::RectTransform>();
    auto& particles = system.AddComponent<engine::ParticleSystem>();
    particles.maxParticles = 4;
    // Particles start at x = 10 and the target lies at 0, so x alone tells how far one was pulled.
    particles.shapePosition = {10, 0, 0};
    particles.Emit(3, 2.0f);
    std::vector<engine::ParticleSystem::Particle> buffer(3);
    particles.GetParticles(buffer);
    // The buffer holds copies; the edits take effect only through SetParticles below. With a
    // lifetime of 2, progress is 1 - remaining / 2, so this one is at 0.
    buffer[0].remainingLifetime = 2.0f;  // young: not pulled
    buffer[1].remainingLifetime = 0.5f;  // progress 0.75
    // A velocity other than zero, so that the check below can show that pulling a particle also
    // stops it.
    buffer[1].velocity = {3, 3, 0};
    buffer[2].remainingLifetime = 0;  // at the end of its life
    particles.SetParticles(buffer, 3);

    auto& target = scene_->CreateGameObject("Target");
    target.AddComponent<engine::RectTransform>().SetLocalPosition({0, 0, 0});
    target.SetActive(false);
    auto& attractor = target.AddComponent<ParticleAttractor>();
    attractor.AffectedParticles = &particles;
    attractor.ActivationTreshold = threshold;
    target.SetActive(true);
    attractor.Setup();
    engine_->StepFrames(1);

    particles.GetParticles(buffer);
    EXPECT_EQ(buffer[0].position.x, 10.0f) << threshold;
    if (threshold < 1) {
      // cursor (0.75 - 0.5) * 2 = 0.5, moved by its square: a quarter of the way.
      EXPECT_FLOAT_EQ(buffer[1].position.x, 7.5f);
      EXPECT_EQ(buffer[1].velocity, engine::Vector3::Zero());
      // Progress 1 gives the cursor (1 - 0.5) * 2 = 1, whose square is still 1.
      EXPECT_FLOAT_EQ(buffer[2].position.x, 0.0f);  // all the way
    } else {
      EXPECT_EQ(buffer[1].position.x, 10.0f) << threshold;
      EXPECT_EQ(buffer[2].position.x, 10.0f) << threshold;
      // At a threshold of 1 no lifetime is left to scale the cursor over, and a particle at
      // progress 1 would compute 0 / 0. The position must stay a number.
      EXPECT_FALSE(std::isnan(buffer[2].position.x)) << threshold;
    }
    // Both are switched off so that this round's attractor does not run in the next round's frame.
    system.SetActive(false);
    target.SetActive(false);
  }
}

}  // namespace
