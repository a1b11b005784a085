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
