// Sets a benchmark's game up as a returning player against the services on base, so start-up
// ends on the home screen without the legal screens.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AppHost.h"
#include "platform/AppSettings.h"

namespace bench {

// A copy of the repository's data in which a new devserver account starts with the coins of a
// converter run or two, so the bank's converter card can start one: the rules' start coins, and
// the tuning's first-time coin bar above them (the devserver keeps a new account below it).
inline std::filesystem::path DataWithStartCoins(const std::filesystem::path& folder, int coins) {
  namespace fs = std::filesystem;
  fs::copy(VELMORA_DATA_DIR, folder, fs::copy_options::recursive);
  const auto edit = [](const fs::path& file, const char* key, int value) {
    nlohmann::json json = nlohmann::json::parse(std::ifstream(file), nullptr, false);
    json[key] = value;
    std::ofstream(file) << json.dump();
  };
  edit(folder / "devserver" / "rules.json", "StartCoins", coins);
  edit(folder / "balancing.json", "FtuCoinBarMaxShared", coins + 1);
  return folder;
}

inline void ConfigureReturningPlayer(const std::string& base, const std::filesystem::path& data) {
  std::filesystem::create_directories(data);
  const auto entry = [](int value) { return nlohmann::json{{"type", "int"}, {"value", value}}; };
  std::ofstream(data / "prefs.json") << nlohmann::json{
      {"AgreedPrivacyPolicyVersion", entry(1)},
      {"AgreedGeneralTermsAndConditionsVersion", entry(1)},
      {"TutorialStep", entry(3)}}.dump();
  platform::AppSettings::Load(nlohmann::json{
      {"backendUrl", base + "/api/"},
      {"backendDebugUrl", base + "/api/"},
      {"timeServerUrl", base + "/time"},
      {"balancingStorageUrl", base + "/storage/"},
      {"legalTextUrl", base + "/legal/privacy_[languageCode].txt"},
      {"termsTextUrl", base + "/legal/terms_[languageCode].txt"},
      {"storeUpdateUrl", base + "/store/update"},
      {"giphyApiUrl", base + "/giphy/"},
      {"dataFolder", data.string()},
      {"language", "en"},
      {"region", "US"},
  });
  app::ApplySettings();
}

}  // namespace bench
