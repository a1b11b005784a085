#include "app/QuizScreens.h"

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "quiz/QuizManager.h"
#include "quiz/UIQuizAnswer.h"
#include "quiz/UIQuizCountdown.h"

namespace app {

using com::ondrel::Velmora::Quiz::QuizManager;
using com::ondrel::Velmora::Quiz::UIQuizAnswer;
using com::ondrel::Velmora::Quiz::UIQuizCountdown;
using engine::UiBuilder;

void BuildQuizScreens(engine::Scene& scene) {
  engine::GameObject* content = scene.Find("Canvas/Screens/ScreenQuiz/Content");
  if (!content) return;
  const bool wasActive = content->ActiveSelf();
  // Built active so every widget wakes; the screen switch hides it again.
  content->SetActive(true);

  auto& cancel = UiBuilder::AddButton(*content, "Cancel", "Cancel quiz");
  UiBuilder::AddText(*content, "Progress");

  auto& countdownGo = UiBuilder::Panel(*content, "Countdown", 300, 300);
  auto& countdown = countdownGo.AddComponent<UIQuizCountdown>();
  countdown.countdownText = &UiBuilder::AddText(countdownGo, "Number");

  auto& questionGo = UiBuilder::Panel(*content, "Question", 1000, 300);
  auto& category = UiBuilder::AddText(questionGo, "Category");
  auto& question = UiBuilder::AddText(questionGo, "Text");

  auto& overlay = UiBuilder::Panel(*content, "Verdict", 1000, 200);
  auto& overlayImage = overlay.AddComponent<engine::Image>();
  auto& verdictText = UiBuilder::AddText(overlay, "Text");

  auto& manager = content->AddComponent<QuizManager>();
  for (size_t i = 0; i < manager.quizAnswers.size(); ++i) {
    auto& button = UiBuilder::AddButton(*content, "Answer" + std::to_string(i + 1));
    auto& answer = button.GetGameObject().AddComponent<UIQuizAnswer>();
    answer.answerButton = &button;
    answer.answerText = UiBuilder::LabelOf(button.GetGameObject());
    answer.backgroundImage = button.GetGameObject().GetComponent<engine::Image>();
    manager.quizAnswers[i] = &answer;
  }

  auto& resultGo = UiBuilder::Panel(*content, "Result", 1000, 600);
  UiBuilder::AddText(resultGo, "Title", "Quiz finished");
  auto& reward = UiBuilder::AddText(resultGo, "Reward");
  auto& playTime = UiBuilder::AddText(resultGo, "PlayTime");
  auto& answers = UiBuilder::AddText(resultGo, "Correct");
  auto& wrong = UiBuilder::AddText(resultGo, "Wrong");
  auto& close = UiBuilder::AddButton(resultGo, "Close", "Continue");

  manager.quizCountdownGo = &countdownGo;
  manager.quizQuestionGo = &questionGo;
  manager.questionText = &question;
  manager.questionCategoryText = &category;
  manager.progressText = content->Find("Progress")->GetComponent<engine::Text>();
  manager.quizImageOverlayGo = &overlay;
  manager.quizImageOverlayImage = &overlayImage;
  manager.quizResultText = &verdictText;
  manager.quizResultGo = &resultGo;
  manager.resultRewardText = &reward;
  manager.resultAnswersText = &answers;
  manager.resultWrongAnswersText = &wrong;
  manager.resultPlayTimeText = &playTime;
  manager.closeResultButton = &close;
  manager.cancelQuizButtonGo = &cancel.GetGameObject();
  manager.cancelQuizButton = &cancel;

  countdownGo.SetActive(false);
  questionGo.SetActive(false);
  overlay.SetActive(false);
  resultGo.SetActive(false);
  content->SetActive(wasActive);
}

}  // namespace app
