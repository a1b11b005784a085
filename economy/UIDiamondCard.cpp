/*
 * Builds, fills and restyles one converter card. Init is the central entry: it stores the slot and
 * level, copies the level's data row, writes the texts and then applies the look of the state. The
 * active card runs Init again whenever the converter reports a new state, and the clock tick
 * refreshes its remaining time during a transfer. Taps are not acted on here; they go out through
 * a static event with the card's state and data.
 */
#include "economy/UIDiamondCard.h"

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "economy/CurrencyConverterController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::UI {

// One event serves all cards, so a listener tells them apart by the state and data it receives.
engine::Event<DiamondCardState::State, const DiamondCardData&>
    UIDiamondCard::OnActiveDiamondCardSelected;

namespace {

// The constant exists for the side effect of its initializer, which registers a callback that
// drops the event's listeners.
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { UIDiamondCard::OnActiveDiamondCardSelected.Clear(); });

// For a GameObject pointer this overload wins over the template below, which reaches the object
// through a widget. Both accept null, so a card with only some of its parts wired still works.
void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
template <typename T>
void Show(T* widget, bool shown) {
  if (widget) widget->GetGameObject().SetActive(shown);
}
void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}
// The text is taken by value and edited as a local copy. As the search continues after the
// inserted value, replaced text is not scanned again.
std::string ReplaceValue(std::string text, const std::string& value) {
  const std::string placeholder = "[value]";
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

}  // namespace

UIDiamondCard& UIDiamondCard::Build(engine::GameObject& object) {
  using engine::UiBuilder;
  // Wired while inactive, so the widget is enabled with its button in place.
  const bool active = object.ActiveSelf();
  object.SetActive(false);
  auto& card = object.AddComponent<UIDiamondCard>();
  card.cardBackgroundImage = &UiBuilder::AddImage(object, "Background");
  card.cardTitleText = &UiBuilder::AddText(object, "Title");
  card.symbolImage = &UiBuilder::AddImage(object, "Symbol");
  card.transfareDurationText = &UiBuilder::AddText(object, "Duration");
  card.validForText = &UiBuilder::AddText(object, "ValidFor");
  card.rocketImage = &UiBuilder::AddImage(object, "Rocket");
  card.lockedFlagImage = &UiBuilder::AddImage(object, "LockedFlag");
  card.badgeFasterImage = &UiBuilder::AddImage(object, "BadgeFaster");
  // The text sits inside the badge image, so it is visible only when both are: SetVisualState
  // switches the image by look, and SetDiamondCardValues switches the text by saving.
  card.badgeFasterText = &UiBuilder::AddText(card.badgeFasterImage->GetGameObject(), "Text");
  card.buttonAction = &UiBuilder::AddButton(object, "Action");
  engine::GameObject& button = card.buttonAction->GetGameObject();
  card.buttonBackgroundImage = button.GetComponent<engine::Image>();
  card.buttonStateIdleGo = &UiBuilder::Panel(button, "Idle");
  card.buttonIdleCoinImage = &UiBuilder::AddImage(*card.buttonStateIdleGo, "Coin");
  card.fromCoinsLabelText = &UiBuilder::AddText(*card.buttonStateIdleGo, "FromCoins");
  card.buttonIdleDiamondImage = &UiBuilder::AddImage(*card.buttonStateIdleGo, "Diamond");
  card.toDiamondsLabelText = &UiBuilder::AddText(*card.buttonStateIdleGo, "ToDiamonds");
  card.buttonStateTransferingGo = &UiBuilder::Panel(button, "Transferring");
  UiBuilder::AddText(*card.buttonStateTransferingGo, "Boost",
                     Scripts::Helpers::GetLocalizedString("Popup.Converter.Boost.Button"));
  card.timeLeftTransferingTimerText = &UiBuilder::AddText(*card.buttonStateTransferingGo, "Timer");
  card.timeLeftUnitLabelText = &UiBuilder::AddText(*card.buttonStateTransferingGo, "Unit");
  card.buttonStateDiamondCount = &UiBuilder::Panel(button, "DiamondCount");
  card.totalDiamondCountText = &UiBuilder::AddText(*card.buttonStateDiamondCount, "Total");
  card.shineEffectGo = &UiBuilder::Panel(button, "Shine");
  card.shineEffectGo->SetActive(false);

  // The standard looks: an idle card takes a tap to start and shines when the coins suffice, a
  // transferring one takes a tap to boost, the others only show.
  auto look = [](State state, bool interactive) {
    DiamondCardState preset;
    preset.CardState = state;
    preset.IsInteractive = interactive;
    return preset;
  };
  DiamondCardState idle = look(State::Idle, true);
  idle.HasFasterByBadge = true;
  idle.HasButtonShine = true;
  DiamondCardState purchasable = look(State::Purchasable, false);
  purchasable.HasLockedFlag = true;
  DiamondCardState transferring = look(State::Transferring, true);
  transferring.HasIconRocket = true;
  DiamondCardState nonInteractive = look(State::IdleNonInteractive, false);
  nonInteractive.HasFasterByBadge = true;
  // The order of the looks does not matter, because GetStatePreset searches by CardState.
  card.cardStates = {idle, purchasable, transferring, look(State::DiamondStats, false),
                     nonInteractive};
  // OnEnable subscribes to the tap only if buttonAction is set, so the object may become active
  // again only after the wiring. An object that arrived inactive stays inactive.
  object.SetActive(active);
  return card;
}

