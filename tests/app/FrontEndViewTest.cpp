// The front end's view of a scene on the test clock: button numbers that stay while a screen
// shows, the buttons a tap can reach under a dialog or the spinner, the words it draws, and the
// frames it answers without walking the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <regex>
#include <string>

#include "app/FrontEndView.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/InputBlocker.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/UiBuilder.h"
#include "quiz/UIQuizAnswer.h"
#include "tests/support/TestApp.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UIScreen.h"
#include "ui/UIWaitingSpinner.h"
#include "ui/UiInappNotification.h"

namespace {

using app::FrontEndModel;
using app::FrontEndView;
using app::ViewLine;
using engine::UiBuilder;
namespace UI = com::ondrel::Velmora::UI;

// Builds one small scene for the tests: a screen with the buttons Play and Invite, and beside it a
// dialog, a banner and a spinner that start hidden. GoogleTest makes a new fixture for each test,
// so model_ starts without numbers, and a first build of the untouched scene gives Play 1 and
// Invite 2. Expected numbers below rest on that.
class FrontEndViewTest : public testing_support::EngineTest {
 protected:
  FrontEndViewTest() {
    engine::Application::SetDataPath(VELMORA_DATA_DIR);  // the shipped localization tables
    engine::GameObject& canvas = SceneRef().CreateGameObject("Canvas");
    screen_ = &UiBuilder::Panel(canvas, "Screen");
    content_ = &UiBuilder::Panel(*screen_, "Content");
    UiBuilder::AddText(*content_, "Title", "Home");
    auto& screen = screen_->AddComponent<UI::UIScreen>();
    screen.content = content_;
    play_ = &UiBuilder::AddButton(*content_, "Play", "Play a quiz");
    invite_ = &UiBuilder::AddButton(*content_, "Invite", "Invite friends");

    dialogObject_ = &UiBuilder::Panel(canvas, "Dialog");
    dialogPanel_ = &UiBuilder::Panel(*dialogObject_, "Panel");
    auto& dialog = dialogObject_->AddComponent<UI::UIFeedbackScreen>();
    dialog.contentPanel = dialogPanel_;
    dialog.titleText = &UiBuilder::AddText(*dialogPanel_, "Title", "Out of energy");
    ok_ = &UiBuilder::AddButton(*dialogPanel_, "Ok", "OK");
    // Only the panel is switched off; the object with the UIFeedbackScreen stays active, and a
    // test opens the dialog by activating the panel. Banner and spinner are built the same way.
    dialogPanel_->SetActive(false);

    auto& bannerRoot = UiBuilder::Panel(canvas, "RewardNotification");
    bannerRoot.AddComponent<com::ondrel::Velmora::Notification::UiInappNotification>();
    banner_ = &UiBuilder::Panel(bannerRoot, "Banner");
    UiBuilder::AddText(*banner_, "Desc", "You earned 30 coins");
    close_ = &UiBuilder::AddButton(*banner_, "Close", "Close");
    banner_->SetActive(false);

    auto& spinnerRoot = UiBuilder::Panel(canvas, "Spinner");
    spinnerOverlay_ = &UiBuilder::Panel(spinnerRoot, "Overlay");
    UiBuilder::AddText(*spinnerOverlay_, "Busy", "Please wait…");
    spinnerRoot.AddComponent<UI::UIWaitingSpinner>().background = spinnerOverlay_;
    spinnerOverlay_->SetActive(false);
    Eng().StepFrames(1);
  }

  // The number drawn before a label, 0 when it has none.
  static int NumberOf(const std::vector<ViewLine>& lines, const std::string& label) {
    // rfind with position 0 tests only the start of the line, so "Play a quiz 120 coins" also
    // counts as "Play a quiz". The first line that fits wins.
    for (const ViewLine& l : lines)
      if (l.text.rfind(label, 0) == 0) return l.number;
    // -1 means that no such line is drawn, as against 0 for a line drawn without a number.
    return -1;
  }

