#include "app/HomeBanners.h"

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PointerEvents.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "ui/DynamicActionBanner.h"
#include "ui/DynamicBanner.h"
#include "ui/DynamicBannerController.h"
#include "ui/ScrollRectSnapHelper.h"
#include "ui/SpriteAtlasController.h"

namespace app {
namespace {

using com::ondrel::Velmora::UI::DynamicBannerController;
using engine::UiBuilder;

constexpr float kWidth = 1080;
constexpr int kTopBannerSlots = 3;
constexpr int kActionBannerSlots = 2;
constexpr const char* kHomeList = "Canvas/Screens/ScreenHomeScreen/Content/Scroll/List";

// The parts every banner view has: picture, outlined title, description and reward tag. The
// view itself is the tap target; it stays hidden until an answer has a banner for its slot.
template <typename View>
View& MakeView(engine::GameObject& parent, const std::string& name, int slot, float height) {
  engine::GameObject& object = UiBuilder::Panel(parent, name, kWidth, height);
  object.AddComponent<engine::Button>();
  auto& view = object.AddComponent<View>();
  view.BannerPosition = slot;
  view.BannerImage = &UiBuilder::Panel(object, "Image", kWidth, height).AddComponent<engine::RawImage>();
  view.TitleText = &UiBuilder::AddText(object, "Title");
  view.TitleText->hasOutline = true;
  view.DescText = &UiBuilder::AddText(object, "Desc");
  engine::GameObject& reward = UiBuilder::Panel(object, "Reward", 220, 80);
  reward.AddComponent<engine::Image>().sprite =
      engine::MakeSprite("Image_Coins_Icon", SpriteAtlasController::kMainUIAtlas);
  view.RewardText = &UiBuilder::AddText(reward, "Text");
  view.RewardButton = &reward;
  object.SetActive(false);
  return view;
}

}  // namespace

void BuildHomeBanners(engine::Scene& scene) {
  // The controller comes first: without views it still reports each answer as applied, so
  // start-up never waits on banners it cannot show.
  auto& controller =
      scene.CreateGameObject("HomeBannerController").AddComponent<DynamicBannerController>();
  engine::GameObject* list = scene.Find(kHomeList);
  if (!list) {
    engine::Log::Error("HomeBanners | The home screen's list '" + std::string(kHomeList) +
                       "' is missing; the home banners are left out");
    return;
  }

  // The carousel: a horizontal scroll view whose content holds one page per top banner.
  engine::GameObject& top = UiBuilder::Panel(*list, "TopBanners", kWidth, 520);
  top.SetSiblingIndex(0);
  auto& scroll = top.AddComponent<engine::ScrollRect>();
  scroll.vertical = false;
  top.AddComponent<engine::PointerEvents>();
  engine::GameObject& pages = UiBuilder::Panel(top, "Pages", kWidth * kTopBannerSlots, 460);
  scroll.content = pages.GetComponent<engine::RectTransform>();
  auto& snap = top.AddComponent<ScrollRectSnapHelper>();
  snap.content = &pages;
  engine::GameObject& dots = UiBuilder::Panel(top, "Dots", 200, 40);
  for (int slot = 1; slot <= kTopBannerSlots; ++slot) {
    auto& view = MakeView<DynamicBanner>(pages, "TopBanner" + std::to_string(slot), slot, 460);
    controller.TopBannerList.push_back(&view.GetGameObject());
    auto& dot = UiBuilder::AddImage(dots, "Dot" + std::to_string(slot));
    dot.GetGameObject().SetActive(false);
    snap.dots.push_back(&dot);
  }
  controller.DotList = &top;

  // The action banners, one under the other below the carousel.
  engine::GameObject& actions = UiBuilder::Panel(*list, "ActionBanners", kWidth, 600);
  actions.SetSiblingIndex(1);
  for (int slot = 1; slot <= kActionBannerSlots; ++slot) {
    auto& view =
        MakeView<DynamicActionBanner>(actions, "ActionBanner" + std::to_string(slot), slot, 280);
    engine::GameObject& ribbon = UiBuilder::Panel(view.GetGameObject(), "Ribbon", 300, 60);
    view.RibbonText = &UiBuilder::AddText(ribbon, "Text");
    ribbon.SetActive(false);
    view.Ribbon = &ribbon;
    controller.ActionBannerList.push_back(&view.GetGameObject());
  }
}

}  // namespace app
