/*
 * Draws the coin share as a bar and a text, in one of two looks chosen each frame by
 * IsBoostActive. SetFillAmount stores the share and refreshes the text; Update then carries the
 * share to the bar image and fades the matching text in. The images use the share raised to the
 * minimum sliver, whereas the coin count uses the stored share.
 */
#include "economy/UICoinFillBar.h"

#include <algorithm>
#include <cmath>

#include "core/Helpers.h"
#include "core/IntVariable.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "quiz/UserExperienceController.h"

namespace com::ondrel::Velmora::UI {
namespace {

// Continues behind each inserted text, so inserted markers are left alone; the marker must not be
// empty.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void SetAlpha(engine::CanvasGroup* group, float alpha) {
  if (group) group->alpha = alpha;
}

// The fill text shows below a full bar, the filled text at or above it; the other fades out.
void CrossFade(engine::CanvasGroup* fill, engine::CanvasGroup* filled, float shown, float delta) {
  engine::CanvasGroup* in = shown < 1 ? fill : filled;
  engine::CanvasGroup* out = shown < 1 ? filled : fill;
  // Both groups move by the same step, so an outgoing text at 1 reaches 0 just as the incoming one
  // reaches 1, after about two thirds of a second.
  if (!in || in->alpha >= 1) return;
  in->alpha = std::min(1.0f, in->alpha + UICoinFillBar::TextFadePerSecond * delta);
  if (out) out->alpha = std::max(0.0f, out->alpha - UICoinFillBar::TextFadePerSecond * delta);
}

}  // namespace

void UICoinFillBar::Awake() {
  if (!maxFillbarAmount)
    maxFillbarAmount = &::ScriptableObjects::Variables::IntVariable::GetShared(
        Tutorial::UserExperienceController::MaxCoinFillbarAmountName);
}

int UICoinFillBar::Maximum() const {
  return maxFillbarAmount ? maxFillbarAmount->Value : 0;
}

float UICoinFillBar::FillAmount() const {
  return std::max(MinShownFill, fillAmount);
}

void UICoinFillBar::SetFillAmount(float value) {
  fillAmount = value;
  UpdateFillText(fillAmount, static_cast<float>(Maximum()));
}

void UICoinFillBar::UpdateFillText(float value, float maximum) {
  if (!fillText) return;
  // Whole coins, halves to the even neighbour.
  const int shownCoins = static_cast<int>(std::nearbyint(value * maximum));
  // The rounded count picks the text: with a maximum of 200, a share of 0.998 gives 199.6, shown
  // as 200, and takes the filled wording.
  const std::string key =
      std::string("CoinBar.") + (static_cast<float>(shownCoins) >= maximum ? "Filled" : "Fill") + ".Description";
  std::string text = Scripts::Helpers::GetLocalizedString(key);
  ReplaceAll(text, "[Value]", std::to_string(shownCoins));
  ReplaceAll(text, "[Max]", std::to_string(static_cast<int>(maximum)));
  fillText->text = text;
}

void UICoinFillBar::OnEnable() {
  // Texts start transparent and are faded in by Update.
  for (auto* group : {fillTextCanvasGroup, filledTextCanvasGroup, fillBoostTextCanvasGroup, filledBoostTextCanvasGroup})
    SetAlpha(group, 0);
  const float shown = FillAmount();
  if (fillBar) fillBar->fillAmount = shown;
  if (fillBarBoost) fillBarBoost->fillAmount = shown;
  // At a share of 0 the bar shows 0.06 while the text still says 0 coins.
  UpdateFillText(fillAmount, static_cast<float>(Maximum()));
}

void UICoinFillBar::Update() {
  const float shown = FillAmount();
  const float delta = static_cast<float>(engine::Time::DeltaTime());
  if (IsBoostActive) {
    // The swap runs only while the wanted bar is inactive; clearing the alphas then makes its text
    // fade in anew.
    if (boostBar && !boostBar->ActiveSelf()) {
      boostBar->SetActive(true);
      if (bar) bar->SetActive(false);
      SetAlpha(fillBoostTextCanvasGroup, 0);
      SetAlpha(filledBoostTextCanvasGroup, 0);
    }
    BoostLook(shown, delta);
  } else {
    if (bar && !bar->ActiveSelf()) {
      bar->SetActive(true);
      if (boostBar) boostBar->SetActive(false);
      SetAlpha(fillTextCanvasGroup, 0);
      SetAlpha(filledTextCanvasGroup, 0);
    }
    PlainLook(shown, delta);
  }
}

void UICoinFillBar::PlainLook(float shown, float delta) {
  // Comparing with the image also catches a share written straight to fillAmount, and spares
  // rebuilding the text in frames without movement.
  if (fillBar && std::fabs(fillBar->fillAmount - shown) > 0.0001f) {
    UpdateFillText(fillAmount, static_cast<float>(Maximum()));
    fillBar->fillAmount = shown;
  }
  CrossFade(fillTextCanvasGroup, filledTextCanvasGroup, shown, delta);
}

void UICoinFillBar::BoostLook(float shown, float delta) {
  if (fillBarBoost) {
    auto* rect = fillBarBoost->GetGameObject().GetComponent<engine::RectTransform>();
    const float w = rect ? rect->Width() : 0;
    // Growth is measured against the previous fill, so this must precede the assignment below.
    // Each growing frame sets the burst back to 0.1 seconds, which runs out once growth stops.
    if (fillBarBoost->fillAmount < shown) fillBarProgressParticlesEmissionDuration = 0.1f;
    fillBarBoost->fillAmount = shown;
    if (fillBarBoostStarsParticles) {
      // Centres the stars on the filled part, counted from the bar's middle: at width 400 and
      // share 0.5 the centre is -100 and the length 200, covering -200 to 0.
      fillBarBoostStarsParticles->shapePosition.x = -w / 2 + w * shown / 2;
      fillBarBoostStarsParticles->shapeScale = {130, w * shown, 0};
      fillBarBoostStarsParticles->rateOverTime = 20 * shown;
    }
    if (fillBarProgressParticles) {
      // Sits at the leading edge of the fill, which is 0 for the same numbers.
      fillBarProgressParticles->shapePosition.x = -w / 2 + w * shown;
      if (fillBarProgressParticlesEmissionDuration > 0 && shown > 0.05f) {
        fillBarProgressParticles->rateOverTime = 100;
        fillBarProgressParticlesEmissionDuration -= delta;
      } else {
        fillBarProgressParticles->rateOverTime = 0;
      }
    }
  }
  CrossFade(fillBoostTextCanvasGroup, filledBoostTextCanvasGroup, shown, delta);
}

}  // namespace com::ondrel::Velmora::UI
