// One home-banner view: fills itself from a server banner (picture, title and description by
// slot, title colours and font, reward tag) or hides, and runs the banner's action on a tap.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "server/BannerStruct.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
}  // namespace engine

class DynamicBanner : public engine::Component {
 public:
  using BannerStruct = com::ondrel::Velmora::Scripts::Server::BannerStruct;
  using BannerActionType = com::ondrel::Velmora::Scripts::Server::BannerActionType;

  engine::RawImage* BannerImage = nullptr;
  // A text widget; its outline, when it has one, takes the banner's outline colour.
  engine::Text* TitleText = nullptr;
  engine::Text* DescText = nullptr;
  engine::GameObject* RewardButton = nullptr;
  engine::Text* RewardText = nullptr;
  // The slot this view shows; overwritten with the banner's slot.
  int BannerPosition = 0;

  // Fills the view and answers whether it shows: a special-quiz banner whose quiz cannot be
  // played again yet does not.
  virtual bool Init(const BannerStruct& bannerData);
  int GetBannerPosition() const { return BannerPosition; }
  BannerActionType Action() const { return action; }
  // What a tap does, by the banner's action.
  void ActionOnBannerClicked();

  // The reward tag of an action: coins of a special quiz, the partner wall's reward, "+ ∞" for
  // the category shop; empty for the others.
  static std::string GetRewardByAction(BannerActionType action);
  // The key's translation, or the empty text when it has none.
  static std::string GetTranslationOrEmpty(const std::string& key);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // "DynamicBanner." + group ("Top" or "Action") + "." + the slot.
  std::string KeyPrefix(const char* group) const;

  BannerActionType action = BannerActionType::DailyCategory;
  engine::Button* button = nullptr;

 private:
  engine::Subscription tapHandler_;
  engine::Subscription noteHandler_;
};
