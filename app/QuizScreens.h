// The quiz screen's widget tree (countdown, progress, question, four answer buttons, picture
// area with verdict overlay and clip, page between questions, result and offer panels, cancel
// and report buttons) with the screen's coordinator, and the quiz-time screen's energy hint.
#pragma once

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace app {

// The button the back key taps on the quiz screen, if any: while the post-quiz offer shows, the
// button that hides it.
engine::Button* QuizScreenBackButton(const engine::Scene& scene);

// Fills the quiz and quiz-time screens of the main canvas; a screen the scene lacks is skipped.
void BuildQuizScreens(engine::Scene& scene);

}  // namespace app
