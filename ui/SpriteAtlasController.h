// Finds every picture of the app by its exact name in one of three sprite atlases, and holds
// the rules that turn a reward type, reward source, category, payout brand, currency or card
// level into a sprite name. A name the atlas lacks yields no picture.
#pragma once

#include <memory>
#include <string>

#include "economy/CurrencyType.h"
#include "economy/PayoutType.h"
#include "economy/Reward.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "offers/OfferwallEntry.h"
#include "quiz/QuizCategoryData.h"
#include "ui/RewardSource.h"

namespace engine {
class SpriteAtlas;
}

class SpriteAtlasController : public engine::Component {
 public:
  static constexpr const char* kMainUIAtlas = "SpriteAtlases/MainUI";
  static constexpr const char* kBannerAtlas = "SpriteAtlases/Banner";
  static constexpr const char* kBotsAtlas = "SpriteAtlases/Bots";

  static std::shared_ptr<engine::SpriteAtlas> atlasMainUI;
  static std::shared_ptr<engine::SpriteAtlas> atlasBanner;
  static std::shared_ptr<engine::SpriteAtlas> atlasBot;

  static engine::SpritePtr GetAtlasSprite(const std::string& spriteName);
  static engine::SpritePtr GetBannerSprite(const std::string& spriteName);
  static engine::SpritePtr GetBotSprite(int botID);
  static engine::SpritePtr GetRewardSprite(com::ondrel::Velmora::RewardType rewardType);
  static engine::SpritePtr GetRewardSourceSprite(com::ondrel::Velmora::Notification::RewardSource source);
  static engine::SpritePtr GetCategoryStatusSprite(com::ondrel::Velmora::QuizCategory::QuizCategoryData::State status);
  static std::string GetQuizCategorySpriteName(const std::string& quizCategory);
  static engine::SpritePtr GetQuizCategorySprite(const std::string& quizCategory);
  static std::string GetPayoutTypeLogoSpriteName(com::ondrel::Velmora::Payout::PayoutType payoutDataType, bool isAvailable);
  static engine::SpritePtr GetPayoutTypeLogoSprite(com::ondrel::Velmora::Payout::PayoutType payoutDataType, bool isAvailable);
  static std::string GetRoboUpgradeLogoSpriteName(int level);
  static engine::SpritePtr GetRoboUpgradeLogoSprite(int level);
  static std::string GetCardBackgroundSpriteNameByLevel(int level, bool isLocked);
  static engine::SpritePtr GetCardBackgroundSpriteByLevel(int level, bool isLocked);
  static engine::SpritePtr GetCurrencySprite(com::ondrel::Velmora::CurrencyType currencyType, bool isLocked);
  static std::string GetCurrencySpriteString(com::ondrel::Velmora::CurrencyType currencyType);
  static engine::SpritePtr GetInhouseAppIcon(com::ondrel::Velmora::Offerwall::OfferwallEntry offerwallEntry);

  // The sprite names behind the picture rules (empty: no picture).
  static std::string GetRewardSpriteName(com::ondrel::Velmora::RewardType rewardType);
  static std::string GetRewardSourceSpriteName(com::ondrel::Velmora::Notification::RewardSource source);
  static std::string GetCurrencySpriteName(com::ondrel::Velmora::CurrencyType currencyType, bool isLocked);

  // Loads the three atlases from the data folder (done when the component wakes).
  static void LoadAtlases();

 protected:
  void Awake() override;
};
