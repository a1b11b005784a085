// One dialog's authored record: layout, type, text keys, picture, reward, prices, sale tag,
// close button, celebration and the call-to-action with its target screen. Records are shared:
// every opener gets the same object for a type and edits it in place before opening it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/Reward.h"
#include "engine/Sprite.h"
#include "engine/Vector.h"
#include "offers/OfferwallEntry.h"
#include "ui/FeedbackScreenLayout.h"
#include "ui/FeedbackScreenType.h"
#include "ui/LocalizedString.h"
#include "ui/UIController.h"

namespace com::ondrel::Velmora::UI {

class FeedbackScreenData {
 public:
  FeedbackScreenLayout Layout = FeedbackScreenLayout::None;
  FeedbackScreenType Type = FeedbackScreenType::None;
  Offerwall::OfferwallEntry OfferwallEntry = Offerwall::OfferwallEntry::None;
  LocalizedString TitleKey;
  LocalizedString FirstDescriptionKey;
  LocalizedString SecondDescriptionKey;
  LocalizedString ThirdDescriptionKey;
  LocalizedString FourthDescriptionKey;
  std::string ImageSpriteString;
  std::string ImageText;
  std::string ImageText2;
  engine::Color ImageTextColor = engine::Color::White();
  engine::Color ImageTextColor2 = engine::Color::White();
  engine::Color ImageColor = engine::Color::White();
  engine::SpritePtr AppOfferImageSprite;
  bool IsAddPlusSignToCallToRewardText = false;
  RewardPtr Reward = std::make_shared<Velmora::Reward>();
  bool HasCrossedPrice = false;
  std::string CrossedPriceString;
  std::string PriceString;
  bool HasSaleTag = false;
  std::string SaleTagSpriteString;
  std::string SaleTagText;
  bool HasCloseButton = false;
  bool HasCelebration = false;
  engine::Color CallToActionButtonColor = engine::Color::White();
  LocalizedString CallToActionButtonKey;
  RewardPtr CallToActionButtonTextReward = std::make_shared<Velmora::Reward>();
  bool IsAddPlusSignToCallToActionButtonTextReward = false;
  UIController::GameScreen CallToActionButtonTargetScreen = UIController::GameScreen::None;
  UIController::GameScreenTab CallToActionButtonTargetScreenTab = UIController::GameScreenTab::None;
  int OverrrideCTAButtonWidth = 0;
  int UpgradeLevel = 0;

  void SetAppOfferAppIconSprite(engine::SpritePtr picture) { AppOfferImageSprite = std::move(picture); }

  // Reads an authored record (JSON object with the field names above; enumerations by name or
  // number, colours as "#RRGGBBAA" or [r, g, b, a], rewards as {"rewardType", "rewardValue"}).
  // Fields the text lacks keep their defaults; a text that is not a JSON object yields none.
  static std::shared_ptr<FeedbackScreenData> FromJsonText(const std::string& text, std::string* error = nullptr);
};

using FeedbackScreenDataPtr = std::shared_ptr<FeedbackScreenData>;

// An authored asset holding one record; the dialog registry keeps a list of them.
class FeedbackScreenObject {
 public:
  std::string Name;
  std::shared_ptr<UI::FeedbackScreenData> FeedbackScreenData = std::make_shared<UI::FeedbackScreenData>();

  // Every "*.json" record of a folder, in file-name order; unreadable files are logged and skipped.
  static std::vector<std::shared_ptr<FeedbackScreenObject>> LoadFolder(const std::string& folder);
};

using FeedbackScreenObjectPtr = std::shared_ptr<FeedbackScreenObject>;

}  // namespace com::ondrel::Velmora::UI
