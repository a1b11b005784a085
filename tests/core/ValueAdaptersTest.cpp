// Screen pieces that mirror shared values, switch components by a flag or open their children.
#include <gtest/gtest.h>

#include "core/GameState.h"
#include "core/ImageFillSetter.h"
#include "core/InputFieldReplacer.h"
#include "core/LifecycleEventRaiser.h"
#include "core/TextReplacer.h"
#include "core/UICopyUserIDButton.h"
#include "core/UIDisableIfBoolVariable.h"
#include "core/UIEnableAllChildren.h"
#include "core/UISetUserID.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "platform/Device.h"
#include "tests/core/SaveGameTestApp.h"

namespace {

using namespace ScriptableObjects::Variables;
using com::ondrel::Velmora::GameState;

class ValueAdaptersTest : public savegame_test::SaveGameTestApp {};

TEST_F(ValueAdaptersTest, TextReplacer_CopiesOnEnableAndEveryFrameOnlyWhenAskedTo) {
  IntVariable& score = IntVariable::GetShared("Score", 3);
  auto& label = scene_->CreateGameObject("Label");
  label.SetActive(false);
  auto& text = label.AddComponent<engine::Text>();
  auto& replacer = label.AddComponent<TextReplacer>();
  replacer.Text = &text;
  replacer.Variable = &score;
  label.SetActive(true);
  EXPECT_EQ(text.text, "3");
  score.SetValue(4);
  engine_->StepFrames(1);
  EXPECT_EQ(text.text, "3");
  replacer.AlwaysUpdate = true;
  engine_->StepFrames(1);
  EXPECT_EQ(text.text, "4");
  BoolVariable flag("Flag", true);
  replacer.Variable = &flag;
  engine_->StepFrames(1);
  EXPECT_EQ(text.text, "True");
}

TEST_F(ValueAdaptersTest, InputFieldReplacerAndImageFill) {
  StringVariable& mail = StringVariable::GetShared("Mail");
  mail.SetValue("a@b.de");
  auto& object = scene_->CreateGameObject("Field");
  object.SetActive(false);
  auto& field = object.AddComponent<engine::InputField>();
  auto& replacer = object.AddComponent<InputFieldReplacer>();
  replacer.Text = &field;
  replacer.Variable = &mail;
  auto& image = object.AddComponent<engine::Image>();
  auto& fill = object.AddComponent<ImageFillSetter>();
  fill.Image = &image;
  fill.Variable = 5.0f;
  fill.Min = 0.0f;
  fill.Max = 10.0f;
  object.SetActive(true);
  engine_->StepFrames(1);
  EXPECT_EQ(field.Text(), "a@b.de");
  EXPECT_FLOAT_EQ(image.fillAmount, 0.5f);
  fill.Max = 0.0f;  // min equal to max
  engine_->StepFrames(1);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(ImageFillSetter::Fraction(20, 0, 10), 1.0f);
}

TEST_F(ValueAdaptersTest, UIDisableIfBoolVariable_DecidesEachTimeItIsShown) {
  BoolVariable& energySave = BoolVariable::GetShared("IsEnergySaveMode");
  auto& screen = scene_->CreateGameObject("Screen");
  auto& video = screen.AddComponent<engine::Image>();
  screen.SetActive(false);
  auto& disabler = screen.AddComponent<UIDisableIfBoolVariable>();
  disabler.boolVariable = &energySave;
  disabler.gameObjectsToDisable = {&video};
  energySave.SetValue(true);
  screen.SetActive(true);
  EXPECT_FALSE(video.Enabled());
  energySave.SetValue(false);
  EXPECT_FALSE(video.Enabled()) << "no live listening";
  screen.SetActive(false);
  screen.SetActive(true);
  EXPECT_TRUE(video.Enabled());
}

TEST_F(ValueAdaptersTest, UIEnableAllChildrenAndLifecycleEvents) {
  auto& parent = scene_->CreateGameObject("Parent");
  parent.SetActive(false);
  auto& a = parent.CreateChild("A");
  auto& b = parent.CreateChild("B");
  a.SetActive(false);
  b.SetActive(false);
  parent.AddComponent<com::ondrel::Velmora::UIEnableAllChildren>();
  auto& raiser = parent.AddComponent<LifecycleEventRaiser>();
  int starts = 0, enables = 0;
  auto s1 = raiser.OnStartEvent.Subscribe([&] { ++starts; });
  auto s2 = raiser.OnEnableEvent.Subscribe([&] { ++enables; });
  parent.SetActive(true);
  engine_->StepFrames(1);
  parent.SetActive(false);
  parent.SetActive(true);
  engine_->StepFrames(1);
  EXPECT_TRUE(a.ActiveSelf());
  EXPECT_TRUE(b.ActiveSelf());
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(enables, 2);
}

TEST_F(ValueAdaptersTest, UserIdWidgetsShowAndCopyTheBackendId) {
  auto& core = scene_->CreateGameObject("Core");
  auto& state = core.AddComponent<GameState>();
  auto& label = scene_->CreateGameObject("UserId");
  label.SetActive(false);
  auto& text = label.AddComponent<engine::Text>();
  label.AddComponent<com::ondrel::Velmora::UISetUserID>();
  auto& button = label.AddComponent<engine::Button>();
  label.AddComponent<com::ondrel::Velmora::UICopyUserIDButton>();

  label.SetActive(true);
  EXPECT_EQ(text.text, "-9999");
  state.UserIdFromServer = 1234;
  label.SetActive(false);
  label.SetActive(true);
  EXPECT_EQ(text.text, "1234");
  EXPECT_TRUE(button.Tap());
  EXPECT_EQ(platform::Device::GetClipboard(), "1234");
  EXPECT_FALSE(platform::Device::Toasts().empty());
}

}  // namespace
