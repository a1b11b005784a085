/*
 * Turns game values into sprite names and looks those names up in atlases held by static pointers.
 * Most rules come as a pair: one method builds the name and its partner passes it to
 * GetAtlasSprite. An empty name is how a rule says there is no picture, and Find turns it into
 * null. LoadAtlases has to run first, because until then look-ups give null and the rules with a
 * fallback choose their placeholder.
 */
#include "ui/SpriteAtlasController.h"

#include <iterator>

#include "core/Helpers.h"
#include "engine/SpriteAtlas.h"
#include "engine/Statics.h"

using com::ondrel::Velmora::CurrencyType;
using com::ondrel::Velmora::RewardType;
using com::ondrel::Velmora::Notification::RewardSource;
using com::ondrel::Velmora::Offerwall::OfferwallEntry;
using com::ondrel::Velmora::Payout::PayoutType;
using com::ondrel::Velmora::QuizCategory::QuizCategoryData;

std::shared_ptr<engine::SpriteAtlas> SpriteAtlasController::atlasMainUI;
std::shared_ptr<engine::SpriteAtlas> SpriteAtlasController::atlasBanner;
std::shared_ptr<engine::SpriteAtlas> SpriteAtlasController::atlasBot;

namespace {

// Gives the engine a function that empties the three pointers, since static members are not tied
// to the life of a component.
const bool registered = engine::Statics::Register([] {
  SpriteAtlasController::atlasMainUI.reset();
  SpriteAtlasController::atlasBanner.reset();
  SpriteAtlasController::atlasBot.reset();
});

// Member names of the payout brands, as the logo sprites are named.
std::string PayoutName(PayoutType type) {
  // The enum value is the index, so the order here must follow PayoutType: value 3 gives PayPal.
  static constexpr const char* kNames[] = {"Amazon",      "Blizzard", "GooglePlay", "PayPal", "Paysafe", "Playstation",
                                           "XBox",        "Zalando",  "Skrill",     "Stripe", "Steam"};
  const int v = static_cast<int>(type);
  // A value beyond the table becomes its number, so 11 gives "11". GetPayoutTypeLogoSpriteName
  // then falls back to the placeholder unless the atlas has a sprite of that name.
  if (v >= 0 && v < static_cast<int>(std::size(kNames))) return kNames[v];
  return std::to_string(v);
}

engine::SpritePtr Find(const std::shared_ptr<engine::SpriteAtlas>& atlas, const std::string& name) {
  // Covers both an atlas that is not loaded and a rule that gave no name, so the methods above it
  // need no checks of their own.
  if (!atlas || name.empty()) return nullptr;
  return atlas->GetSprite(name);
}

}  // namespace

// May be called again, as each assignment replaces the atlas held before. The mention of
// registered only marks the constant as used and does nothing at run time.
void SpriteAtlasController::LoadAtlases() {
  (void)registered;
  atlasMainUI = engine::SpriteAtlas::Load(kMainUIAtlas);
  atlasBanner = engine::SpriteAtlas::Load(kBannerAtlas);
  atlasBot = engine::SpriteAtlas::Load(kBotsAtlas);
}

void SpriteAtlasController::Awake() { LoadAtlases(); }

engine::SpritePtr SpriteAtlasController::GetAtlasSprite(const std::string& spriteName) {
  return Find(atlasMainUI, spriteName);
}

engine::SpritePtr SpriteAtlasController::GetBannerSprite(const std::string& spriteName) {
  return Find(atlasBanner, spriteName);
}

// Bot sprites are named by the bare decimal id, so bot 7 is looked up as "7".
engine::SpritePtr SpriteAtlasController::GetBotSprite(int botID) { return Find(atlasBot, std::to_string(botID)); }

std::string SpriteAtlasController::GetRewardSpriteName(RewardType rewardType) {
  switch (rewardType) {
    case RewardType::Coins: return "Image_Coins_Icon";
    // The lower-case "icon" belongs to the sprite's name. Look-up goes by exact name, so do not
    // align it with its neighbours.
    case RewardType::Energy: return "Image_Energy_icon";
    case RewardType::Diamonds: return "Image_Diamond_Icon";
    case RewardType::Notes: return "Image_Notes_Icon";
    // The empty name makes GetRewardSprite return null for the remaining reward types.
    default: return {};
  }
}

engine::SpritePtr SpriteAtlasController::GetRewardSprite(RewardType rewardType) {
  return GetAtlasSprite(GetRewardSpriteName(rewardType));
}

std::string SpriteAtlasController::GetRewardSourceSpriteName(RewardSource source) {
  // There is no default case, so a compiler that checks enum switches can point out a source added
  // later without a name. Such a value ends at the empty name below the switch.
  switch (source) {
    case RewardSource::Fyber: return "Image_FyberLogo_Icon";
    case RewardSource::TapResearch: return "Image_TapResearchLogo_Icon";
    case RewardSource::VideoAd: return "Image_VideoLogo_Icon";
    case RewardSource::Accumulated: return "Image_CoinPile_Icon";
    case RewardSource::DailyTaskQuiz: return "Image_Menu_Quiz_active_Icon";
    case RewardSource::DailyTaskVideo: return "Image_VideoLogo_Icon";
    case RewardSource::DailyTaskInvite: return "TaskAddFriend_Image";
    // Listed on purpose although it has no picture, which keeps the switch complete.
    case RewardSource::Quiz: return {};
    case RewardSource::EnergyRestoreWithVideo: return "Image_VideoLogo_Icon";
    case RewardSource::EnergyRestoreWithCoins: return "Image_Coins_Icon";
    case RewardSource::QuizOfTheDay: return "Image_DailyQuiz_Icon";
    case RewardSource::CategoryOfTheDay: return "Image_DailyTask_Icon";
    case RewardSource::RewardedPush: return "Image_NotificationReward_Icon";
    case RewardSource::AppRating: return "Image_RateApp_Icon";
    case RewardSource::FyberDailyTask: return "Image_DailyTask_Icon";
    case RewardSource::EnergyRestoreWithOfferwall: return "Image_Energy_icon";
  }
  return {};
}

