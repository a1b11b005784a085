// One weekly sale row of the tuning values: which item is on sale, on which weekdays and local
// hours, and in which calendar weeks, with the arithmetic of its window on the app clock.
#pragma once

#include <string>
#include <string_view>

#include "core/EngineValueFields.h"
#include "engine/Vector.h"
#include "platform/DateTime.h"
#include "platform/JsonRecord.h"
#include "platform/TimeSpan.h"

namespace platform {
// Tuning rows may name a weekday ("Monday") as well as number it (Sunday 0).
bool ParseJsonEnumName(std::string_view name, DayOfWeek& out);
}  // namespace platform

namespace com::ondrel::Velmora {

enum class SaleWeekType : int { OddWeeks = 0, EvenWeeks = 1, EveryWeek = 2 };
constexpr int JsonEnumCount(SaleWeekType) { return 3; }
bool ParseJsonEnumName(std::string_view name, SaleWeekType& out);

class Sale {
 public:
  enum class Type : int { Robo = 0, Category = 1, Payouts = 2, None = 3 };
  friend constexpr int JsonEnumCount(Type) { return 4; }

  std::string SaleContent;
  Type SaleType = Type::Robo;
  std::string SaleBannerTitleLocaKey;
  std::string SaleBannerDescLocaKey;
  std::string SaleNavButtonLocaKey;
  std::string SaleNavButtonSpriteName = "Image_Sale_Ribbon";
  engine::Color SaleBannerColor{0, 0, 0, 0};
  com::ondrel::Velmora::SaleWeekType SaleWeekType = SaleWeekType::OddWeeks;
  platform::DayOfWeek StartDay = platform::DayOfWeek::Sunday;
  int StartHourLocal = 0;
  platform::DayOfWeek EndDay = platform::DayOfWeek::Sunday;
  int EndHourLocal = 0;
  bool IsReadyForSale = true;

  // Monday 0 ... Sunday 6.
  static int GetWeekDayNumber(platform::DayOfWeek day);
  // The Monday (00:00) of the week that holds the window: this week when its calendar week
  // matches SaleWeekType, else the next one.
  platform::DateTime GetSaleWeekDateTime() const;
  // The window in device local time, Monday first; an end before the start is an empty window.
  platform::DateTime GetSaleStartLocalTime();
  platform::DateTime GetSaleEndLocalTime();
  // The local window less the device zone's offset at the app clock's time, taken at each call.
  platform::DateTime GetSaleStartUtcTime();
  platform::DateTime GetSaleEndUtcTime();
  // Until the end on the app clock; zero once it has ended.
  platform::TimeSpan GetTimeLeftInSale();
  // From the start (included) to the end (excluded) on the app clock.
  bool IsSaleActive();

 private:
  // The kept window is worked out again once it has ended and when the clock gets the server's
  // time (a window from the unset clock has ended once the clock is set).
  void UpdateWindow();

  platform::DateTime cachedStartLocal_;
  platform::DateTime cachedEndLocal_;
  bool windowCached_ = false;
  bool cachedWithServerTime_ = false;
};

bool ParseJsonEnumName(std::string_view name, Sale::Type& out);

VELMORA_JSON_RECORD(Sale, SaleContent, SaleType, SaleBannerTitleLocaKey, SaleBannerDescLocaKey,
                    SaleNavButtonLocaKey, SaleNavButtonSpriteName, SaleBannerColor, SaleWeekType,
                    StartDay, StartHourLocal, EndDay, EndHourLocal, IsReadyForSale)

}  // namespace com::ondrel::Velmora
