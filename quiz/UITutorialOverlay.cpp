/*
 * Drives the tutorial's copies of the navigation buttons and the dark layer behind them.
 * SetNavBarButton chooses one copy, styles it and moves it to the real button's position;
 * ActionNavBarButtonTapped hides it again and advances the tutorial. Each step change first clears
 * what the last step left on screen, so a step has to switch on what it needs after that.
 */
#include "quiz/UITutorialOverlay.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "ui/UINavigationBar.h"

namespace com::ondrel::Velmora::Tutorial {

using GS = UI::UIController::GameScreen;

void UITutorialOverlay::OnEnable() {
  stepChanged_ = TutorialController::OnCurrentTutorialStepChanged.Subscribe(
      [this](TutorialController::TutorialStep step) { HandleOnCurrentTutorialStepChanged(step); });
}

void UITutorialOverlay::OnDisable() {
  stepChanged_.Reset();
}

void UITutorialOverlay::HandleOnCurrentTutorialStepChanged(TutorialController::TutorialStep step) {
  if (blackOverlay) blackOverlay->SetActive(false);
  // AboutCategories drops the dark layer but leaves the category tile and the button copies as
  // they are.
  if (step == TutorialController::TutorialStep::AboutCategories) return;
  if (firstQuizCategoryItemGo) firstQuizCategoryItemGo->SetActive(false);
  if (navButtonBarContent) navButtonBarContent->SetActive(false);
}

engine::Image* UITutorialOverlay::GetButtonImageOfType(GS screen) const {
  switch (screen) {
    case GS::HomeScreen:
      return homeScreenButtonImage;
    case GS::EarnCoins:
      return earnCoinsButtonImage;
    case GS::QuizTime:
      return quizButtonImage;
    case GS::Bank:
      return bankButtonImage;
    case GS::Profile:
      return profileButtonImage;
    // Other screens have no copy. Callers must also expect null for the five above, as their image
    // may be unset.
    default:
      return nullptr;
  }
}

void UITutorialOverlay::SetNavBarButton(GS targetButtonType, bool isVisible, bool isActive) {
  // Remembered so that ActionNavBarButtonTapped can address the same button later without being
  // told which one it was.
  activeButtonType = targetButtonType;
  if (navButtonBarContent) navButtonBarContent->SetActive(isVisible);
  for (GS screen : {GS::HomeScreen, GS::EarnCoins, GS::QuizTime, GS::Bank, GS::Profile}) {
    engine::Image* copy = GetButtonImageOfType(screen);
    if (!copy || !copy->GetGameObject().Parent()) continue;
    // The alpha is set on the image's parent, so that everything under the holder fades with it. A
    // holder without a CanvasGroup gets one the first time and reuses it afterwards.
    engine::GameObject& holder = *copy->GetGameObject().Parent();
    auto* group = holder.GetComponent<engine::CanvasGroup>();
    if (!group) group = &holder.AddComponent<engine::CanvasGroup>();
    group->alpha = screen == targetButtonType ? 1.0f : 0.0f;
  }
  engine::Image* target = GetButtonImageOfType(targetButtonType);
  if (!target) return;
  // The quiz button has separate active and inactive sprites; the other copies keep their sprite
  // and are tinted.
  if (targetButtonType == GS::QuizTime) {
    target->sprite = isActive ? quizActiveSprite : quizInactiveSprite;
  } else {
    target->color = isActive ? activeColor : offColor;
  }
  // Moves the holder rather than the image, so the image keeps its place inside it. Without a
  // navigation bar the copy stays where it is.
  if (auto* bar = UI::UINavigationBar::Instance; bar && target->GetGameObject().Parent()) {
    if (auto* rect = target->GetGameObject().Parent()->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition3D(bar->GetNavButtonAnchoredPosition(targetButtonType));
  }
}

// Hiding comes before IncrementStep, so that whatever a listener shows for the new step is not
// hidden again by this call.
void UITutorialOverlay::ActionNavBarButtonTapped() {
  SetNavBarButton(activeButtonType, false, false);
  SetBlackOverlay(false);
  if (TutorialController::Instance) TutorialController::Instance->IncrementStep();
}

// The shift is relative to the current position. From y = -100, true gives -360 and a following
// false returns to -100; two calls with the same value add up, so callers have to alternate them.
void UITutorialOverlay::AdjustFirstQuizCategoryItemPosition(bool isEnergyEmpty) {
  if (!firstQuizCategoryItemGo) return;
  auto* rect = firstQuizCategoryItemGo->GetComponent<engine::RectTransform>();
  if (!rect) return;
  engine::Vector2 at = rect->AnchoredPosition();
  at.y += isEnergyEmpty ? -NotEnoughEnergyPanelSize : NotEnoughEnergyPanelSize;
  rect->SetAnchoredPosition(at);
}

void UITutorialOverlay::SetBlackOverlay(bool isActive) {
  if (blackOverlay) blackOverlay->SetActive(isActive);
}

}  // namespace com::ondrel::Velmora::Tutorial