engine::SpritePtr SpriteAtlasController::GetRewardSourceSprite(RewardSource source) {
  return GetAtlasSprite(GetRewardSourceSpriteName(source));
}

engine::SpritePtr SpriteAtlasController::GetCategoryStatusSprite(QuizCategoryData::State status) {
  switch (status) {
    case QuizCategoryData::State::Unlocked: return GetAtlasSprite("Image_QuiztopicBought_Icon");
    case QuizCategoryData::State::Cooldown: return GetAtlasSprite("Image_QuiztopicCooldown_Icon");
    // The other states have no status picture, so callers must expect null.
    default: return nullptr;
  }
}

std::string SpriteAtlasController::GetQuizCategorySpriteName(const std::string& quizCategory) {
  const std::string name = "Image_QuizTopic_" + StringExtension::ToCamelCase(quizCategory, '_');
  // The sprite is looked up just to choose the name, so the answer depends on the atlas being
  // loaded. A name fetched and kept before LoadAtlases stays the placeholder.
  return GetAtlasSprite(name) ? name : "Image_QuizTopic_Placeholder";
}

engine::SpritePtr SpriteAtlasController::GetQuizCategorySprite(const std::string& quizCategory) {
  return GetAtlasSprite(GetQuizCategorySpriteName(quizCategory));
}

// Builds the name from brand and availability: PayPal gives Image_PayoutPayPal, or
// Image_PayoutPayPalEmpty when not available. The placeholder takes the same suffix, so a brand
// without a logo still shows its availability.
std::string SpriteAtlasController::GetPayoutTypeLogoSpriteName(PayoutType payoutDataType, bool isAvailable) {
  const std::string suffix = isAvailable ? "" : "Empty";
  const std::string name = "Image_Payout" + PayoutName(payoutDataType) + suffix;
  return GetAtlasSprite(name) ? name : "Image_PayoutPlaceholder" + suffix;
}

engine::SpritePtr SpriteAtlasController::GetPayoutTypeLogoSprite(PayoutType payoutDataType, bool isAvailable) {
  return GetAtlasSprite(GetPayoutTypeLogoSpriteName(payoutDataType, isAvailable));
}

std::string SpriteAtlasController::GetRoboUpgradeLogoSpriteName(int level) {
  // Levels count from 0 and sprite names from 1: level 0 gives Image_Card_01 and level 3 gives
  // Image_Card_04. Other levels have no picture.
  if (level < 0 || level > 3) return {};
  return "Image_Card_0" + std::to_string(level + 1);
}

engine::SpritePtr SpriteAtlasController::GetRoboUpgradeLogoSprite(int level) {
  return GetAtlasSprite(GetRoboUpgradeLogoSpriteName(level));
}

// Uses the same shift by one as the robo upgrade logos, with a suffix for locked cards: level 2
// locked gives Image_Card_03_Grey.
std::string SpriteAtlasController::GetCardBackgroundSpriteNameByLevel(int level, bool isLocked) {
  return "Image_Card_0" + std::to_string(level + 1) + (isLocked ? "_Grey" : "");
}

engine::SpritePtr SpriteAtlasController::GetCardBackgroundSpriteByLevel(int level, bool isLocked) {
  return GetAtlasSprite(GetCardBackgroundSpriteNameByLevel(level, isLocked));
}

std::string SpriteAtlasController::GetCurrencySpriteName(CurrencyType currencyType, bool isLocked) {
  switch (currencyType) {
    case CurrencyType::Coin: return isLocked ? "Image_Coin_Grey" : "Image_Coins_Icon";
    // Starts from a std::string because two plain string literals cannot be joined with +.
    case CurrencyType::Diamond: return std::string("Image_Diamond") + (isLocked ? "_Grey" : "_Icon");
    // Not locked shows the empty energy icon, locked the full one.
    case CurrencyType::Energy: return isLocked ? "Image_Energy_icon" : "Image_EnergyEmpty_icon";
    default: return {};
  }
}

engine::SpritePtr SpriteAtlasController::GetCurrencySprite(CurrencyType currencyType, bool isLocked) {
  return GetAtlasSprite(GetCurrencySpriteName(currencyType, isLocked));
}

// Takes no lock state. Coins and diamonds get the same names as GetCurrencySpriteName gives when
// not locked, but energy gets the full icon here.
std::string SpriteAtlasController::GetCurrencySpriteString(CurrencyType currencyType) {
  switch (currencyType) {
    case CurrencyType::Coin: return "Image_Coins_Icon";
    case CurrencyType::Energy: return "Image_Energy_icon";
    case CurrencyType::Diamond: return "Image_Diamond_Icon";
    default: return {};
  }
}

engine::SpritePtr SpriteAtlasController::GetInhouseAppIcon(OfferwallEntry offerwallEntry) {
  switch (offerwallEntry) {
    case OfferwallEntry::Sprellow: return GetAtlasSprite("Image_Sprellow");
    case OfferwallEntry::Tavrin: return GetAtlasSprite("Image_TavrinLogo_Icon");
    // Entries without an icon of their own give null.
    default: return nullptr;
  }
}
