// Fills the server-driven home banners: matches each banner of an answer to the view placed for
// its slot (top banners in the carousel, action banners below it), shows or hides every view,
// resets the carousel and then tells start-up through OnDynamicBannerLoadingFinished.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "server/BannerStruct.h"

class DynamicBanner;
class DynamicActionBanner;

namespace engine {
class GameObject;
}

namespace com::ondrel::Velmora::UI {

class DynamicBannerController : public engine::Component {
 public:
  using BannerList = std::optional<std::vector<Scripts::Server::BannerStructPtr>>;

  static DynamicBannerController* Instance;

  // Raised after both lists of an answer were applied.
  static engine::Event<> OnDynamicBannerLoadingFinished;

  // The views, wired in the scene; each carries a DynamicBanner (DynamicActionBanner below).
  std::vector<engine::GameObject*> TopBannerList;
  std::vector<engine::GameObject*> ActionBannerList;
  // The object carrying the top-banner carousel.
  engine::GameObject* DotList = nullptr;
  std::string RobotoFont = "Roboto";
  std::string LobsterFont = "Lobster";

  // Applies one banner answer. A missing list hides all views of its kind; of two banners for
  // the same slot the first is shown.
  void HandleServerResponse(const BannerList& topBannerList, const BannerList& actionBannerList);
  // "Lobster" gives LobsterFont; any other name, and none, RobotoFont.
  const std::string& GetFont(const std::string& fontName) const;

  const std::map<int, Scripts::Server::BannerStructPtr>& TopBanners() const { return topBanner; }
  const std::map<int, Scripts::Server::BannerStructPtr>& ActionBanners() const {
    return actionBanner;
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Shows or hides the views of the daily special quizzes anew, from the last answer: a special
  // quiz played since then cannot be played again today, and its banner must not stay up.
  void RefreshSpecialQuizBanners();
  static std::map<int, Scripts::Server::BannerStructPtr> BySlot(const BannerList& list);
  void FillViews(const std::vector<engine::GameObject*>& views,
                 const std::map<int, Scripts::Server::BannerStructPtr>& banners);
  // Turns the carousel off and on again over 0.4 s, so it counts the pages shown now.
  engine::Routine ToggleScrollHelper();

  std::map<int, Scripts::Server::BannerStructPtr> topBanner;
  std::map<int, Scripts::Server::BannerStructPtr> actionBanner;
  engine::Subscription screenChanged_;
};

}  // namespace com::ondrel::Velmora::UI
