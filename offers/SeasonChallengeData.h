// One monthly season challenge of the tuning values: its month and days, its quiz category and
// the texts, colours and pictures of its banner and task tile.
#pragma once

#include <string>

#include "core/EngineValueFields.h"
#include "engine/Vector.h"
#include "platform/JsonRecord.h"

namespace com::ondrel::Velmora {

// A plain value record. SeasonChallengeController reads the month, days, availability and category
// to pick the running row, and the title key for its success dialog.
class SeasonChallengeData {
 public:
  std::string Name;
  // The default 0 matches no calendar month, so a row without a month never becomes active.
  int MonthNumber = 0;
  int StartDayNumber = 0;
  // Inclusive last day; -1 means the last day of the month, whatever its length.
  int EndDayNumber = -1;
  // False takes the row out of the selection even when its dates match.
  bool IsAvailable = true;
  // Must be an id the quiz catalogue knows, or the row is passed over.
  std::string QuizCategoryId;
  std::string TitleLocaKey;
  // All-zero colours such as this default have zero alpha, so they are fully transparent.
  engine::Color BannerTitleTextMainColor{0, 0, 0, 0};
  engine::Color BannerTitleTextOutlineColor{0, 0, 0, 0};
  engine::Vector2 BannerTitleTextOutlineDistance{1, -1};
  std::string BannerDescLocaKey;
  engine::Color BannerDescTextColor{0, 0, 0, 0};
  engine::Color BannerDescTextOutlineColor{0, 0, 0, 0};
  engine::Vector2 BannerDescTextOutlineDistance{1, -1};
  std::string BannerPriceTagLocaKey;
  engine::Color BannerPriceTagTextColor{0, 0, 0, 0};
  std::string BannerBackgroundSpriteName;
  std::string BannerPriceTagSpriteName;
  std::string DailyTaskEntrySpriteName;
  engine::Color DailyTaskEntryBadgeTextColor{0, 0, 0, 0};
  int DailyTaskEntryPriceAmount = 25;
  std::string DailyTaskEntryPriceCurrencySymbol = "€";
  std::string PopupDescLocaKey;
};

// Lists the fields that belong to the JSON record. A field added to the class must be added here
// too, or it keeps its default when a row is read.
VELMORA_JSON_RECORD(SeasonChallengeData, Name, MonthNumber, StartDayNumber, EndDayNumber,
                    IsAvailable, QuizCategoryId, TitleLocaKey, BannerTitleTextMainColor,
                    BannerTitleTextOutlineColor, BannerTitleTextOutlineDistance, BannerDescLocaKey,
                    BannerDescTextColor, BannerDescTextOutlineColor, BannerDescTextOutlineDistance,
                    BannerPriceTagLocaKey, BannerPriceTagTextColor, BannerBackgroundSpriteName,
                    BannerPriceTagSpriteName, DailyTaskEntrySpriteName,
                    DailyTaskEntryBadgeTextColor, DailyTaskEntryPriceAmount,
                    DailyTaskEntryPriceCurrencySymbol, PopupDescLocaKey)

}  // namespace com::ondrel::Velmora
