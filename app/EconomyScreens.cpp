/*
 * Builds the converter, energy and daily reward widgets, with small components that link their
 * buttons and texts to the controllers. Each of the four components subscribes in OnEnable and
 * drops its subscriptions in OnDisable, so it reacts only while enabled. Those that need a
 * controller ask for its Instance at each tap or redraw instead of storing it, and do without when
 * it is null. The converter's numbers live in shared variables and slots, which the widgets reach
 * by name or id. Its panel is switched off while it is wired and then put back as it was.
 */
#include "app/EconomyScreens.h"

#include "core/Helpers.h"
#include "core/IntVariable.h"
#include "core/TimeController.h"
#include "economy/ConverterSlot.h"
#include "economy/CurrencyConverterController.h"
#include "economy/DailyRewardController.h"
#include "economy/SetCurrencyLabel.h"
#include "economy/SetEnergyRefillInTime.h"
#include "economy/UIBank.h"
#include "economy/UIConverterMachineTop.h"
#include "economy/UICounter.h"
#include "economy/UIDiamondCard.h"
#include "economy/UIEnergy.h"
#include "economy/UIEnergyButtonAction.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "platform/Device.h"
#include "quiz/UserExperienceData.h"
#include "server/ServerCommunicationController.h"
#include "server/UserResponseParser.h"

namespace app {

namespace {

using namespace com::ondrel::Velmora;
using engine::UiBuilder;

// The home screen's way to the day's coin gift.
class DailyRewardButton : public engine::Component {
 protected:
  void OnEnable() override {
    if (auto* button = GetComponent<engine::Button>())
      tap_ = button->onClick.Subscribe([] {
        // Asked for at tap time; with no controller the tap does nothing.
        if (Scripts::DailyRewardController::Instance)
          Scripts::DailyRewardController::Instance->RequestDailyReward();
      });
  }
  void OnDisable() override { tap_.Reset(); }

 private:
  engine::Subscription tap_;
};

// The coin refill's answer books nothing when the server refuses it (too few coins, say); the
// game then shows nothing, so the energy screen says what the server answered.
class CoinRefillRefusal : public engine::Component {
 protected:
  void OnEnable() override {
    using Scripts::Server::RequestType;
    // A refused refill still arrives as a successful request, so the success event is the one to
    // watch.
    answer_ = Scripts::Server::ServerCommunicationController::OnServerRequestSuccess.Subscribe(
        [](RequestType type, const std::string& content) {
          if (type != RequestType::RestoreEnergyWithCoins) return;
          const auto answer = Scripts::Server::UserResponseParser::ParseServerResponse(content);
          if (answer.UserResponseData.AddedEnergy > 0) return;
          // The message is a text, or an object holding one under "text".
          const platform::JsonValue* text = &answer.Message;
          if (text->is_object() && text->contains("text")) text = &(*text)["text"];
          // With the message "Too few coins", plain or under "text", the line ends in "booked
          // none: Too few coins)". A message of another shape leaves why empty, and the colon is
          // left out.
          const std::string why = text->is_string() ? text->get<std::string>() : std::string();
          platform::Device::TellOutside("(no energy refill: the server booked none" +
                                        (why.empty() ? std::string() : ": " + why) + ")");
        });
  }
  void OnDisable() override { answer_.Reset(); }

 private:
  engine::Subscription answer_;
};

// One line per unlocked converter slot with its state and, while converting, the time left;
// redrawn every second and on every slot change while shown.
class ConverterSlotsView : public engine::Component {
 public:
  // The index is the slot id, so lines[0] belongs to slot 0, which the player sees as number 1.
  std::vector<engine::Text*> lines;

 protected:
  void OnEnable() override {
    subscriptions_ += TimeController::OnTickAction.Subscribe([this] { Draw(); });
    // Redraws at once rather than at the next tick; the slot and state passed are ignored, as Draw
    // goes through all lines.
    subscriptions_ += ConverterSlot::OnSlotStateChanged.Subscribe(
        [this](int, ConverterSlot::SlotState) { Draw(); });
    Draw();
  }
  // Both handlers capture this, so they must be gone before the component is.
  void OnDisable() override { subscriptions_.Clear(); }