void UIDiamondCard::OnEnable() {
  subscriptions_ += TimeController::OnTickAction.Subscribe([this] { HandleOnTickAction(); });
  subscriptions_ += Scripts::CurrencyConverterController::OnActiveDiamondCardStateChanged.Subscribe(
      [this](const ActiveDiamondCardState& record) {
        HandleOnActiveDiamondCardStateChanged(record);
      });
  if (buttonAction) buttonTap_ = buttonAction->onClick.Subscribe([this] { ActionButtonPressed(); });
}

void UIDiamondCard::OnDisable() {
  subscriptions_.Clear();
  buttonTap_.Reset();
}

void UIDiamondCard::Init(ConverterSlot* slot, int level, State state, bool isActiveDiamondCard) {
  converterSlot_ = slot;
  cardLevel_ = level;
  isActiveDiamondCard_ = isActiveDiamondCard;
  const DiamondCardData* row =
      Scripts::CurrencyConverterController::Instance
          ? Scripts::CurrencyConverterController::Instance->GetDiamondCardDataByLevel(level)
          : nullptr;
  hasCardData_ = row != nullptr;
  // A level without a row, or a missing controller, leaves default data instead of the previous
  // card's. The copy has to be in place before SetVisualState, whose shine test reads
  // CoinRequirement from it.
  diamondCardData_ = row ? *row : DiamondCardData{};

  if (cardBackgroundImage)
    cardBackgroundImage->sprite =
        SpriteAtlasController::GetCardBackgroundSpriteByLevel(level, false);
  if (buttonIdleCoinImage)
    buttonIdleCoinImage->sprite =
        SpriteAtlasController::GetCurrencySprite(CurrencyType::Coin, false);
  if (buttonIdleDiamondImage)
    buttonIdleDiamondImage->sprite =
        SpriteAtlasController::GetCurrencySprite(CurrencyType::Diamond, false);
  SetDiamondCardValues();
  SetVisualState(state);
}

void UIDiamondCard::SetDiamondCardValues() {
  using Scripts::Helpers;
  const DiamondCardData& row = diamondCardData_;
  SetText(cardTitleText, Helpers::GetLocalizedString(row.TitleKey));
  SetText(transfareDurationText, std::to_string(row.DurationInMinutes) + " min");
  SetText(validForText, row.LocalizedValidForDaysLabel());
  // A saving of 0 or less hides only the text; the badge image follows the look of the state.
  if (row.SavingAmount > 0) {
    Show(badgeFasterText, true);
    SetText(badgeFasterText, ReplaceValue(Helpers::GetLocalizedString("DiamondCard.BadgeFaster"),
                                          std::to_string(row.SavingAmount)));
  } else {
    Show(badgeFasterText, false);
  }
  // One diamond is named in the singular ("1 Diamond").
  const int diamonds = Currency::GetShared(CurrencyType::Diamond).Amount();
  // No currency event is subscribed to in OnEnable, so this figure is renewed only when the method
  // runs again, for example through Init.
  SetText(totalDiamondCountText,
          std::to_string(diamonds) + " " +
              Helpers::GetLocalizedString(diamonds == 1 ? "Currency.Diamonds.Singular"
                                                        : "Currency.Diamonds"));
  // The two labels read as one equation: a requirement of 500 and an outcome of 5 show as "500 = "
  // and "5".
  SetText(fromCoinsLabelText, std::to_string(row.CoinRequirement) + " = ");
  SetText(toDiamondsLabelText, std::to_string(row.DiamondOutcome));
}

