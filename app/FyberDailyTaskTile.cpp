/*
 * Builds one inactive tile under the given list and points the entry component's fields at the
 * widgets made for it. The button's own object is the tile, so icon, reward, bonus and status hang
 * below it and the whole tile is the tap target. Texts and pictures are left for the entry to
 * fill.
 */
#include "app/FyberDailyTaskTile.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/UIDailyTaskFyberEntry.h"

namespace app {

engine::GameObject& BuildFyberDailyTaskTile(engine::GameObject& list) {
  using engine::UiBuilder;
  // The tile is its title's button; rewards and status sit on it.
  auto& button = UiBuilder::AddButton(list, "DailyTaskFyberEntry");
  engine::GameObject& tile = button.GetGameObject();
  tile.SetActive(false);
  auto& entry = tile.AddComponent<com::ondrel::Velmora::Offerwall::UIDailyTaskFyberEntry>();
  entry.button = &button;
  entry.taskTitleText = UiBuilder::LabelOf(tile);
  entry.appIconImage = &UiBuilder::AddImage(tile, "AppIcon");
  entry.dailyTaskRewardText = &UiBuilder::AddText(tile, "OfferReward");
  entry.dailyTaskRewardImage = &UiBuilder::AddImage(tile, "OfferRewardIcon");
  // The bonus text and icon are children of this panel, so switching the panel alone hides or
  // shows both; the status panel works likewise.
  entry.appTaskRewardGo = &UiBuilder::Panel(tile, "Bonus", 300, 60);
  entry.appTaskRewardText = &UiBuilder::AddText(*entry.appTaskRewardGo, "Text");
  entry.appTaskRewardImage = &UiBuilder::AddImage(*entry.appTaskRewardGo, "Icon");
  entry.statusGo = &UiBuilder::Panel(tile, "Status", 300, 60);
  entry.statusText = &UiBuilder::AddText(*entry.statusGo, "Text");
  entry.statusImage = &UiBuilder::AddImage(*entry.statusGo, "Done");
  return tile;
}

}  // namespace app