 private:
  static std::string Tr(const char* key) { return Scripts::Helpers::GetLocalizedString(key); }
  // Swaps the first occurrence only and returns the text unchanged when the key is absent, so a
  // translation without the placeholder still shows.
  static std::string Replace(std::string text, const std::string& key, const std::string& value) {
    const size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
  }
  void Draw() {
    auto* converter = Scripts::CurrencyConverterController::Instance;
    for (size_t i = 0; i < lines.size(); ++i) {
      const ConverterSlot* slot =
          converter ? converter->GetConverterSlotById(static_cast<int>(i)) : nullptr;
      const bool shown = slot && slot->State != ConverterSlot::SlotState::Locked;
      lines[i]->GetGameObject().SetActive(shown);
      if (!shown) continue;
      std::string state;
      switch (slot->State) {
        case ConverterSlot::SlotState::Converting:
        case ConverterSlot::SlotState::Active: {
          const auto timer = Scripts::Helpers::GetShortTimer(slot->GetTimeLeft());
          state =
              Replace(Tr("Converter.Slot.Converting"), "[value]", timer.Text + " " + timer.Unit);
          break;
        }
        case ConverterSlot::SlotState::Finshed:
          state = Tr("Converter.Slot.Finished");
          break;
        default:
          state = Tr("Converter.Slot.Idle");
          break;
      }
      // The number goes in first, so a state text is not searched for it. With i = 2, the state
      // "Idle" and a pattern "[number]: [state]", the line reads "3: Idle".
      lines[i]->text = Replace(Replace(Tr("Converter.Slot"), "[number]", std::to_string(i + 1)),
                               "[state]", state);
    }
  }

  engine::Subscriptions subscriptions_;
};

// The scene's buttons of the converter: end the run now, or wait for a boost video.
class ConverterButton : public engine::Component {
 public:
  // False makes the button end the run, true makes it offer the boost video. It is read at tap
  // time, so setting it after the component is attached works.
  bool boost = false;

 protected:
  void OnEnable() override {
    if (auto* button = GetComponent<engine::Button>())
      tap_ = button->onClick.Subscribe([this] {
        auto* converter = Scripts::CurrencyConverterController::Instance;
        if (!converter) return;
        if (boost) {
          converter->ShowRewardedVideoForSlotBoost();
          return;
        }
        // These tests only choose what to tell the player: no busy slot gives the first line, busy
        // slots with none finished the second, a finished one no line.
        if (converter->GetAllBusyConverterSlots().empty())
          platform::Device::TellOutside("(no run to collect: start one on a diamond card)");
        else if (converter->GetAllConverterSlotsOfState(ConverterSlot::SlotState::Finshed).empty())
          // The server decides: it ends a run only once its time, less its boosts, has passed.
          platform::Device::TellOutside(
              "(asking the server to end the run: it pays once the run's time has passed)");
        // Reached in all three cases, so finishing is asked for even when no slot is busy.
        converter->FinishConverterNow();
      });
  }
  void OnDisable() override { tap_.Reset(); }

