// A diamond card on screen: one card level with its values and, as the bank screen's active card,
// the running conversion's countdown and the button that starts a run or a boost. The look of
// each state comes from the card's presets. The widget holds no converter logic: its button
// raises OnActiveDiamondCardSelected and the converter acts.
#pragma once

#include <vector>

#include "economy/ActiveDiamondCardState.h"
#include "economy/ConverterSlot.h"
#include "economy/DiamondCardData.h"
#include "economy/DiamondCardState.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIDiamondCard : public engine::Component {
 public:
  using State = DiamondCardState::State;

  // The action button of any card: its state and its level's row.
  static engine::Event<State, const DiamondCardData&> OnActiveDiamondCardSelected;

  engine::Image* cardBackgroundImage = nullptr;
  engine::Text* cardTitleText = nullptr;
  engine::Image* symbolImage = nullptr;
  engine::Text* transfareDurationText = nullptr;
  engine::Text* validForText = nullptr;
  engine::Image* rocketImage = nullptr;
  engine::Image* lockedFlagImage = nullptr;
  engine::Image* badgeFasterImage = nullptr;
  engine::Text* badgeFasterText = nullptr;
  engine::Button* buttonAction = nullptr;
  engine::Image* buttonBackgroundImage = nullptr;
  engine::GameObject* buttonStateIdleGo = nullptr;
  engine::Text* fromCoinsLabelText = nullptr;
  engine::Text* toDiamondsLabelText = nullptr;
  engine::Image* buttonIdleCoinImage = nullptr;
  engine::Image* buttonIdleDiamondImage = nullptr;
  engine::GameObject* buttonStateTransferingGo = nullptr;
  engine::Text* timeLeftTransferingTimerText = nullptr;
  engine::Text* timeLeftUnitLabelText = nullptr;
  engine::GameObject* buttonStateDiamondCount = nullptr;
  engine::Text* totalDiamondCountText = nullptr;
  engine::GameObject* shineEffectGo = nullptr;
  std::vector<DiamondCardState> cardStates;

  // Builds a card's parts under `object` with the standard looks of its states, and the widget.
  static UIDiamondCard& Build(engine::GameObject& object);

  // Shows the card of a level in a state; the slot's countdown shows while transferring.
  void Init(ConverterSlot* slot, int level, State state, bool isActiveDiamondCard);
  // The button's tap: raises OnActiveDiamondCardSelected with the shown state and row.
  void ActionButtonPressed();
  // The first preset for that state, or none.
  const DiamondCardState* GetStatePreset(State state) const;

  // For the scene: the card again in another state or level, not as the active card.
  void SetIdleState() { Init(converterSlot_, cardLevel_, State::Idle, false); }
  void SetTransferringState() { Init(converterSlot_, cardLevel_, State::Transferring, false); }
  void SetDiamondStatsState() { Init(converterSlot_, cardLevel_, State::DiamondStats, false); }
  void SetIdleNonInteractiveState() {
    Init(converterSlot_, cardLevel_, State::IdleNonInteractive, false);
  }
  void SetLevel0() { Init(converterSlot_, 0, currentCardState_, false); }
  void SetLevel1() { Init(converterSlot_, 1, currentCardState_, false); }
  void SetLevel2() { Init(converterSlot_, 2, currentCardState_, false); }
  void SetLevel3() { Init(converterSlot_, 3, currentCardState_, false); }

  ConverterSlot* Slot() const { return converterSlot_; }
  int CardLevel() const { return cardLevel_; }
  State CurrentCardState() const { return currentCardState_; }
  bool IsActiveDiamondCard() const { return isActiveDiamondCard_; }
  // The level's row as last looked up; none when the tuning has no card of that level.
  const DiamondCardData* CardData() const { return hasCardData_ ? &diamondCardData_ : nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetDiamondCardValues();
  void SetVisualState(State state);
  void SetActionButton();
  void HandleOnActiveDiamondCardStateChanged(const ActiveDiamondCardState& record);
  void HandleOnTickAction();

  ConverterSlot* converterSlot_ = nullptr;
  int cardLevel_ = 0;
  DiamondCardData diamondCardData_;
  bool hasCardData_ = false;
  State currentCardState_ = State::Idle;
  bool isActiveDiamondCard_ = false;
  engine::Subscriptions subscriptions_;
  engine::Subscription buttonTap_;
};

}  // namespace com::ondrel::Velmora::UI
