/*
 * Opens feedback dialogs through the shared registry with one richly filled record and compares
 * what the widgets of each layout then show. The parameterised suite sends the same record through
 * a table of layouts, while the single tests after it change a few fields and look at one
 * behaviour. Views are fetched by layout and read back by object path, with marker strings
 * standing in for widgets that show nothing. A view outlives a single opening, so several tests
 * open a second record on it and check that the earlier state gives way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "economy/UIDiamondCard.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "quiz/TutorialController.h"
#include "tests/ui/DialogTestSupport.h"
#include "ui/UIFeedbackScreenLayoutDescDiamondcardDesc.h"
#include "ui/UIFeedbackScreenLayoutDescOffercardDesc.h"

namespace {

using namespace dialog_support;
using FL = FeedbackScreenLayout;
using com::ondrel::Velmora::DiamondCardState;
using com::ondrel::Velmora::Reward;
using com::ondrel::Velmora::RewardType;

// A record whose every field says where it should show.
FeedbackScreenDataPtr MakeRecord(FL layout) {
  // The texts differ from field to field, so a layout that puts the wrong field into a widget
  // fails on the text itself.
  auto d = std::make_shared<FeedbackScreenData>();
  d->Layout = layout;
  d->Type = FeedbackScreenType::Quizzer;
  // The placeholder stands twice because ImageRewardDesc must replace both, giving "Title for
  // Sports and Sports" from ImageText. ImageDesc and TextOnly are expected to show it untouched.
  d->TitleKey = "Title for [QuizCategory] and [QuizCategory]";
  // Stays literal in the table's other rows that show it, but DescOffercardDesc expects "First 0".
  d->FirstDescriptionKey = "First [value]";
  d->SecondDescriptionKey = "Second";
  d->ThirdDescriptionKey = "Third";
  d->FourthDescriptionKey = "Fourth";
  d->ImageSpriteString = "Image_Trophy_Icon";
  d->ImageText = "Sports";
  d->ImageText2 = "7 days";
  d->ImageTextColor = {1, 0, 0, 1};
  d->ImageTextColor2 = {0, 1, 0, 1};
  d->ImageColor = {0.5f, 0.5f, 0.5f, 1};
  // Together with the plus flag below this shows as "+3" beside the diamond icon in the reward
  // layouts.
  d->Reward = std::make_shared<Reward>(RewardType::Diamonds, 3);
  d->IsAddPlusSignToCallToRewardText = true;
  d->HasCrossedPrice = true;
  d->CrossedPriceString = "4.99";
  d->PriceString = "2.99";
  d->HasSaleTag = true;
  d->SaleTagSpriteString = "Image_SaleTag";
  d->SaleTagText = "-40%";
  d->HasCloseButton = true;
  d->CallToActionButtonKey = "Go";
  // Read back as the card's level in the diamond card test further down.
  d->UpgradeLevel = 2;
  return d;
}

// The shown text of a widget by its object name inside the view's panel.
std::string TextAt(UIFeedbackScreen* v, const std::string& path) {
  // The path is relative to the content panel, with a slash between parent and child. Activity is
  // judged through the whole hierarchy, so a widget under an inactive parent counts as hidden too.
  // A missing object gives the same "<hidden>" as an inactive one.
  auto* o = v->contentPanel->Find(path);
  if (!o || !o->ActiveInHierarchy()) return "<hidden>";
  auto* t = o->GetComponent<engine::Text>();
  return t ? t->VisibleText() : "<no text>";
}
// Follows the same lookup rules as TextAt. An active image without a sprite gives an empty name,
// which differs from both markers.
std::string SpriteAt(UIFeedbackScreen* v, const std::string& path) {
  auto* o = v->contentPanel->Find(path);
  if (!o || !o->ActiveInHierarchy()) return "<hidden>";
  auto* i = o->GetComponent<engine::Image>();
  return i ? i->SpriteName() : "<no image>";
}

// One row of the layout table. Widgets that are not listed are not checked, so a new widget needs
// its own entry here to be covered.
struct LayoutCase {
  FL layout;
  std::map<std::string, std::string> texts;    // object path -> shown text
  std::map<std::string, std::string> sprites;  // object path -> sprite name
};

class LayoutFillTest : public DialogTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutFillTest, FillsItsWidgetsFromTheRecord) {
  registry_->OpenFeedbackScreen(MakeRecord(GetParam().layout));
  auto* v = View(GetParam().layout);
  // Has to hold before the paths are read: under an inactive panel each lookup would give
  // "<hidden>" and bury the real cause.
  ASSERT_TRUE(v->contentPanel->ActiveSelf());
  EXPECT_EQ(TextAt(v, "CallToAction/Label"), "Go");
  // The path is added to the failure message, since one run checks several widgets.
  for (const auto& [path, text] : GetParam().texts) EXPECT_EQ(TextAt(v, path), text) << path;
  for (const auto& [path, sprite] : GetParam().sprites) EXPECT_EQ(SpriteAt(v, path), sprite) << path;
}

// Has to stay equal to TitleKey in MakeRecord, as it stands for a title whose placeholders were
// left alone.
const std::string kTitle = "Title for [QuizCategory] and [QuizCategory]";

// The record carries no call-to-action reward, hence the "<hidden>" value in the
// DescDiamondcardDesc row. DescEmailToggle shows the second description as the label of its
// toggle, and the card layouts reuse ImageText and ImageText2 for the lines on the card.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutFillTest,
    ::testing::Values(
        LayoutCase{FL::ImageDesc,
                   {{"Title", kTitle}, {"FirstDescription", "First [value]"}, {"ImageDescription", "Sports"}},
                   {{"Image", "Image_Trophy_Icon"}}},
        LayoutCase{FL::RewardDesc, {{"FirstDescription", "First [value]"}, {"RewardValue", "+3"}},
                   {{"RewardImage", "Image_Diamond_Icon"}}},
        LayoutCase{FL::DescImageDesc,
                   {{"FirstDescription", "First [value]"}, {"ImageDescription", "Sports"}, {"SecondDescription", "Second"}},
                   {{"Image", "Image_Trophy_Icon"}}},
        LayoutCase{FL::DescRewardDesc,
                   {{"FirstDescription", "First [value]"}, {"RewardValue", "+3"}, {"SecondDescription", "Second"}},
                   {{"RewardImage", "Image_Diamond_Icon"}}},
        LayoutCase{FL::ImageRewardDesc,
                   {{"Title", "Title for Sports and Sports"}, {"ImageDescription", "Sports"}, {"RewardValue", "+3"},
                    {"FirstDescription", "First [value]"}},
                   {{"Image", "Image_Trophy_Icon"}, {"RewardImage", "Image_Diamond_Icon"}}},
        LayoutCase{FL::ImageDescDesc,
                   {{"ImageDescription", "Sports"}, {"FirstDescription", "First [value]"}, {"SecondDescription", "Second"}},
                   {{"Image", "Image_Trophy_Icon"}}},
        LayoutCase{FL::EMailDesc, {{"FirstDescription", "First [value]"}}, {}},
        LayoutCase{FL::TextOnly, {{"Title", kTitle}, {"FirstDescription", "First [value]"}}, {}},
        LayoutCase{FL::DescEmailToggle, {{"FirstDescription", "First [value]"}, {"Toggle/Label", "Second"}}, {}},
        LayoutCase{FL::DescDiamondcardDesc,
                   {{"FirstDescription", "First [value]"}, {"SecondDescription", "Second"}, {"CrossedPrice", "4.99"},
                    {"CallToAction/RewardValue", "<hidden>"}, {"SaleTag/SaleTagText", "-40%"}},
                   {{"SaleTag", "Image_SaleTag"}}},
        LayoutCase{FL::MiniDiamondcardDesc,
                   {{"CardTitle", "Sports"}, {"CardValidForDays", "7 days"}, {"FirstDescription", "First [value]"},
                    {"CrossedPrice", "4.99"}, {"SaleTag/SaleTagText", "-40%"}},
                   {{"CardImage", "Image_Trophy_Icon"}, {"SaleTag", "Image_SaleTag"}}},
        LayoutCase{FL::DescOffercardDesc,
                   {{"OfferCard/OfferCardText1", "Sports"}, {"OfferCard/OfferCardText2", "7 days"},
                    {"FirstDescription", "First 0"}, {"SecondDescription", "Second"}, {"ThirdDescription", "Third"},
                    {"FourthDescription", "Fourth"}},
                   {{"OfferCard", "Image_Trophy_Icon"}}}));

class FeedbackScreenLayoutTest : public DialogTest {};

// The record gets a reward of 50 coins for the button as well, so the test proves that the price
// wins over the reward amount in this layout.
TEST_F(FeedbackScreenLayoutTest, CardLayoutsWriteThePriceIntoTheCallToActionValue) {
  auto d = MakeRecord(FL::MiniDiamondcardDesc);
  d->CallToActionButtonTextReward = std::make_shared<Reward>(RewardType::Coins, 50);
  registry_->OpenFeedbackScreen(d);
  auto* v = View(FL::MiniDiamondcardDesc);
  EXPECT_EQ(v->buttonRewardText->text, "2.99");
}

TEST_F(FeedbackScreenLayoutTest, CardLayoutHidesCrossedPriceAndSaleTagWhenTheRecordHasNone) {
  auto d = MakeRecord(FL::DescDiamondcardDesc);
  // The price string, the tag sprite and the tag text stay filled, so the two flags alone must
  // hide the widgets.
  d->HasCrossedPrice = false;
  d->HasSaleTag = false;
  registry_->OpenFeedbackScreen(d);
  auto* v = View(FL::DescDiamondcardDesc);
  EXPECT_EQ(TextAt(v, "CrossedPrice"), "<hidden>");
  EXPECT_EQ(SpriteAt(v, "SaleTag"), "<hidden>");
  // The dialog's card shows the record's level, only shown: no slot, not the bank's card.
  auto* layout = dynamic_cast<UIFeedbackScreenLayoutDescDiamondcardDesc*>(v);
  // Stops the test here, because the next lines read through this pointer.
  ASSERT_NE(layout, nullptr);
  auto* card = layout->uiDiamondCard ? layout->uiDiamondCard->GetComponent<UIDiamondCard>() : nullptr;
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->CardLevel(), 2);
  EXPECT_EQ(card->CurrentCardState(), DiamondCardState::State::IdleNonInteractive);
  EXPECT_FALSE(card->IsActiveDiamondCard());
  EXPECT_EQ(card->Slot(), nullptr);
  // Level 2 goes with the sprite numbered 03.
  EXPECT_EQ(card->cardBackgroundImage->SpriteName(), "Image_Card_03");
  EXPECT_FALSE(card->buttonAction->interactable);
}

TEST_F(FeedbackScreenLayoutTest, CallToActionRewardShowsByTypeWithItsPlusSign) {
  struct Case {
    RewardType type;
    int value;
    bool plus;
    bool shown;
    std::string text;
    std::string sprite;
  };
  // The None row asks for a plus sign as well, to show that the flag does not bring up an empty
  // reward. Its text and sprite stay blank because they are compared just for rows that are shown.
  const Case cases[] = {{RewardType::None, 0, true, false, "", ""},
                        {RewardType::Coins, 50, true, true, "+50", "Image_Coins_Icon"},
                        {RewardType::Energy, 2, false, true, "2", "Image_Energy_icon"}};
  // The rows share one test, so a later opening has to bring back the widgets that the None row
  // hid.
  for (const auto& c : cases) {
    auto d = MakeRecord(FL::TextOnly);
    d->CallToActionButtonTextReward = std::make_shared<Reward>(c.type, c.value);
    d->IsAddPlusSignToCallToActionButtonTextReward = c.plus;
    registry_->OpenFeedbackScreen(d);
    auto* v = View(FL::TextOnly);
    EXPECT_EQ(v->buttonRewardImage->GetGameObject().ActiveSelf(), c.shown);
    EXPECT_EQ(v->buttonRewardText->GetGameObject().ActiveSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(v->buttonRewardText->text, c.text);
      EXPECT_EQ(v->buttonRewardImage->SpriteName(), c.sprite);
    }
  }
}

TEST_F(FeedbackScreenLayoutTest, WidthOverrideKeepsTheHeight) {
  auto* v = View(FL::TextOnly);
  auto* rect = v->buttonImage->GetComponent<engine::RectTransform>();
  // Taken before the first opening, so they are the view's own measures and not the result of a
  // record.
  const float w = rect->Width(), h = rect->Height();
  auto d = MakeRecord(FL::TextOnly);
  registry_->OpenFeedbackScreen(d);
  // MakeRecord leaves the override at its default, which must not touch the width.
  EXPECT_FLOAT_EQ(rect->Width(), w);
  d->OverrrideCTAButtonWidth = 300;
  // The same rect is measured again after the second opening; the width becomes 300 while the
  // height keeps its first value.
  registry_->OpenFeedbackScreen(d);
  EXPECT_FLOAT_EQ(rect->Width(), 300);
  EXPECT_FLOAT_EQ(rect->Height(), h);
}

TEST_F(FeedbackScreenLayoutTest, CallToActionButtonIsTintedWithTheRecordsColour) {
  auto d = MakeRecord(FL::TextOnly);
  // Three different channel values, so a swapped channel would show.
  d->CallToActionButtonColor = {0.2f, 0.4f, 0.6f, 1};
  registry_->OpenFeedbackScreen(d);
  EXPECT_EQ(View(FL::TextOnly)->buttonImage->color, engine::Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(FeedbackScreenLayoutTest, PictureOfAppOfferDialogsIsTheRunTimeIcon) {
  auto d = MakeRecord(FL::ImageDesc);
  // The record still names the trophy sprite, so the type must make the run-time icon win. Tint
  // and text colour come from the record as before: half grey for the picture, red for the text.
  d->Type = FeedbackScreenType::AppOffer;
  d->SetAppOfferAppIconSprite(engine::MakeSprite("https://cdn.example.com/icon.png"));
  registry_->OpenFeedbackScreen(d);
  auto* v = View(FL::ImageDesc);
  EXPECT_EQ(SpriteAt(v, "Image"), "https://cdn.example.com/icon.png");
  EXPECT_EQ(v->contentPanel->Find("Image")->GetComponent<engine::Image>()->color, engine::Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(v->contentPanel->Find("ImageDescription")->GetComponent<engine::Text>()->color, engine::Color(1, 0, 0, 1));
}

TEST_F(FeedbackScreenLayoutTest, SpriteTheAtlasLacksLeavesNoPicture) {
  auto d = MakeRecord(FL::ImageDesc);
  // The expected empty name means that the image is there and active but holds no sprite.
  d->ImageSpriteString = "Image_Nowhere";
  registry_->OpenFeedbackScreen(d);
  EXPECT_EQ(SpriteAt(View(FL::ImageDesc), "Image"), "");
}

TEST_F(FeedbackScreenLayoutTest, NoCloseDuringTheTutorial) {
  auto& t = SceneRef().CreateGameObject("Tutorial").AddComponent<com::ondrel::Velmora::Tutorial::TutorialController>();
  t.SetCurrentTutorialStep(com::ondrel::Velmora::Tutorial::TutorialController::TutorialStep::AboutCategories);
  ASSERT_TRUE(com::ondrel::Velmora::Tutorial::TutorialController::IsInTutorial());
  // The record asks for a close button, so it is the running tutorial that hides it and makes the
  // tap on the background fail.
  registry_->OpenFeedbackScreen(MakeRecord(FL::TextOnly));
  auto* v = View(FL::TextOnly);
  EXPECT_FALSE(v->closeButton->ActiveSelf());
  EXPECT_FALSE(v->backgroundCloseButton->Tap());
  t.SetCurrentTutorialStep(com::ondrel::Velmora::Tutorial::TutorialController::TutorialStep::Finish);
  // Opened anew after the last step, and the same record now gets its close button.
  registry_->OpenFeedbackScreen(MakeRecord(FL::TextOnly));
  EXPECT_TRUE(v->closeButton->ActiveSelf());
}

TEST_F(FeedbackScreenLayoutTest, TranslatedKeysShowTheirTextAndPlaceholdersAreReplacedInOrder) {
  auto* v = View(FL::TextOnly);
  EXPECT_EQ(v->GetLocalizedString(LocalizedString("Generic.Ok")), "OK");
  // A text that is no known key comes back unchanged, so callers may pass finished sentences.
  EXPECT_EQ(v->GetLocalizedString(LocalizedString("An already translated sentence.")), "An already translated sentence.");
  // Pairs are applied one after another over the whole text: "[a] [b] [a]" becomes "[b] [b] [b]"
  // and then "x x x". In the opposite order the result would be "[b] x [b]".
  const UIFeedbackScreen::Placeholders p{{"[a]", "[b]"}, {"[b]", "x"}};
  EXPECT_EQ(v->GetLocalizedString(LocalizedString("[a] [b] [a]"), &p), "x x x");
}

TEST_F(FeedbackScreenLayoutTest, ButtonsOfAViewHoldingNoRecordReportNone) {
  auto* v = View(FL::TextOnly);
  // The panel is switched on by hand, without the registry, so the view has no record when its
  // close handler runs. The handler must still report an outcome, with None as the type.
  v->contentPanel->SetActive(true);
  v->OnClose();
  EXPECT_EQ(outcomes_, std::vector<std::string>{"close:None"});
}

}  // namespace
