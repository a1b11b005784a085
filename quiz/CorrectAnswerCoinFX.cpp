/*
 * Listens for right answers while enabled and shows one of two particle objects over the answer's
 * button. The subscription lasts from OnEnable to OnDisable, because its handler captures this and
 * must not outlive the component.
 */
#include "quiz/CorrectAnswerCoinFX.h"

#include "core/BoolVariable.h"
#include "economy/EnergyController.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "quiz/UIQuizAnswer.h"

namespace com::ondrel::Velmora::Quiz {

void CorrectAnswerCoinFX::OnEnable() {
  if (coinFx) coinFx->SetActive(false);
  if (coinBoostFx) coinBoostFx->SetActive(false);
  answerCorrect_ = UIQuizAnswer::OnAnswerCorrect.Subscribe(
      [this](UIQuizAnswer* answer) { HandleOnAnswerCorrect(answer); });
}

void CorrectAnswerCoinFX::OnDisable() {
  answerCorrect_.Reset();
}

void CorrectAnswerCoinFX::HandleOnAnswerCorrect(UIQuizAnswer* answer) {
  auto* energy = Scripts::EnergyController::Instance;
  if (energy && energy->IsEnergyEmpty()) return;
  // A missing boost variable counts as no boost, so the plain burst is chosen.
  engine::GameObject* fx = isBoostModeActive && isBoostModeActive->IsTrue() ? coinBoostFx : coinFx;
  if (!fx) return;
  auto* fxRect = fx->GetComponent<engine::RectTransform>();
  auto* buttonRect = answer ? answer->GetComponent<engine::RectTransform>() : nullptr;
  // Without both rects the burst still plays, at the place the effect object last had.
  if (fxRect && buttonRect) fxRect->SetPosition(buttonRect->Position());
  // Hiding and showing again restarts its particles.
  fx->SetActive(false);
  fx->SetActive(true);
  if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Play();
}

}  // namespace com::ondrel::Velmora::Quiz