void UIDiamondCard::SetVisualState(State state) {
  // The state must be stored before SetActionButton is called, since that method looks up its
  // preset through this field.
  currentCardState_ = state;
  const DiamondCardState* preset = GetStatePreset(state);
  // A state without an authored look shows the plain card: no flags, an interactive button.
  static const DiamondCardState kPlain;
  // The reference stays valid for the whole method: it points either into cardStates or at the
  // static plain look.
  const DiamondCardState& look = preset ? *preset : kPlain;
  if (symbolImage) symbolImage->sprite = look.CardSymbolImageSprite;
  Show(transfareDurationText, state != State::DiamondStats);
  SetActionButton();
  Show(lockedFlagImage, look.HasLockedFlag);
  Show(badgeFasterImage, look.HasFasterByBadge);
  Show(rocketImage, look.HasIconRocket);
  if (look.HasIconRocket && rocketImage)
    rocketImage->sprite = SpriteAtlasController::GetAtlasSprite("Image_Rocket_Small");
  // At most one of the three button panels is visible. Idle and IdleNonInteractive share the
  // first, and Purchasable shows none of them.
  Show(buttonStateIdleGo, state == State::Idle || state == State::IdleNonInteractive);
  Show(buttonStateDiamondCount, state == State::DiamondStats);
  Show(buttonStateTransferingGo, state == State::Transferring);
  // The shine needs the Idle state, a look that asks for it and enough coins: with a requirement
  // of 500, 500 coins shine and 499 do not. IdleNonInteractive does not shine whatever its look
  // says.
  Show(shineEffectGo,
       state == State::Idle && look.HasButtonShine &&
           Currency::GetShared(CurrencyType::Coin).Amount() >= diamondCardData_.CoinRequirement);
}

void UIDiamondCard::SetActionButton() {
  const DiamondCardState* preset = GetStatePreset(currentCardState_);
  // Without a preset only the interactable flag is set; the button's sprite and the colours stay
  // as they were.
  if (!preset) {
    if (buttonAction) buttonAction->interactable = true;
    return;
  }
  if (buttonBackgroundImage) {
    buttonBackgroundImage->sprite = preset->ActionButtonSprite;
    buttonBackgroundImage->color = preset->ActionButtonColor;
  }
  if (buttonAction) buttonAction->interactable = preset->IsInteractive;
  if (fromCoinsLabelText) fromCoinsLabelText->color = preset->ActionButtonTextColor;
  if (toDiamondsLabelText) toDiamondsLabelText->color = preset->ActionButtonTextColor;
}

// The first match wins if a state is listed twice. The pointer leads into cardStates, so it must
// not be kept across a change to that vector.
const DiamondCardState* UIDiamondCard::GetStatePreset(State state) const {
  for (const auto& preset : cardStates)
    if (preset.CardState == state) return &preset;
  return nullptr;
}

void UIDiamondCard::ActionButtonPressed() {
  // Listeners receive the card's own data by reference, so one that needs it after the call should
  // take a copy.
  if (OnActiveDiamondCardSelected.HasListeners())
    OnActiveDiamondCardSelected.Raise(currentCardState_, diamondCardData_);
}

void UIDiamondCard::HandleOnActiveDiamondCardStateChanged(const ActiveDiamondCardState& record) {
  // Cards that merely display a level ignore the record, which would otherwise overwrite their
  // slot, level and state.
  if (!isActiveDiamondCard_) return;
  Init(record.Slot, record.Level(), record.State, true);
  // The timer is written at once, so a card that has just begun transferring does not show an old
  // text until the next tick.
  HandleOnTickAction();
}

void UIDiamondCard::HandleOnTickAction() {
  // In other states the timer's panel is hidden, so there is nothing to refresh.
  if (currentCardState_ != State::Transferring) return;
  const platform::TimeSpan left =
      converterSlot_ ? converterSlot_->GetTimeLeft() : TimeController::NullTimeSpan;
  const Scripts::Helpers::ShortTimer timer = Scripts::Helpers::GetShortTimer(left);
  SetText(timeLeftTransferingTimerText, timer.Text);
  SetText(timeLeftUnitLabelText, timer.Unit);
}

}  // namespace com::ondrel::Velmora::UI
