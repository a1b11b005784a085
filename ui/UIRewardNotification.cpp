/*
 * Turns a queued notification into texts and pictures, and reports a tap on it through a static
 * event with its source and reward. Init() stores both and builds the title and description from
 * localisation keys made of the source and reward type. The button is bound separately, so Init()
 * should come before the first tap; otherwise the event carries whatever the fields held before.
 */
#include "ui/UIRewardNotification.h"

#include "core/Helpers.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "quiz/QuizCategoryController.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::Notification {

namespace {

const bool registered =
    engine::Statics::Register([] { UIRewardNotification::OnUiRewardNotificationOpened.Clear(); });

// Indexed by the numeric value of RewardType, so the order must match that enum. These names
// become part of localisation keys.
constexpr const char* kRewardTypeNames[] = {"None", "Coins", "Energy", "Diamonds", "Ep", "Notes"};

std::string RewardTypeName(RewardType type) {
  const int i = static_cast<int>(type);
  if (i >= 0 && i < static_cast<int>(std::size(kRewardTypeNames))) return kRewardTypeNames[i];
  // A value outside the table becomes its number, so 6 gives "6".
  return std::to_string(i);
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // The search goes on behind the inserted text, so a replacement that contains the placeholder
  // cannot loop for ever. The placeholder itself must not be empty.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

}  // namespace

engine::Event<RewardSource, RewardPtr> UIRewardNotification::OnUiRewardNotificationOpened;

std::string UIRewardNotification::GetSourceSpecificLocalization(const std::string& locaKey) const {
  const std::string specificKey = locaKey + "." + RewardSourceName(source);
  std::string text = Scripts::Helpers::GetLocalizedString(specificKey);
  // The plain key is used when the specific one gives an empty text or comes back unchanged, which
  // is taken as having no translation.
  if (text.empty() || text == specificKey) text = Scripts::Helpers::GetLocalizedString(locaKey);
  return text;
}

void UIRewardNotification::Init(const InappNotificationController::Notification& notification) {
  (void)registered;
  source = notification.Source;
  reward = notification.Reward;
  const std::string sourceName = RewardSourceName(source);
  // A null reward counts as type None with value 0: the description key then holds "None" and the
  // amount reads "+0".
  const int value = reward ? reward->rewardValue : 0;
  const RewardType type = reward ? reward->rewardType : RewardType::None;

  std::string title = GetSourceSpecificLocalization("RewardNotification." + sourceName + ".Title");
  // Only a quiz has a category to name; if its id is not found, the title keeps the "[Category]"
  // placeholder.
  if (source == RewardSource::Quiz && QuizCategory::QuizCategoryController::Instance) {
    if (auto category =
            QuizCategory::QuizCategoryController::Instance->GetQuizCategoryById(notification.QuizCategoryId)) {
      ReplaceAll(title, "[Category]", category->Name);
    }
  }
  std::string desc =
      GetSourceSpecificLocalization("RewardNotification." + sourceName + "." + RewardTypeName(type) + ".Desc");
  ReplaceAll(desc, "[Value]", std::to_string(value));
  ReplaceAll(desc, "[Source]", sourceName);

  if (titleText) titleText->text = title;
  if (descText) descText->text = desc;
  if (sourceImage) {
    sourceImage->sprite = source == RewardSource::Quiz
                              ? SpriteAtlasController::GetQuizCategorySprite(notification.QuizCategoryId)
                              : SpriteAtlasController::GetRewardSourceSprite(source);
  }
  if (rewardTypeImage) rewardTypeImage->sprite = SpriteAtlasController::GetRewardSprite(type);
  if (rewardText) rewardText->text = "+" + std::to_string(value);
}

void UIRewardNotification::OnEnable() { BindButton(); }
void UIRewardNotification::Start() { BindButton(); }
void UIRewardNotification::OnDisable() { tap_.Reset(); }

void UIRewardNotification::BindButton() {
  // Both OnEnable and Start call this, so a button assigned between the two is still bound. The
  // Active() test keeps one tap from raising the event twice.
  if (openButton && !tap_.Active()) tap_ = openButton->onClick.Subscribe([this] { ActionOpenNotification(); });
}

void UIRewardNotification::ActionOpenNotification() {
  if (OnUiRewardNotificationOpened.HasListeners()) OnUiRewardNotificationOpened.Raise(source, reward);
}

}  // namespace com::ondrel::Velmora::Notification
