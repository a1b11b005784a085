// The real game killed with SIGKILL right after an answer that books money or progress, once
// that answer's save is in the data folder: the next start shows the server's state, asks
// nothing a second time and offers nothing the server has already paid.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "tests/e2e/PlaySupport.h"

namespace {

using namespace e2e;
using nlohmann::json;

// A record of the preference file, parsed from its stored text; none while it is not there.
std::optional<json> SavedRecord(const fs::path& prefs, const std::string& key) {
  std::ifstream in(prefs);
  const json file = json::parse(in, nullptr, false);
  if (!file.is_object() || !file.contains(key)) return std::nullopt;
  const json& entry = file[key];
  if (!entry.is_object() || !entry.contains("value")) return std::nullopt;
  if (!entry["value"].is_string()) return entry["value"];
  const json record = json::parse(entry["value"].get<std::string>(), nullptr, false);
  if (record.is_discarded()) return std::nullopt;
  return record;
}

// Polls the preference file until the test holds, for at most 20 s; the save may be written in
// the answer's frame or moments later.
bool WaitForSave(const fs::path& prefs, const std::function<bool(const fs::path&)>& test) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < limit) {
    if (test(prefs)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The state of the first converter slot in the save; -1 without one.
int FirstSlotState(const fs::path& prefs) {
  const auto save = SavedRecord(prefs, "CurrencyConverterSave");
  if (!save || !save->contains("converterSlots") || !(*save)["converterSlots"].is_array() ||
      (*save)["converterSlots"].empty())
    return -1;
  json slot = (*save)["converterSlots"][0];
  if (slot.is_string()) slot = json::parse(slot.get<std::string>(), nullptr, false);
  return slot.is_object() && slot.contains("State") && slot["State"].is_number_integer()
             ? slot["State"].get<int>()
             : -1;
}

constexpr int kSlotIdle = 1;
constexpr int kSlotConverting = 2;

struct KillCase {
  const char* what;
  // The tuning of the case's authored data.
  std::function<void(json&)> tuning;
  // Plays up to the answer in the first run.
  std::function<void(Game&, DevServer&)> play;
  // True once the answer's save is in the preference file.
  std::function<bool(const fs::path&)> saved;
  // The request that must not go out again after the restart, and how often the first run sent it.
  const char* request;
  size_t firstRunRequests;
  // Shows the state after the restart and checks it is the server's.
  std::function<void(Game&)> check;
};

void CreditDiamonds(DevServer& server, int diamonds) {
  httplib::Client client("127.0.0.1", server.Port());
  auto credited =
      client.Post("/test/transactions",
                  "user_id=1&type=test&amount=" + std::to_string(diamonds) + "&currency=gold",
                  "application/x-www-form-urlencoded");
  ASSERT_TRUE(credited && credited->status == 200) << (credited ? credited->body : "no answer");
}

TEST(CrashAfterAnswerEndToEndTest,
     ReturningPlayer_KilledRightAfterABookingAnswer_RestartsWithTheServersState) {
  const KillCase cases[] = {
      {"payout request",
       [](json& tuning) {
         tuning["Payouts"] = json::array({{{"LanguageCode", "en-US"},
                                           {"RegionCode", "US"},
                                           {"PayoutDatas",
                                            {{{"Name", "Amazon"},
                                              {"Type", "Amazon"},
                                              {"Value", 5},
                                              {"DiamondsToCash", 100},
                                              {"CurrencySymbol", "$"}}}}}});
       },
       [](Game& game, DevServer& server) {
         CreditDiamonds(server, 600);
         game.Type("screen HomeScreen");
         game.Type("screen Bank Bank_Vouchers");
         ASSERT_TRUE(game.ReadUntilContains("Coins 200 · Diamonds 600")) << game.Output();
         ASSERT_TRUE(Tap(game, "5$ voucher")) << game.Output();
         ASSERT_TRUE(Tap(game, "[ ] I accept")) << game.Output();
         game.Type("player@example.com");
         ASSERT_TRUE(Tap(game, "Send")) << game.Output();
         ASSERT_TRUE(game.ReadUntilContains("-- Payout requested! --")) << game.Output();
       },
       [](const fs::path& prefs) {
         const auto pending = SavedRecord(prefs, "PendingPayouts");
         return pending && pending->is_array() && pending->size() == 1;
       },
       "/api/payouts/requests", 1,
       [](Game& game) {
         game.Type("screen Bank Bank_Vouchers");
         // The payout the server booked is pending, not offered again, and its price is off.
         ASSERT_TRUE(game.ReadUntilContains("Payout in progress")) << game.Output();
         ASSERT_TRUE(game.ReadUntilContains("Coins 200 · Diamonds 100")) << game.Output();
       }},
      {"converter start", [](json&) {},
       [](Game& game, DevServer&) {
         game.Type("screen Bank");
         ASSERT_TRUE(game.ReadUntilContains("Slot 1: free")) << game.Output();
         game.Type("redraw");
         ASSERT_TRUE(Tap(game, "100 coins =")) << game.Output();
         ASSERT_TRUE(game.ReadUntilContains("Slot 1: converting")) << game.Output();
       },
       [](const fs::path& prefs) { return FirstSlotState(prefs) == kSlotConverting; },
       "/api//actions", 1,
       [](Game& game) {
         game.Type("screen Bank");
         ASSERT_TRUE(game.ReadUntilContains("Slot 1: converting")) << game.Output();
         ASSERT_TRUE(game.ReadUntilContains("Coins 100 ")) << game.Output();
       }},
      {"converter end",
       // A run of no time ends as soon as the converter screen looks at it.
       [](json& tuning) { tuning["DiamondCardData"][0]["DurationInMinutes"] = 0; },
       [](Game& game, DevServer&) {
         game.Type("screen Bank");
         ASSERT_TRUE(game.ReadUntilContains("Slot 1: free")) << game.Output();
         game.Type("redraw");
         ASSERT_TRUE(Tap(game, "100 coins =")) << game.Output();
         ASSERT_TRUE(game.ReadUntilContains("Diamonds 1 ")) << game.Output();
       },
       [](const fs::path& prefs) {
         const auto starts = SavedRecord(prefs, "ConverterStartCount");
         return starts && *starts == 1 && FirstSlotState(prefs) == kSlotIdle;
       },
       // The start and the end.
       "/api//actions", 2,
       [](Game& game) {
         game.Type("screen Bank");
         ASSERT_TRUE(game.ReadUntilContains("Slot 1: free")) << game.Output();
         ASSERT_TRUE(game.ReadUntilContains("Coins 100 · Diamonds 1 ")) << game.Output();
       }},
  };

  signal(SIGPIPE, SIG_IGN);
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    // The account starts with the coins the converter cases spend.
    const fs::path shared = WithStartCoins(DataWithTuning(temp.Path() / "shared",
                                                          [&](json& tuning) {
                                                            tuning["MinSecondsToUpdateOffersOnHomeScreenOpen"] = 0;
                                                            c.tuning(tuning);
                                                          }),
                                           200);
    DevServer server;
    ASSERT_TRUE(server.Start(temp.Path() / "devserver", 0, shared));
    const fs::path gameData = temp.Path() / "game";
    WriteReturningPlayer(gameData);
    WriteJson(temp.Path() / "settings.json", GameSettings(server.Base(), gameData));

    Game first;
    ASSERT_TRUE(first.Start(temp.Path() / "settings.json", 40, true));
    ASSERT_TRUE(first.ReadUntilContains(kStartUpFinished)) << first.Output();
    c.play(first, server);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(WaitForSave(gameData / "prefs.json", c.saved)) << first.Output();
    first.Kill();
    ASSERT_EQ(first.Count("ServerRequest:" + server.Base() + c.request), c.firstRunRequests)
        << first.Output();

    Game next;
    ASSERT_TRUE(next.Start(temp.Path() / "settings.json", 30, true));
    ASSERT_TRUE(next.ReadUntilContains(kStartUpFinished)) << next.Output();
    c.check(next);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(next.Quit(), 0);
    EXPECT_EQ(next.Count("ServerRequest:" + server.Base() + c.request), 0u) << next.Output();
  }
}

}  // namespace