 private:
  engine::Subscription tap_;
};

}  // namespace

void BuildConverterScreen(engine::Scene& scene) {
  using ScriptableObjects::Variables::IntVariable;
  engine::GameObject* panel = scene.Find("Canvas/Screens/ScreenBank/Content/BankPanel");
  if (!panel) return;
  auto tr = [](const char* key) { return Scripts::Helpers::GetLocalizedString(key); };
  const bool active = panel->ActiveSelf();
  panel->SetActive(false);  // wired before it is enabled

  auto& robot = UiBuilder::Panel(*panel, "Robot", 600, 300);
  auto& top = robot.AddComponent<UI::UIConverterMachineTop>();
  top.autoSetupUpgradeLevel = true;
  top.mainRoboImage = &UiBuilder::AddImage(robot, "Main");
  for (int i = 0; i < 3; ++i)
    top.minionRoboImages.push_back(&UiBuilder::AddImage(robot, "Minion" + std::to_string(i)));

  auto& bank = panel->AddComponent<UI::UIBank>();
  bank.lockScreen = &UiBuilder::Panel(*panel, "Lock");
  UiBuilder::AddText(*bank.lockScreen, "Text", tr("Bank.Locked"));
  bank.currentUserExperience = &Tutorial::UserExperienceData::GetShared();
  bank.activeDiamondCard =
      &UI::UIDiamondCard::Build(UiBuilder::Panel(*panel, "DiamondCard", 600, 400));

  auto counter = [&](const char* name, const char* key, const char* variable) {
    auto& label = UiBuilder::AddText(*panel, name);
    auto& c = label.GetGameObject().AddComponent<UI::UICounter>();
    c.textLabel = &label;
    // Points at the shared variable itself, not a copy. Whoever writes the number meets this label
    // through the name alone, so the names below must match the writer's.
    c.value = &IntVariable::GetShared(variable);
    c.localizedString = key;
    c.variables = {{"[value]", c.value}};
  };
  counter("InWork", "Converter.InWork", "converterProcessingDiamonds");
  counter("ToCollect", "Converter.ToCollect", "converterDiamondsToCollect");
  counter("Capacity", "Converter.Capacity", "converterCapacity");

  auto& slots = UiBuilder::Panel(*panel, "Slots", 600, 400);
  auto& view = slots.AddComponent<ConverterSlotsView>();
  // Twelve lines cover slot ids 0 to 11; an unlocked slot with a higher id would not be drawn. The
  // object Slot0 shows number 1.
  for (int i = 0; i < 12; ++i)
    view.lines.push_back(&UiBuilder::AddText(slots, "Slot" + std::to_string(i)));

  UiBuilder::AddButton(*panel, "Collect", tr("Converter.Collect"))
      .GetGameObject()
      .AddComponent<ConverterButton>();
  UiBuilder::AddButton(*panel, "Boost", tr("Converter.Boost"))
      .GetGameObject()
      .AddComponent<ConverterButton>()
      .boost = true;
  // If the panel was on, OnEnable runs now, with lines, boost and the pointers set.
  panel->SetActive(active);
}

void BuildEnergyScreenContent(engine::GameObject& content) {
  auto& amount = UiBuilder::AddText(content, "Energy", "Energy");
  UiBuilder::AddText(amount.GetGameObject(), "Amount")
      .GetGameObject()
      .AddComponent<SetCurrencyEnergy>();
  UiBuilder::AddText(content, "RefillIn").GetGameObject().AddComponent<SetEnergyRefillInTime>();

  auto& energy = content.AddComponent<UI::UIEnergy>();
  auto& coins = UiBuilder::AddButton(content, "RefillWithCoins", "Refill with coins");
  energy.refillWithCoinsButton = &coins;
  // Listens only while this button is enabled, so a refusal that arrives after the button is
  // hidden is not reported.
  coins.GetGameObject().AddComponent<CoinRefillRefusal>();
  energy.energyRefillWithCoinsButtonText = &UiBuilder::AddText(coins.GetGameObject(), "Price");
  energy.refillWithOfferwallButton =
      &UiBuilder::AddButton(content, "RefillWithOffers", "Refill with offers");
  energy.refillWithVideoButton =
      &UiBuilder::AddButton(content, "RefillWithVideo", "Watch a video for energy");
  // Not wired into UIEnergy: this button acts through its own component.
  UiBuilder::AddButton(content, "EnergyOffer", "More energy")
      .GetGameObject()
      .AddComponent<UI::UIEnergyButtonAction>();
}

// The button is made first, because DailyRewardButton looks for one on its own object when
// enabled.
void AddDailyRewardButton(engine::GameObject& parent) {
  UiBuilder::AddButton(parent, "DailyReward", "Daily reward")
      .GetGameObject()
      .AddComponent<DailyRewardButton>();
}

}  // namespace app