  FrontEndModel model_;
  engine::GameObject* screen_ = nullptr;
  engine::GameObject* content_ = nullptr;
  engine::Button* play_ = nullptr;
  engine::Button* invite_ = nullptr;
  engine::GameObject* dialogObject_ = nullptr;
  engine::GameObject* dialogPanel_ = nullptr;
  engine::Button* ok_ = nullptr;
  engine::GameObject* banner_ = nullptr;
  engine::Button* close_ = nullptr;
  engine::GameObject* spinnerOverlay_ = nullptr;
};

TEST_F(FrontEndViewTest,
       AButtonKeepsItsNumberAcrossARedrawThatAddsABannerAndNewButtonsTakeNewNumbers) {
  const FrontEndView& first = model_.Build(SceneRef());
  EXPECT_EQ(first.title, "Home");
  EXPECT_EQ(NumberOf(first.screen, "Play a quiz"), 1);
  EXPECT_EQ(NumberOf(first.screen, "Invite friends"), 2);

  // The banner comes in above the screen, drawn before it in no order of ours: numbers stay.
  banner_->SetActive(true);
  // Invite now precedes Play among its siblings. Numbers handed out afresh in tree order would
  // swap 1 and 2, so the checks below show that the model remembers its buttons.
  invite_->GetGameObject().SetSiblingIndex(0);
  ASSERT_TRUE(model_.MayHaveChanged());
  const FrontEndView& second = model_.Build(SceneRef());
  EXPECT_EQ(NumberOf(second.screen, "Play a quiz"), 1);
  EXPECT_EQ(NumberOf(second.screen, "Invite friends"), 2);
  EXPECT_EQ(NumberOf(second.banner, "Close"), 3);
  EXPECT_EQ(model_.Target(1), play_);
  EXPECT_EQ(model_.Target(3), close_);

  // A button that goes away leaves its number unused; it comes back with the same one.
  invite_->GetGameObject().SetActive(false);
  model_.Build(SceneRef());
  // Target and WasGiven together tell a button that has gone from a number that was never drawn.
  EXPECT_EQ(model_.Target(2), nullptr);
  EXPECT_TRUE(model_.WasGiven(2));
  invite_->GetGameObject().SetActive(true);
  EXPECT_EQ(NumberOf(model_.Build(SceneRef()).screen, "Invite friends"), 2);
}

TEST_F(FrontEndViewTest, OnlyReachableButtonsAreNumbered) {
  struct Case {
    const char* name;
    bool dialog;
    bool busy;
    int play;  // expected numbers, 0 for none
    int ok;
  };
  // The cases share one model, and their order fixes the numbers: the first gives 1 and 2 to the
  // screen's buttons, so OK gets 3 when the dialog first opens. Under a dialog or the spinner the
  // screen is still drawn, hence 0 and not -1 for Play. In the last case OK lies under the spinner
  // and loses its number too.
  const Case cases[] = {
      {"screen alone", false, false, 1, -1},
      {"dialog open", true, false, 0, 3},
      {"busy spinner", false, true, 0, -1},
      {"dialog under the spinner", true, true, 0, 0},
  };
  for (const Case& c : cases) {
    dialogPanel_->SetActive(c.dialog);
    spinnerOverlay_->SetActive(c.busy);
    const FrontEndView& v = model_.Build(SceneRef());
    EXPECT_EQ(NumberOf(v.screen, "Play a quiz"), c.play) << c.name;
    const int ok = v.dialogs.empty() ? -1 : NumberOf(v.dialogs[0].lines, "OK");
    EXPECT_EQ(ok, c.ok) << c.name;
    if (c.dialog) {
      ASSERT_EQ(v.dialogs.size(), 1u) << c.name;
      EXPECT_EQ(v.dialogs[0].title, "Out of energy") << c.name;
    }
    EXPECT_EQ(v.busy.empty(), !c.busy) << c.name;
    // A number given earlier must lead to no button while that button is covered, or it would
    // still press it through the dialog or the spinner.
    if (c.play == 0) {
      EXPECT_EQ(model_.Target(1), nullptr) << c.name;
    }
  }
}

TEST_F(FrontEndViewTest, AFrameWithNothingChangedNeedsNoWalkAndEveryShownChangeIsSeen) {
  auto& amount = UiBuilder::AddText(play_->GetGameObject(), "Amount", "150");
  auto& coin = UiBuilder::AddImage(play_->GetGameObject(), "Coin",
                                   engine::MakeSprite("Image_Coins_Icon", "MainUI"));
  auto& group = content_->AddComponent<engine::CanvasGroup>();
  model_.Build(SceneRef());
  // Right after a build nothing has changed yet, so each true below comes from the change just
  // applied.
  EXPECT_FALSE(model_.MayHaveChanged());

  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes add up in this order. The group is hidden and shown again before the later ones,
  // so those act on content that is on display. A change counts even if the drawn words stay the
  // same, as with the colour at half alpha: a needless yes costs only a build, but a wrong no
  // would leave an old view.
  const Change changes[] = {
      {"text", [&] { amount.text = "149"; }},
      {"colour", [&] { amount.color.a = 0.5f; }},
      {"picture", [&] { coin.sprite = engine::MakeSprite("Image_Diamond_Icon", "MainUI"); }},
      {"interactable", [&] { invite_->interactable = false; }},
      {"group hides", [&] { group.alpha = 0; }},
      {"group shows", [&] { group.alpha = 0.5f; }},
      {"group input", [&] { group.interactable = false; }},
      {"activity", [&] { invite_->GetGameObject().SetActive(false); }},
      {"enabled", [&] { play_->SetEnabled(false); }},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_TRUE(model_.MayHaveChanged()) << c.name;
    model_.Build(SceneRef());
    EXPECT_FALSE(model_.MayHaveChanged()) << c.name;
  }
}

TEST_F(FrontEndViewTest, PricesNameTheirCurrencyAndDecorationsAreLeftOut) {
  UiBuilder::AddImage(play_->GetGameObject(), "Decoration",
                      engine::MakeSprite("Image_Menu_Home_Icon", "MainUI"));
  // The picture comes before its amount in the tree, yet the word is expected behind it: "150
  // coins". The home icon on the other button has no word and must leave "Play a quiz" bare.
  UiBuilder::AddImage(invite_->GetGameObject(), "Currency",
                      engine::MakeSprite("Image_Coins_Icon", "MainUI"));
  UiBuilder::AddText(invite_->GetGameObject(), "Value", "150");
  const FrontEndView& v = model_.Build(SceneRef());
  const std::string text = v.Text();
  EXPECT_NE(text.find("[1] Play a quiz\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[2] Invite friends 150 coins\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Image_"), std::string::npos) << text;
}

TEST_F(FrontEndViewTest, ACurrencyWordFollowsItsAmountInTheSingularAfterAOne) {
  // Each part of a label in the order drawn: a text, or a picture named by its sprite.
  struct Case {
    std::vector<const char*> parts;
    const char* shown;
  };
  // The word goes directly behind the digits, wherever the picture stands. With coins, "100 = ",
  // diamonds and "1", the first picture names the 100 and the second the 1, which puts "coins"
  // ahead of the equals sign. A 1 is singular even as "+1", 0 is plural, and energy has one form.
  // A label that already says "Coins" gets no second word.
  const Case cases[] = {
      {{"Image_Coins_Icon", "150"}, "Label 150 coins"},
      {{"Image_Coins_Icon", "1"}, "Label 1 coin"},
      {{"+1", "Image_Coins_Icon"}, "Label +1 coin"},
      {{"+25", "Image_Coins_Icon"}, "Label +25 coins"},
      {{"Image_Diamond_Icon", "0"}, "Label 0 diamonds"},
      {{"Image_Diamond_Icon", "1"}, "Label 1 diamond"},
      {{"Image_Coins_Icon", "100 = ", "Image_Diamond_Icon", "1"}, "Label 100 coins = 1 diamond"},
      {{"Image_Coins_Icon", "1 = ", "Image_Diamond_Icon", "12"}, "Label 1 coin = 12 diamonds"},
      {{"Image_Energy_icon", "+1"}, "Label +1 energy"},
      {{"Coins", "Image_Coins_Icon", "200"}, "Label Coins 200"},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto& button = UiBuilder::AddButton(*content_, "Case" + std::to_string(++n), "Label");
    int part = 0;
    for (const char* p : c.parts) {
      const std::string name = "Part" + std::to_string(++part);
      if (std::string(p).rfind("Image_", 0) == 0)
        UiBuilder::AddImage(button.GetGameObject(), name, engine::MakeSprite(p, "MainUI"));
      else
        UiBuilder::AddText(button.GetGameObject(), name, p);
    }
    const std::string text = model_.Build(SceneRef()).Text();
    // The bracket and the line break enclose the whole label. Without the break, "Label 1 coin"
    // would also be found in "Label 1 coins".
    EXPECT_NE(text.find("] " + std::string(c.shown) + "\n"), std::string::npos) << c.shown << "\n"
                                                                                << text;
    button.GetGameObject().SetActive(false);
  }
}

TEST_F(FrontEndViewTest, AnAmountRightAfterACurrencyPictureIsNamedByIt) {
  // A dialog's reward: the picture and the amount are two widgets side by side.
  auto& icon = UiBuilder::AddImage(*content_, "RewardImage",
                                   engine::MakeSprite("Image_Coins_Icon", "MainUI"));
  auto& amount = UiBuilder::AddText(*content_, "RewardValue", "100");
  // Each call builds the view, which also uses up a pending change.
  auto lines = [this] {
    std::vector<std::string> texts;
    for (const ViewLine& l : model_.Build(SceneRef()).screen) texts.push_back(l.text);
    return texts;
  };
  auto has = [&lines](const std::string& line) {
    const std::vector<std::string> all = lines();
    return std::find(all.begin(), all.end(), line) != all.end();
  };
  EXPECT_TRUE(has("100 coins"));
  amount.text = "1";
  EXPECT_TRUE(has("1 coin"));
  icon.sprite = engine::MakeSprite("Image_Diamond_Icon", "MainUI");
  // Asked before has(), whose build would clear the answer. The amount's own text is unchanged
  // here; only the picture beside it differs.
  ASSERT_TRUE(model_.MayHaveChanged()) << "the picture's change is the amount's too";
  EXPECT_TRUE(has("1 diamond"));
  amount.text = "Reward";
  EXPECT_TRUE(has("Reward")) << "only an amount takes the word";
  amount.text = "25";
  icon.GetGameObject().SetActive(false);
  EXPECT_TRUE(has("25")) << "a hidden picture names nothing";
  icon.GetGameObject().SetActive(true);
  icon.sprite = engine::MakeSprite("Image_Menu_Home_Icon", "MainUI");
  EXPECT_TRUE(has("25")) << "a decoration names nothing";
}

TEST_F(FrontEndViewTest, AfterAVerdictTheRightAnswerIsMarked) {
  auto& button = UiBuilder::AddButton(*content_, "Answer1", "Paris");
  auto& answer = button.GetGameObject().AddComponent<com::ondrel::Velmora::Quiz::UIQuizAnswer>();
  answer.backgroundImage = button.GetComponent<engine::Image>();
  ASSERT_NE(answer.backgroundImage, nullptr);
  // Before the verdict the background has its normal colour and no mark may show. Play and Invite
  // hold 1 and 2, so the new button is 3.
  answer.backgroundImage->color = answer.buttonNormalColor;
  EXPECT_EQ(NumberOf(model_.Build(SceneRef()).screen, "Paris"), 3);
  EXPECT_EQ(model_.View().Text().find("right answer"), std::string::npos);
  // Stands for a verdict: the right answer takes its own colour and can no longer be tapped. Its
  // line must stay in the view and carry the mark.
  answer.backgroundImage->color = answer.buttonCorrectAnswerColor;
  button.SetEnabled(false);
  ASSERT_TRUE(model_.MayHaveChanged());
  const std::string text = model_.Build(SceneRef()).Text();
  EXPECT_NE(text.find("Paris  <- right answer"), std::string::npos) << text;
}

std::string WithoutNumbers(const std::string& text) {
  // Removes "[12] " but leaves the "[x] " of a switch, as the pattern asks for digits between the
  // brackets.
  return std::regex_replace(text, std::regex(R"(\[\d+\] )"), "");
}

// A change of a shown widget updates its line from the widget, with no walk of the tree; a change
// of the tree's shape walks it. Either way the view is the one a fresh walk finds.
TEST_F(FrontEndViewTest, AWidgetsChangeUpdatesItsLineAloneAndTheViewStaysTheOneAWalkFinds) {
  auto& countdown = UiBuilder::AddText(*content_, "Countdown", "59:59 left");
  auto& price = UiBuilder::AddText(play_->GetGameObject(), "Price", "150");
  auto& coin = UiBuilder::AddImage(play_->GetGameObject(), "Coin",
                                   engine::MakeSprite("Image_Coins_Icon", "MainUI"));
  auto& sale =
      UiBuilder::AddImage(*content_, "Sale", engine::MakeSprite("Image_Menu_Home_Icon", "MainUI"));
  auto& toggleObject = UiBuilder::Panel(*content_, "Sound");
  auto& toggle = toggleObject.AddComponent<engine::Toggle>();
  UiBuilder::AddText(toggleObject, "Label", "Sound");
  auto& fieldObject = UiBuilder::Panel(*content_, "Email");
  auto& field = fieldObject.AddComponent<engine::InputField>();
  field.placeholder = "e-mail";
  // Starts empty for the case "a text appears": the widget is in the tree but has nothing to draw
  // yet.
  auto& hidden = UiBuilder::AddText(*content_, "Later", "");
  auto& hintObject = UiBuilder::Panel(*content_, "Hint");
  auto& hintGroup = hintObject.AddComponent<engine::CanvasGroup>();
  UiBuilder::AddText(hintObject, "Label", "Tap to continue");
  Eng().StepFrames(1);
  model_.Build(SceneRef());

  struct Change {
    const char* name;
    std::function<void()> apply;
    bool walks;
    const char* shows;  // a text the view shows after the change, or nullptr
  };
  // Each case builds on those before it. Text, colour, picture, switch and field changes need no
  // walk. A group needs one only when it crosses between shown and hidden: 1 to 0.5 does not, 0.5
  // to 0 does, 0 to 0.0005 still counts as hidden, and 0.0005 to 0.2 walks again. Turning a button
  // off walks too, and the line breaks around "Invite friends" show that its number has gone.
  const Change changes[] = {
      {"a countdown's text", [&] { countdown.text = "59:58 left"; }, false, "59:58 left"},
      {"a text appears", [&] { hidden.text = "Now you see me"; }, false, "Now you see me"},
      {"a text fades out", [&] { countdown.color.a = 0; }, false, nullptr},
      {"a text fades in", [&] { countdown.color.a = 1; }, false, "59:58 left"},
      {"a button's price", [&] { price.text = "120"; }, false, "[1] Play a quiz 120 coins"},
      {"a button's currency",
       [&] { coin.sprite = engine::MakeSprite("Image_Diamond_Icon", "MainUI"); }, false,
       "120 diamonds"},
      {"a picture with a word",
       [&] { sale.sprite = engine::MakeSprite("Image_SaleTag", "MainUI"); }, false, nullptr},
      {"a switch", [&] { toggle.SetIsOn(true); }, false, "[x] Sound"},
      {"a field's text", [&] { field.SetText("me@example.com"); }, false, "<me@example.com>"},
      {"the same text again", [&] { countdown.text = "59:58 left"; }, false, "59:58 left"},
      {"a group fades part way", [&] { hintGroup.alpha = 0.5f; }, false, "Tap to continue"},
      {"a group fades out", [&] { hintGroup.alpha = 0; }, true, nullptr},
      {"a group stays out", [&] { hintGroup.alpha = 0.0005f; }, false, nullptr},
      {"a group fades in", [&] { hintGroup.alpha = 0.2f; }, true, "Tap to continue"},
      {"a button turns off", [&] { invite_->interactable = false; }, true, "\nInvite friends\n"},
      {"an object goes", [&] { countdown.GetGameObject().SetActive(false); }, true, nullptr},
  };
  for (const Change& c : changes) {
    // Read before the change, so the difference below is what this one case cost.
    const uint64_t walks = model_.Walks();
    c.apply();
    const std::string text = model_.Build(SceneRef()).Text();
    EXPECT_EQ(model_.Walks() - walks, c.walks ? 1u : 0u) << c.name;
    // A fresh walk numbers the buttons afresh; the lines are the same.
    EXPECT_EQ(WithoutNumbers(text), WithoutNumbers(app::RenderScene(SceneRef()).text)) << c.name;
    if (c.shows) {
      EXPECT_NE(text.find(c.shows), std::string::npos) << c.name << "\n" << text;
    }
    EXPECT_FALSE(model_.MayHaveChanged()) << c.name;
  }
  EXPECT_EQ(model_.View().Text().find("59:58"), std::string::npos);
}

TEST(FrontEndViewTextTest, OnlyTheDigitsOfRunningCountdownsAreMasked) {
  // Each digit becomes one mark, so the width holds: "9:05" turns into "#:##". "1:2" has one digit
  // behind the colon and "12:345" three, where a countdown has two; "History: 10" has no digit
  // before it. These stay as they are.
  const struct {
    const char* text;
    const char* masked;
  } cases[] = {
      {"Collect in 59:55 minutes", "Collect in ##:## minutes"},
      {"Sale ends 1:02:03", "Sale ends #:##:##"},
      {"Sale ends 23:59:59\nCoins 300", "Sale ends ##:##:##\nCoins 300"},
      {"9:05 left", "#:## left"},
      {"Coins 300 · Energy 5/10", "Coins 300 · Energy 5/10"},
      {"Ratio 1:2", "Ratio 1:2"},
      {"12:345", "12:345"},
      {"History: 10", "History: 10"},
  };
  for (const auto& c : cases) EXPECT_EQ(app::WithoutCountdowns(c.text), c.masked) << c.text;
}

TEST(TrackedStringTest, OnlyAChangedValueCountsAsAChange) {
  engine::TrackedString s = "a";
  // Only differences from this value are checked, so the test does not depend on where the counter
  // starts.
  const uint64_t start = s.Revision();
  s = std::string("a");
  s = "a";
  EXPECT_EQ(s.Revision(), start);
  s = "b";
  EXPECT_EQ(s.Revision(), start + 1);
  s += "c";
  s.clear();
  // The new value "b", the append that makes "bc" and the clear count one each: 1 + 1 + 1 = 3.
  EXPECT_EQ(s.Revision(), start + 3);
  EXPECT_EQ(s, "");
}

TEST_F(FrontEndViewTest, TheScenesTypeMarksCoverSubclassesAndComponentsAddedLater) {
  const uint32_t screenBit = SceneRef().TypeBit<UI::UIScreen>();
  const uint32_t textBit = SceneRef().TypeBit<engine::Text>();
  // With a mark of 0 the EXPECT_FALSE below would pass without testing anything, so the test ends
  // here in that case.
  ASSERT_NE(screenBit, 0u);
  EXPECT_NE(screenBit, textBit);
  EXPECT_EQ(SceneRef().TypeBit<UI::UIScreen>(), screenBit);
  // The fixture added this screen before the mark was asked for here, so components that already
  // exist must carry it as well.
  EXPECT_TRUE(screen_->GetComponent<UI::UIScreen>()->TypeBits() & screenBit);
  auto& later = UiBuilder::AddText(*content_, "Later", "x");
  EXPECT_TRUE(later.TypeBits() & textBit);
  EXPECT_FALSE(later.TypeBits() & screenBit);
  // A subclass carries its base's mark, also when the base is marked after it came.
  const uint32_t graphicBit = SceneRef().TypeBit<engine::Graphic>();
  EXPECT_TRUE(later.TypeBits() & graphicBit);
}

// The view's revision, which decides whether the front end draws, moves only when what it shows
// reads differently.
TEST_F(FrontEndViewTest, TheViewRevisionMovesOnlyWhenTheViewReadsDifferently) {
  auto& amount = UiBuilder::AddText(*content_, "Amount", "150");
  model_.Build(SceneRef());
  struct Change {
    const char* name;
    std::function<void()> apply;
    bool shows;
  };
  // Later cases start from what earlier ones left. "text back and forth" assigns twice through the
  // comma operator, 149 to 148 and back, before the one build, so the view reads the same. Opening
  // the dialog adds several lines and takes the numbers off the screen's buttons, yet it counts as
  // a single step.
  const Change changes[] = {
      {"colour tween", [&] { amount.color.a = 0.6f; }, false},
      {"text", [&] { amount.text = "149"; }, true},
      {"text back and forth", [&] { amount.text = "148", amount.text = "149"; }, false},
      {"walk to the same view",
       [&] {
         invite_->GetGameObject().SetActive(false);
         invite_->GetGameObject().SetActive(true);
       },
       false},
      {"walk to a new view", [&] { dialogPanel_->SetActive(true); }, true},
      {"hidden by its colour", [&] { amount.color.a = 0; }, true},
  };
  for (const Change& c : changes) {
    const uint64_t before = model_.ViewRevision();
    c.apply();
    model_.Build(SceneRef());
    EXPECT_EQ(model_.ViewRevision(), before + (c.shows ? 1 : 0)) << c.name;
  }
}

// A button gets a number exactly when a tap reaches it: the view reads that from the walk's
// path, and it must agree with the widget's own answer.
struct ReachCase {
  // The name is more than a label: the test compares it with fixed strings to arrange the scene. A
  // name that matches none leaves the scene as it is, which "nothing in the way" relies on.
  const char* name;
  bool reachable;
};
class FrontEndReachTest : public FrontEndViewTest, public testing::WithParamInterface<ReachCase> {
 protected:
  // A modal layer on its own canvas sorted at order, shown.
  engine::GameObject& Blocker(int order) {
    // The layer is a root of its own beside "Canvas", so the sorting orders decide which is on
    // top. The cover is child 0; callers hide it through Child(0) or switch off the canvas on the
    // returned layer.
    engine::GameObject& layer = SceneRef().CreateGameObject("Modal");
    layer.AddComponent<engine::Canvas>().sortingOrder = order;
    engine::GameObject& cover = layer.CreateChild("Cover");
    cover.AddComponent<engine::InputBlocker>();
    return layer;
  }
};

TEST_P(FrontEndReachTest, AButtonIsNumberedExactlyWhenATapReachesIt) {
  const std::string name = GetParam().name;
  auto& root = *screen_->Parent();
  // The screen's canvas sits at 1, so Blocker(2) lies above it, Blocker(1) level with it and
  // Blocker(0) below. Only the one above takes the taps.
  root.AddComponent<engine::Canvas>().sortingOrder = 1;
  auto& raycaster = screen_->AddComponent<engine::GraphicRaycaster>();
  // The group and the raycaster sit above both buttons, so their switches affect Invite as well as
  // Play.
  auto& group = content_->AddComponent<engine::CanvasGroup>();
  if (name == "button disabled") play_->SetEnabled(false);
  if (name == "button not interactable") play_->interactable = false;
  if (name == "group takes no input") group.interactable = false;
  if (name == "group lets taps through") group.blocksRaycasts = false;
  if (name == "a disabled group") {
    group.interactable = false;
    group.SetEnabled(false);
  }
  if (name == "hit-tester disabled") raycaster.SetEnabled(false);
  if (name == "blocker on a higher canvas") Blocker(2);
  if (name == "blocker on the same canvas") Blocker(1);
  if (name == "blocker on a lower canvas") Blocker(0);
  // This case and the next take a higher blocker out of play in two ways: by hiding its cover and
  // by switching off the canvas it is sorted by.
  if (name == "hidden blocker") Blocker(2).Child(0)->SetActive(false);
  if (name == "blocker whose canvas is off")
    Blocker(2).GetComponent<engine::Canvas>()->SetEnabled(false);
  if (name == "canvas of the blocker sorted by a nested canvas") {
    // The nearest canvas decides: the button's own canvas is sorted above the blocker.
    Blocker(2);
    content_->AddComponent<engine::Canvas>().sortingOrder = 3;
  }
  Eng().StepFrames(1);
  // The widget's own answer is held against the table first, so a wrong table entry fails here and
  // not in the checks of the view.
  ASSERT_EQ(play_->IsTappable(), GetParam().reachable) << "the case itself";
  const FrontEndView& v = model_.Build(SceneRef());
  const int number = NumberOf(v.screen, "Play a quiz");
  EXPECT_EQ(number > 0, GetParam().reachable);
  // In a fresh model a reachable Play is numbered first and gets 1. When only Play is switched
  // off, 1 goes to Invite, so the target is compared with play_ and not with null.
  EXPECT_EQ(model_.Target(1) == play_, GetParam().reachable);
  // The other button on the screen is untouched by the button's own switches.
  const bool ownSwitch = name.rfind("button", 0) == 0;
  EXPECT_EQ(NumberOf(v.screen, "Invite friends") > 0, GetParam().reachable || ownSwitch);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrontEndReachTest,
    testing::Values(
        ReachCase{"nothing in the way", true}, ReachCase{"button disabled", false},
        ReachCase{"button not interactable", false}, ReachCase{"group takes no input", false},
        ReachCase{"group lets taps through", false}, ReachCase{"a disabled group", true},
        ReachCase{"hit-tester disabled", false}, ReachCase{"blocker on a higher canvas", false},
        ReachCase{"blocker on the same canvas", true}, ReachCase{"blocker on a lower canvas", true},
        ReachCase{"hidden blocker", true}, ReachCase{"blocker whose canvas is off", true},
        ReachCase{"canvas of the blocker sorted by a nested canvas", true}),
    [](const testing::TestParamInfo<ReachCase>& info) {
      // GoogleTest takes only letters, digits and underscores here, so "hit-tester disabled"
      // becomes "hit_tester_disabled". Two case names must not differ in spaces or punctuation
      // alone, or they would collide.
      std::string n = info.param.name;
      // The cast is needed because isalnum is undefined for a negative char.
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

}  // namespace
