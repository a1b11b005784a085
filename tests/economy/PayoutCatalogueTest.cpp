// The payout catalogue of the player's language or region, its cache, the iOS catalogue, the
// diamond prices with and without a payout sale, and whether the diamonds cover a price.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "economy/PayoutController.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/Localization.h"
#include "platform/TimeZone.h"
#include "tests/support/TestApp.h"

namespace {

using namespace com::ondrel::Velmora;
using Payout::PayoutData;
using Payout::PayoutType;
using Payout::RegionPayout;
using Scripts::PayoutController;

// The options default to none because the search tests compare only language and region codes.
RegionPayout Region(std::string languageCode, std::string regionCode,
                    std::vector<PayoutData> options = {}) {
  RegionPayout row;
  row.LanguageCode = std::move(languageCode);
  row.RegionCode = std::move(regionCode);
  row.PayoutDatas = std::move(options);
  return row;
}

// A sale rate of 0 means the option has no sale price, so it keeps its normal price even while a
// payout sale runs.
PayoutData Option(PayoutType type, int value, float rate, float saleRate = 0) {
  PayoutData option;
  option.Type = type;
  option.Value = value;
  option.DiamondsToCash = rate;
  option.DiamondsToCashSale = saleRate;
  return option;
}

class PayoutCatalogueTest : public testing_support::EngineTest {
 protected:
  // Balancing starts without catalogue rows or sales here, so each test sets the ones it needs.
  // The search reads them from there.
  void SetUp() override {
    auto& root = SceneRef().CreateGameObject("Root");
    balancing_ = &root.AddComponent<Balancing>();
    payouts_ = &root.AddComponent<PayoutController>();
  }
  // The region code's row name, or "none".
  std::string Found(const std::string& code) {
    // The static search does not go through the cache, so a change to the rows or to the fallback
    // switch shows in the next call.
    auto row = PayoutController::SearchPayoutListForRegion(code);
    return row ? row->LanguageCode : "none";
  }
  Balancing* balancing_ = nullptr;
  PayoutController* payouts_ = nullptr;
};

TEST_F(PayoutCatalogueTest, SearchByLanguageRegionAndPrefixIgnoringCase) {
  balancing_->Payouts = {Region("en-US", "US"), Region("de-DE", "DE"), Region("de-CH", "CH"),
                         Region("fr-FR", "FR")};
  struct Case {
    const char* code;
    const char* found;
  };
  // "ch" matches a region code, not a language. "de-AT" has no row of its own and takes the first
  // one with the language "de", which is why de-DE has to stand before de-CH.
  const Case cases[] = {
      {"de-DE", "de-DE"}, {"DE-de", "de-DE"}, {"de", "de-DE"},   {"DE", "de-DE"},
      {"ch", "de-CH"},    {"de-AT", "de-DE"}, {"fr-CA", "fr-FR"}, {"FR", "fr-FR"},
      {"es-ES", "en-US"},  // the first row, with the fallback on
  };
  for (const Case& c : cases) EXPECT_EQ(Found(c.code), c.found) << c.code;
  // The log names only the language part, "es", although the search was for "es-ES".
  EXPECT_TRUE(engine::Log::Contains("No Payout defined for LanguageCode 'es', returning default!"));

  // Switching the fallback off affects only codes that match nothing: "es-ES" now finds no row,
  // while "de" still finds its own.
  balancing_->PayoutRegionFallbackIfUserRegionNotDefined = false;
  EXPECT_EQ(Found("es-ES"), "none");
  EXPECT_EQ(Found("de"), "de-DE");
}

TEST_F(PayoutCatalogueTest, AnEmptyCodeIsTheCurrentLanguage) {
  // The German row is second on purpose. The fallback would return the first row, en-US, so it
  // can't pass for a real match.
  balancing_->Payouts = {Region("en-US", "US"), Region("de-DE", "DE")};
  engine::Application::SetDataPath(VELMORA_DATA_DIR);
  ASSERT_TRUE(platform::Localization::SetLanguage("de"));
  EXPECT_EQ(PayoutController::GetCurrentLanguageOrRegionCode(), "de");
  EXPECT_EQ(Found(""), "de-DE");
  EXPECT_EQ(payouts_->GetRegionPayout()->LanguageCode, "de-DE");
}

// The fallback is the first row of the list, so with an empty list there is nothing to fall back
// to and the lookup gives null.
TEST_F(PayoutCatalogueTest, NoRowsNoCatalogueEvenWithTheFallback) {
  EXPECT_EQ(Found("de-DE"), "none");
  EXPECT_EQ(payouts_->GetRegionPayout(), nullptr);
}

TEST_F(PayoutCatalogueTest, TheCacheIsKeptForItsCodeAndSearchedAgainForAnother) {
  balancing_->Payouts = {Region("en-US", "US"), Region("de-DE", "DE")};
  // This call fills the cache for "de", which is why the same code still gives de-DE once the rows
  // hold only fr-FR.
  const RegionPayout* first = payouts_->GetPayoutListForRegion("de");
  ASSERT_NE(first, nullptr);
  // Tuning values replaced later do not clear the cache.
  balancing_->Payouts = {Region("fr-FR", "FR")};
  EXPECT_EQ(payouts_->GetPayoutListForRegion("de")->LanguageCode, "de-DE");
  // With the fallback on, the later search for "de" would return the fr-FR row and hide that the
  // cache no longer holds the German one.
  balancing_->PayoutRegionFallbackIfUserRegionNotDefined = false;
  // Equal pointers show that the second call gets the stored list. Caching "fr" also replaces the
  // entry for "de", so the next lookup of "de" searches the rows and finds nothing.
  EXPECT_EQ(payouts_->GetPayoutListForRegion("fr"), payouts_->GetPayoutListForRegion("fr"));
  EXPECT_EQ(payouts_->GetPayoutListForRegion("fr")->LanguageCode, "fr-FR");
  EXPECT_EQ(payouts_->GetPayoutListForRegion("de"), nullptr);
  // Nothing found is not cached: the rows are searched again.
  balancing_->Payouts.push_back(Region("de-DE", "DE"));
  ASSERT_NE(payouts_->GetPayoutListForRegion("de"), nullptr);
}

TEST_F(PayoutCatalogueTest, OnIosTheGooglePlayOptionsAreLeftOut) {
  const std::vector<PayoutData> options = {Option(PayoutType::Amazon, 5, 100),
                                           Option(PayoutType::GooglePlay, 10, 100),
                                           Option(PayoutType::PayPal, 10, 100),
                                           Option(PayoutType::GooglePlay, 15, 100)};
  balancing_->Payouts = {Region("de-DE", "DE", options)};
  // Before the platform changes, all four options are there. This call also fills the cache under
  // the code "de".
  ASSERT_EQ(payouts_->GetPayoutListForRegion("de")->PayoutDatas.size(), 4u);

  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  // Asked for as "de-DE", not "de", because the list cached above is kept for its code and would
  // come back unfiltered. Another code forces a new search, and that one drops the two Google Play
  // options and keeps the order of the rest.
  const RegionPayout* ios = payouts_->GetPayoutListForRegion("de-DE");
  ASSERT_NE(ios, nullptr);
  ASSERT_EQ(ios->PayoutDatas.size(), 2u);
  EXPECT_EQ(ios->PayoutDatas[0].Type, PayoutType::Amazon);
  EXPECT_EQ(ios->PayoutDatas[1].Type, PayoutType::PayPal);
}

// Prices with the app clock inside or outside a payout sale's window.
class PayoutPriceTest : public PayoutCatalogueTest {
 protected:
  // The base set-up has to run first, because AddSale writes to the balancing_ it creates. Tuesday
  // noon lies inside the Monday to Wednesday window of AddSale, so a sale is running as soon as
  // its row is added.
  void SetUp() override {
    PayoutCatalogueTest::SetUp();
    ASSERT_TRUE(platform::TimeZone::SetForcedZone("Etc/UTC"));
    TimeController::ServerTimeIsAvailable = true;
    TimeController::CurrentUTCTimeLegacy = platform::DateTime(2026, 3, 3, 12, 0, 0);  // Tuesday
  }
  void AddSale(Sale::Type type) {
    Sale sale;
    sale.SaleType = type;
    sale.SaleWeekType = SaleWeekType::EveryWeek;
    sale.StartDay = platform::DayOfWeek::Monday;
    sale.EndDay = platform::DayOfWeek::Wednesday;
    balancing_->Sales.push_back(sale);
  }
};

TEST_F(PayoutPriceTest, PriceIsValueTimesRateRoundedUpAndTheSaleRateDuringAPayoutSale) {
  struct Case {
    const char* name;
    PayoutData option;
    Sale::Type sale;  // None: no sale row
    bool inSale;
    int price;
  };
  // The prices are rounded up, never to the nearest: 3 * 33.4 = 100.2 gives 101. In a payout sale
  // the sale rate replaces the normal one, so 5 * 80 = 400 instead of 500. An option counts as in
  // a sale only if the running sale is for payouts and it has a sale rate.
  const Case cases[] = {
      {"Whole", Option(PayoutType::Amazon, 5, 100), Sale::Type::None, false, 500},
      {"Fraction", Option(PayoutType::PayPal, 10, 85.5f), Sale::Type::None, false, 855},
      {"RoundedUp", Option(PayoutType::PayPal, 3, 33.4f), Sale::Type::None, false, 101},
      {"SaleRateUnusedWithoutASale", Option(PayoutType::Amazon, 5, 100, 80), Sale::Type::None, false, 500},
      {"PayoutSale", Option(PayoutType::Amazon, 5, 100, 80), Sale::Type::Payouts, true, 400},
      {"PayoutSaleRoundedUp", Option(PayoutType::Amazon, 3, 100, 33.4f), Sale::Type::Payouts, true, 101},
      {"NoSaleRateKeepsItsPrice", Option(PayoutType::Amazon, 5, 100, 0), Sale::Type::Payouts, false, 500},
      {"AnotherSaleTypeChangesNothing", Option(PayoutType::Amazon, 5, 100, 80), Sale::Type::Category, false,
       500},
  };
  for (const Case& c : cases) {
    // Cleared for each row, or the sale of an earlier case would still lower the prices of the
    // later ones.
    balancing_->Sales.clear();
    if (c.sale != Sale::Type::None) AddSale(c.sale);
    EXPECT_EQ(c.option.IsInSale(), c.inSale) << c.name;
    EXPECT_EQ(c.option.GetDiamondPrice(), c.price) << c.name;
    // Passing false asks for the price without the sale, so the PayoutSale row gives 500 here
    // although it costs 400 now.
    EXPECT_EQ(c.option.GetDiamondPrice(false), static_cast<int>(std::ceil(c.option.Value * c.option.DiamondsToCash)))
        << c.name;
  }
}

TEST_F(PayoutPriceTest, EnoughDiamondsMeansAtLeastThePriceNow) {
  const PayoutData option = Option(PayoutType::Amazon, 5, 100, 80);
  Currency& diamonds = Currency::GetShared(CurrencyType::Diamond);
  // 400 is below the normal price of 500 but equals the sale price of 5 * 80. The same balance is
  // therefore too low before the sale and just enough in it, and 399 is too low again.
  diamonds.Add(400);
  EXPECT_FALSE(payouts_->HasEnoughDiamondsForPayout(option));
  AddSale(Sale::Type::Payouts);
  EXPECT_TRUE(payouts_->HasEnoughDiamondsForPayout(option));
  diamonds.Remove(1);
  EXPECT_FALSE(payouts_->HasEnoughDiamondsForPayout(option));
}

}  // namespace
