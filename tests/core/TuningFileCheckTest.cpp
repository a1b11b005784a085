// The tuning file taken whole or not at all: a value that does not fit its field (a negative
// price among them) fails the whole file, and every address the app opens or fetches must be
// https (plain http only to this machine), else the built-in address stays.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Balancing.h"
#include "platform/AppSettings.h"
#include "platform/Json.h"
#include "tests/core/StartUpTestSupport.h"

namespace {

using com::ondrel::Velmora::Balancing;
using com::ondrel::Velmora::BalancingValues;

class TuningFileCheckTest : public startup_test::StartUpTestBase {
 protected:
  void SetUp() override {
    platform::AppSettings::Set("backendUrl", "http://127.0.0.1:9/api/");
    balancing_ = &SceneRef().CreateGameObject("Balancing").AddComponent<Balancing>();
    builtIn_ = BalancingValues{};
    updated_ = Balancing::OnBalancingUpdated.Subscribe([this] { ++updates_; });
  }
  // The tuning object as the file writes it: apostrophes for quotes.
  void Apply(const std::string& tuning) { balancing_->ParseJSON(platform::JsonValue(tuning)); }

  Balancing* balancing_ = nullptr;
  BalancingValues builtIn_;
  int updates_ = 0;
  engine::Subscription updated_;
};

TEST_F(TuningFileCheckTest, AValueThatDoesNotFitItsFieldFailsTheWholeFile) {
  const char* const cases[] = {
      "{'QuestionsPerQuiz':7,'EnergyCapStandard':12.5}",
      "{'QuestionsPerQuiz':7,'EnergyCapStandard':null}",
      "{'QuestionsPerQuiz':7,'EnergyCapStandard':4294967296}",
      "{'QuestionsPerQuiz':7,'BackendServerUrl':null}",
      "{'QuestionsPerQuiz':7,'OfferwallEntryReward':[{'OfferwallEntry':99,'Reward':'5'}]}",
      "{'QuestionsPerQuiz':7,'SupportedLanguages':['en',null]}",
      // A price below zero would pay the player for buying.
      "{'QuestionsPerQuiz':7,'CoinsCostsForEnergyRefill':-100}",
      "{'QuestionsPerQuiz':7,'DiamondCardData':[{'Level':1,'CoinRequirement':-1}]}",
      "{'QuestionsPerQuiz':7,'Payouts':[{'PayoutDatas':[{'Value':5,'DiamondsToCash':-0.5}]}]}",
      "{'QuestionsPerQuiz':7,'Payouts':[{'PayoutDatas':[{'Value':5,'DiamondsToCashSale':-2}]}]}",
      "{'QuestionsPerQuiz':7,'SeasonChallenges':[{'DailyTaskEntryPriceAmount':-25}]}",
  };
  for (const char* tuning : cases) {
    SCOPED_TRACE(tuning);
    lines_.clear();
    const int before = updates_;
    Apply(tuning);
    EXPECT_EQ(balancing_->QuestionsPerQuiz, builtIn_.QuestionsPerQuiz);
    EXPECT_EQ(balancing_->EnergyCapStandard, builtIn_.EnergyCapStandard);
    EXPECT_EQ(LinesStartingWith("Balancing | Tuning values cannot be applied: ").size(), 1u);
    EXPECT_EQ(updates_, before + 1);  // start-up goes on with the built-in values
  }
  lines_.clear();
  Apply("{'CoinsCostsForEnergyRefill':-100}");
  EXPECT_TRUE(
      Wrote("Balancing | Tuning values cannot be applied: CoinsCostsForEnergyRefill: "
            "expected a price of 0 or more, got -100"));
  EXPECT_EQ(balancing_->CoinsCostsForEnergyRefill, builtIn_.CoinsCostsForEnergyRefill);
  // Free is a price.
  Apply("{'CoinsCostsForEnergyRefill':0}");
  EXPECT_EQ(balancing_->CoinsCostsForEnergyRefill, 0);
}

TEST_F(TuningFileCheckTest, ExactValuesAreTaken) {
  Apply("{'QuestionsPerQuiz':7,'EnergyCapStandard':6.0,"
        "'OfferwallEntryReward':[{'OfferwallEntry':12,'Reward':'5'}]}");
  EXPECT_EQ(balancing_->QuestionsPerQuiz, 7);
  EXPECT_EQ(balancing_->EnergyCapStandard, 6);
  EXPECT_TRUE(LinesStartingWith("Balancing | ").empty());
}

TEST_F(TuningFileCheckTest, AddressesMustBeHttpsOrPlainHttpToThisMachine) {
  struct Case {
    std::string address;
    bool taken;
  };
  const Case cases[] = {
      {"https://api.example.com/api/", true},
      {"HTTPS://api.example.com", true},
      {"http://127.0.0.1:8080/api/", true},
      {"http://127.10.0.3/api/", true},
      {"http://localhost:9000/", true},
      {"http://[::1]:9000/", true},
      {"http://api.example.com/api/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://user@evil.example.com/", false},
      {"http://localhost.example.com/", false},
      {"http://128.0.0.1/", false},
      {"ftp://127.0.0.1/", false},
      {"no address", false},
      {"https://user:pass@api.example.com/", false},
      {"https://api.example.com/a b", false},
      {"https://api.example.com/\u202egpj", false},
      {"mailto:help@example.com", false},
      {"javascript:alert(1)", false},
  };
  using Member = std::string BalancingValues::*;
  const std::pair<std::string, Member> fields[] = {
      {"BackendServerUrl", &BalancingValues::BackendServerUrl},
      {"DevBackendServerUrl", &BalancingValues::DevBackendServerUrl},
      {"TimeServerUrl", &BalancingValues::TimeServerUrl},
      {"PrivacyUrl", &BalancingValues::PrivacyUrl},
      {"TermsAndConditionsUrl", &BalancingValues::TermsAndConditionsUrl},
      {"LegalNoticeUrl", &BalancingValues::LegalNoticeUrl},
      {"SupportUrl", &BalancingValues::SupportUrl},
      {"ReportProblemUrl", &BalancingValues::ReportProblemUrl},
      {"FacebookSupportUrl", &BalancingValues::FacebookSupportUrl},
      {"SeasonChallengeConditionOfParticipationUrl",
       &BalancingValues::SeasonChallengeConditionOfParticipationUrl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    for (const auto& [field, member] : fields) {
      SCOPED_TRACE(field);
      lines_.clear();
      Apply("{'QuestionsPerQuiz':9,'" + field + "':'" + c.address + "'}");
      const BalancingValues& now = *balancing_;
      const std::string& value = now.*member;
      const std::string& builtIn = builtIn_.*member;
      EXPECT_EQ(value, c.taken ? c.address : builtIn);
      EXPECT_EQ(balancing_->QuestionsPerQuiz, 9);  // the rest of the file is taken
      EXPECT_EQ(Wrote("Balancing | Tuning field '" + field +
                      "' is not an https address; keeping the built-in value"),
                !c.taken);
    }
    lines_.clear();
    Apply("{'ShareServerUrlPool':['https://share.example.com','" + c.address + "']}");
    const std::vector<std::string> pool{"https://share.example.com", c.address};
    EXPECT_EQ(balancing_->ShareServerUrlPool, c.taken ? pool : builtIn_.ShareServerUrlPool);
    EXPECT_EQ(Wrote("Balancing | Tuning field 'ShareServerUrlPool' is not an https address; "
                    "keeping the built-in value"),
              !c.taken);
  }
}

}  // namespace
