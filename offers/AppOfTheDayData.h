// One app-install offer of a partner feed: the app's name, click link, icon, ids, reward and
// teaser. Shared by reference between the feeds' lists, the merged list and the daily task.
#pragma once

#include <memory>
#include <string>

#include "offers/OfferwallEntry.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora::Offerwall {

class AppOfTheDayData {
 public:
  AppOfTheDayData() = default;
  AppOfTheDayData(OfferwallEntry offerwallType, std::string title, std::string url,
                  std::string iconUrl, std::string offerId, std::string advertId, bool showReward,
                  int rewardType, int rewardValue, std::string description, int fyberPayout)
      : Title(std::move(title)),
        URL(std::move(url)),
        IconURL(std::move(iconUrl)),
        OfferID(std::move(offerId)),
        AdvertID(std::move(advertId)),
        ShowReward(showReward),
        OfferwallType(offerwallType),
        RewardType(rewardType),
        RewardValue(rewardValue),
        Description(std::move(description)),
        FyberPayout(fyberPayout) {}

  std::string Title;
  std::string URL;
  std::string IconURL;
  std::string OfferID;
  std::string AdvertID;
  bool ShowReward = false;
  OfferwallEntry OfferwallType = OfferwallEntry::None;
  // The reward's RewardType number: 1 for coins, 0 while unset, -1 for an invalid reward.
  int RewardType = 0;
  int RewardValue = 0;
  std::string Description;
  int FyberPayout = 0;
  std::string LazyId;
  bool IsLazy = false;
  bool CanShow = false;
};

VELMORA_JSON_RECORD(AppOfTheDayData, Title, URL, IconURL, OfferID, AdvertID, ShowReward,
                    OfferwallType, RewardType, RewardValue, Description, FyberPayout, LazyId,
                    IsLazy, CanShow)

using AppOfTheDayDataPtr = std::shared_ptr<AppOfTheDayData>;

}  // namespace com::ondrel::Velmora::Offerwall
