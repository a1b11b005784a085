/*
 * Checks how reward types, reward sources, currencies, quiz categories, payout types and card
 * levels become sprite names, and which of those names exist in the loaded atlases. The fixture
 * points the engine at the shipped data and adds one SpriteAtlasController to the scene; from then
 * on the tests go through that class's static functions and static atlas pointers. Functions that
 * end in a name return a string even when no such sprite exists, while the sprite functions return
 * a pointer that is null on a miss. The last test leaves the fixture aside and loads an atlas
 * directly.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/SpriteAtlas.h"
#include "tests/support/TestApp.h"
#include "ui/SpriteAtlasController.h"

namespace {

using com::ondrel::Velmora::CurrencyType;
using com::ondrel::Velmora::RewardType;
using com::ondrel::Velmora::Notification::RewardSource;
using com::ondrel::Velmora::Offerwall::OfferwallEntry;
using com::ondrel::Velmora::Payout::PayoutType;
using State = com::ondrel::Velmora::QuizCategory::QuizCategoryData::State;

class SpriteAtlasControllerTest : public testing_support::EngineTest {
 protected:
  SpriteAtlasControllerTest() {
    // The data path has to be set before the component is added: the atlases load as the component
    // wakes, and their files are looked up below this path.
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    SceneRef().CreateGameObject("Sprites").AddComponent<SpriteAtlasController>();
  }
  static std::string NameOf(const engine::SpritePtr& s) { return s ? s->name : "<none>"; }
};

TEST_F(SpriteAtlasControllerTest, ThreeAtlasesLoadWhenTheComponentWakes) {
  // These are ASSERTs because the lookups below mean nothing without the atlases, so the test
  // stops here if one did not load.
  ASSERT_NE(SpriteAtlasController::atlasMainUI, nullptr);
  ASSERT_NE(SpriteAtlasController::atlasBanner, nullptr);
  ASSERT_NE(SpriteAtlasController::atlasBot, nullptr);
  // A bot's sprite is named by its bare number, so 7 finds "7".
  EXPECT_EQ(NameOf(SpriteAtlasController::GetBotSprite(7)), "7");
  EXPECT_EQ(SpriteAtlasController::GetBotSprite(7)->atlas, "SpriteAtlases/Bots");
  EXPECT_EQ(NameOf(SpriteAtlasController::GetBannerSprite("Banner_QuizOfTheDay")), "Banner_QuizOfTheDay");
  EXPECT_EQ(NameOf(SpriteAtlasController::GetBannerSprite("Image_Coins_Icon")), "<none>");  // other atlas
  EXPECT_EQ(NameOf(SpriteAtlasController::GetAtlasSprite("image_coins_icon")), "<none>");  // case counts
}

TEST_F(SpriteAtlasControllerTest, RewardsAndSources) {
  // None and Ep have no icon, so a null sprite is a regular answer that callers must handle. The
  // lower-case "icon" in the energy name has to stay as it is, since atlas names are matched with
  // case.
  const std::pair<RewardType, const char*> rewards[] = {{RewardType::None, "<none>"},
                                                        {RewardType::Coins, "Image_Coins_Icon"},
                                                        {RewardType::Energy, "Image_Energy_icon"},
                                                        {RewardType::Diamonds, "Image_Diamond_Icon"},
                                                        {RewardType::Ep, "<none>"},
                                                        {RewardType::Notes, "Image_Notes_Icon"}};
  for (const auto& [type, name] : rewards) EXPECT_EQ(NameOf(SpriteAtlasController::GetRewardSprite(type)), name);
  // The two energy restores differ in their picture: paying with coins shows the coin, the
  // offerwall one shows energy. Quiz and the cast value 99 give no sprite, with no placeholder
  // taking their place.
  const std::pair<RewardSource, const char*> sources[] = {
      {RewardSource::Fyber, "Image_FyberLogo_Icon"},
      {RewardSource::DailyTaskInvite, "TaskAddFriend_Image"},
      {RewardSource::Quiz, "<none>"},
      {RewardSource::EnergyRestoreWithCoins, "Image_Coins_Icon"},
      {RewardSource::FyberDailyTask, "Image_DailyTask_Icon"},
      {RewardSource::EnergyRestoreWithOfferwall, "Image_Energy_icon"},
      {static_cast<RewardSource>(99), "<none>"}};
  for (const auto& [source, name] : sources) {
    EXPECT_EQ(NameOf(SpriteAtlasController::GetRewardSourceSprite(source)), name);
  }
}

TEST_F(SpriteAtlasControllerTest, Currencies) {
  struct Case {
    CurrencyType type;
    bool locked;
    const char* name;
  };
  // Coin and Diamond switch to a grey picture when locked. Energy has no grey one: unlocked gives
  // the empty icon and locked gives the same icon as the energy reward. DepotCoin gives no sprite
  // either way.
  const Case cases[] = {{CurrencyType::Coin, false, "Image_Coins_Icon"},   {CurrencyType::Coin, true, "Image_Coin_Grey"},
                        {CurrencyType::Diamond, false, "Image_Diamond_Icon"}, {CurrencyType::Diamond, true, "Image_Diamond_Grey"},
                        {CurrencyType::Energy, false, "Image_EnergyEmpty_icon"}, {CurrencyType::Energy, true, "Image_Energy_icon"},
                        {CurrencyType::DepotCoin, false, "<none>"},         {CurrencyType::DepotCoin, true, "<none>"}};
  for (const auto& c : cases) EXPECT_EQ(NameOf(SpriteAtlasController::GetCurrencySprite(c.type, c.locked)), c.name);
  // This variant takes no locked flag. For Energy it returns the name that the sprite lookup uses
  // when locked, and a currency without a picture gives an empty string instead of a null pointer.
  EXPECT_EQ(SpriteAtlasController::GetCurrencySpriteString(CurrencyType::Energy), "Image_Energy_icon");
  EXPECT_EQ(SpriteAtlasController::GetCurrencySpriteString(CurrencyType::DepotCoin), "");
}

TEST_F(SpriteAtlasControllerTest, CategoriesFallBackToThePlaceholder) {
  // Category ids come in lower case with underscores, and the sprite name joins the capitalised
  // words: food_and_drinks ends in FoodAndDrinks. The fallback for an unknown id already happens
  // at the name stage.
  EXPECT_EQ(SpriteAtlasController::GetQuizCategorySpriteName("sports_trivia"), "Image_QuizTopic_SportsTrivia");
  EXPECT_EQ(SpriteAtlasController::GetQuizCategorySpriteName("food_and_drinks"), "Image_QuizTopic_FoodAndDrinks");
  EXPECT_EQ(SpriteAtlasController::GetQuizCategorySpriteName("knitting"), "Image_QuizTopic_Placeholder");
  // Going through the sprite lookup as well proves that the placeholder is really in the atlas,
  // which the name check above cannot show.
  EXPECT_EQ(NameOf(SpriteAtlasController::GetQuizCategorySprite("knitting")), "Image_QuizTopic_Placeholder");
  EXPECT_EQ(NameOf(SpriteAtlasController::GetCategoryStatusSprite(State::Unlocked)), "Image_QuiztopicBought_Icon");
  EXPECT_EQ(NameOf(SpriteAtlasController::GetCategoryStatusSprite(State::Cooldown)), "Image_QuiztopicCooldown_Icon");
  // A locked category has no status sprite, so the result is null and not a placeholder.
  EXPECT_EQ(NameOf(SpriteAtlasController::GetCategoryStatusSprite(State::Locked)), "<none>");
}

TEST_F(SpriteAtlasControllerTest, PayoutsFallBackToThePlaceholderKeepingTheEmptyMark) {
  // The flag true gives the plain logo name and false adds "Empty" to it.
  EXPECT_EQ(SpriteAtlasController::GetPayoutTypeLogoSpriteName(PayoutType::Amazon, true), "Image_PayoutAmazon");
  EXPECT_EQ(SpriteAtlasController::GetPayoutTypeLogoSpriteName(PayoutType::PayPal, false), "Image_PayoutPayPalEmpty");
  EXPECT_EQ(SpriteAtlasController::GetPayoutTypeLogoSpriteName(PayoutType::Skrill, true), "Image_PayoutPlaceholder");
  // The suffix is added after the fallback, so a payout type without a logo of its own still shows
  // the difference between the two states.
  EXPECT_EQ(SpriteAtlasController::GetPayoutTypeLogoSpriteName(PayoutType::Skrill, false), "Image_PayoutPlaceholderEmpty");
  EXPECT_EQ(NameOf(SpriteAtlasController::GetPayoutTypeLogoSprite(PayoutType::Stripe, false)), "Image_PayoutPlaceholderEmpty");
}

TEST_F(SpriteAtlasControllerTest, CardsAndUpgrades) {
  // Upgrade indexes count from 0 and card names from 1, so 0 gives 01 and 3 gives 04. Indexes
  // outside 0 to 3 give an empty name.
  EXPECT_EQ(SpriteAtlasController::GetRoboUpgradeLogoSpriteName(0), "Image_Card_01");
  EXPECT_EQ(SpriteAtlasController::GetRoboUpgradeLogoSpriteName(3), "Image_Card_04");
  EXPECT_EQ(SpriteAtlasController::GetRoboUpgradeLogoSpriteName(4), "");
  EXPECT_EQ(SpriteAtlasController::GetRoboUpgradeLogoSpriteName(-1), "");
  // Levels are shifted by one in the same way, and the flag adds "_Grey". There is no upper limit
  // here: level 9 becomes 10 behind a fixed "0", which makes "010".
  EXPECT_EQ(SpriteAtlasController::GetCardBackgroundSpriteNameByLevel(3, false), "Image_Card_04");
  EXPECT_EQ(SpriteAtlasController::GetCardBackgroundSpriteNameByLevel(2, true), "Image_Card_03_Grey");
  EXPECT_EQ(SpriteAtlasController::GetCardBackgroundSpriteNameByLevel(9, false), "Image_Card_010");
  // No sprite carries that name, so a level beyond the drawn cards comes out as null at the sprite
  // stage.
  EXPECT_EQ(NameOf(SpriteAtlasController::GetCardBackgroundSpriteByLevel(9, false)), "<none>");
}

TEST_F(SpriteAtlasControllerTest, InhouseAppIcons) {
  // The icon names follow no common pattern, so they cannot be built from the entry's name. The
  // third entry has no icon here.
  EXPECT_EQ(NameOf(SpriteAtlasController::GetInhouseAppIcon(OfferwallEntry::Sprellow)), "Image_Sprellow");
  EXPECT_EQ(NameOf(SpriteAtlasController::GetInhouseAppIcon(OfferwallEntry::Tavrin)), "Image_TavrinLogo_Icon");
  EXPECT_EQ(NameOf(SpriteAtlasController::GetInhouseAppIcon(OfferwallEntry::Fyber)), "<none>");
}

// Uses plain TEST, so there is no controller that loads atlases first, and the data path has to be
// set in the body.
TEST(SpriteAtlasLoad, MissingAtlasIsAnErrorAndYieldsNone) {
  // The error is expected, so it is kept off the console; the captured log still receives it.
  // Clearing the capture ensures that the match below comes from this load.
  engine::Log::SetConsoleEnabled(false);
  engine::Log::ClearCaptured();
  engine::Application::SetDataPath(VELMORA_DATA_DIR);
  EXPECT_EQ(engine::SpriteAtlas::Load("SpriteAtlases/Nowhere"), nullptr);
  // The message names the full file: data path, then atlas name, then ".txt".
  EXPECT_TRUE(engine::Log::Contains("SpriteAtlas | 'SpriteAtlases/Nowhere' not found at " + std::string(VELMORA_DATA_DIR) +
                                    "/SpriteAtlases/Nowhere.txt"));
}

}  // namespace
