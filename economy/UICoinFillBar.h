// The coin bar: how far the coins are from the coin-bar maximum, as a fill and a "coins of
// maximum" text, in a plain look or, during the intro coin boost, a boost look with particles.
#pragma once

#include "engine/Component.h"
#include "engine/TweenTarget.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace ScriptableObjects::Variables {
class IntVariable;
}

namespace com::ondrel::Velmora::UI {

class UICoinFillBar : public engine::Component, public engine::TweenTarget {
 public:
  // The least share the bar shows, so an empty bar still shows a sliver.
  static constexpr float MinShownFill = 0.06f;
  static constexpr float TextFadePerSecond = 1.5f;

  float fillAmount = 0;
  bool IsBoostActive = false;
  engine::GameObject* bar = nullptr;
  engine::GameObject* boostBar = nullptr;
  engine::Image* fillBar = nullptr;
  engine::Image* fillBarBoost = nullptr;
  engine::CanvasGroup* fillTextCanvasGroup = nullptr;
  engine::CanvasGroup* filledTextCanvasGroup = nullptr;
  engine::Text* fillText = nullptr;
  engine::CanvasGroup* fillBoostTextCanvasGroup = nullptr;
  engine::CanvasGroup* filledBoostTextCanvasGroup = nullptr;
  engine::Text* fillBoostText = nullptr;
  ::ScriptableObjects::Variables::IntVariable* maxFillbarAmount = nullptr;
  engine::ParticleSystem* fillBarBoostStarsParticles = nullptr;
  engine::ParticleSystem* fillBarProgressParticles = nullptr;
  float fillBarProgressParticlesEmissionDuration = 0;

  // The share shown: fillAmount, never below MinShownFill.
  float FillAmount() const;
  // Stores the share and shows its text.
  void SetFillAmount(float value);
  // "CoinBar.Fill.Description" or, at the maximum, "CoinBar.Filled.Description", with the coins
  // the share stands for and the maximum.
  void UpdateFillText(float value, float maximum);
  int Maximum() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void PlainLook(float shown, float delta);
  void BoostLook(float shown, float delta);
};

}  // namespace com::ondrel::Velmora::UI
