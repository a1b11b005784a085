#include "platform/AppSettings.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"

namespace platform {
namespace {

nlohmann::json BuiltIn() {
  // Loopback addresses of the devserver; a settings file points the app elsewhere.
  return nlohmann::json{
      {"backendUrl", "http://127.0.0.1:8470/api/"},
      {"backendDebugUrl", "http://127.0.0.1:8470/api/"},
      {"timeServerUrl", "http://127.0.0.1:8470/time"},
      {"balancingStorageUrl", "http://127.0.0.1:8470/storage/"},
      {"legalTextUrl", "http://127.0.0.1:8470/legal/privacy_[languageCode].txt"},
      {"termsTextUrl", "http://127.0.0.1:8470/legal/terms_[languageCode].txt"},
      {"storeUpdateUrl", "http://127.0.0.1:8470/store/update"},
      {"contentFile", ""},
      {"dataFolder", "velmora-data"},
      {"language", "en"},
      {"region", "US"},
      {"platform", "Android"},
      {"debugBuild", false},
      // The built-in backend is on loopback, which "auto" (real interfaces) does not count.
      {"reachability", "wifi"},
      {"timeZone", ""},
      // The sound mix goes to the sound device, or to this WAV file when one is named.
      {"soundWavFile", ""},
      {"soundDevice", true},
      // Partner keys are settings, never constants of the code that uses them.
      {"giphyKey", "Vq7m2XkP9aR4tL8nC3bW6yH1sD5fJ0gE"},
      {"giphyApiUrl", "http://127.0.0.1:8470/giphy/"},
      {"bannerAdUnitId", "ca-app-pub-4830172659301846/7261940385"},
      // The main offer partner: app id (6 digits), SDK security token (32 hex digits) and
      // offer-feed key (40 hex digits) come with the build's settings.
      {"fyberAppId", ""},
      {"fyberSecurityToken", ""},
      {"fyberApiKey", ""},
      // Without the partner's SDK (a desktop run) nobody waits for its videos.
      {"fyberSdk", true},
      // The partner stand-in: seconds until a requested video is loaded (below 0: never), and
      // where it reports a video watched to its end.
      {"fyberVideoLoadSeconds", 1.0},
      {"fyberVideoCallbackUrl", "http://127.0.0.1:8470/partner/fyber/videos"},
      // The other partners' keys come with the build's settings: ironSource app key (8 hex
      // digits), TapResearch token and placement (32 hex digits each), Pollfish key (a UUID),
      // ayeT-Studios app key (32 hex digits).
      {"ironSourceAppKey", ""},
      {"tapResearchApiToken", ""},
      {"tapResearchPlacementIdentifier", ""},
      {"pollfishApiKey", ""},
      {"ayetStudiosAppKey", ""},
      // The app's store and social pages, the in-house app's tracker link and the sibling app's
      // pages and ids, opened by the one-off tasks and the earn-coins entries.
      {"storePageUrl", "https://play.google.com/store/apps/details?id=com.ondrel.velmora"},
      {"socialPageUrl", "https://www.facebook.com/velmoraquiz"},
      {"tavrinTrackerUrl", "https://app.adjust.com/tavrin-velmora"},
      {"sprellowMessengerUrl", "https://m.me/sprellow"},
      {"sprellowSocialPageUrl", "https://www.facebook.com/sprellow"},
      {"sprellowDynamicLinkUrl", "https://sprellow.page.link/"},
      {"sprellowAndroidPackage", "com.ondrel.sprellow"},
      {"sprellowIosStoreId", "1480025551"},
      {"sprellowIosBundleId", "com.ondrel.sprellow"},
      // The native plug-in stand-in: the social apps it reports as installed.
      {"installedPackages", nlohmann::json::array({"com.whatsapp"})},
  };
}

nlohmann::json& Current() {
  static nlohmann::json settings = BuiltIn();
  return settings;
}

const bool registered = engine::Statics::Register([] { Current() = BuiltIn(); });

}  // namespace

void AppSettings::Load(const nlohmann::json& overrides) {
  Current() = BuiltIn();
  if (!overrides.is_object()) return;
  for (auto it = overrides.begin(); it != overrides.end(); ++it) Current()[it.key()] = it.value();
}

bool AppSettings::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    engine::Log::Error("Settings file '" + path + "' cannot be read; using built-in settings");
    Load(nlohmann::json::object());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json parsed = platform::Json::ParseLimited<nlohmann::json>(text.str());
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Log::Error("Settings file '" + path + "' is not a JSON object; using built-in settings");
    Load(nlohmann::json::object());
    return false;
  }
  Load(parsed);
  return true;
}

void AppSettings::Reset() { Current() = BuiltIn(); }

std::string AppSettings::GetString(const std::string& key, const std::string& fallback) {
  auto it = Current().find(key);
  return it != Current().end() && it->is_string() ? it->get<std::string>() : fallback;
}

int AppSettings::GetInt(const std::string& key, int fallback) {
  auto it = Current().find(key);
  return it != Current().end() && it->is_number_integer() ? it->get<int>() : fallback;
}

bool AppSettings::GetBool(const std::string& key, bool fallback) {
  auto it = Current().find(key);
  return it != Current().end() && it->is_boolean() ? it->get<bool>() : fallback;
}

void AppSettings::Set(const std::string& key, nlohmann::json value) { Current()[key] = std::move(value); }

const nlohmann::json& AppSettings::All() { return Current(); }

const nlohmann::json& AppSettings::Defaults() {
  static const nlohmann::json defaults = BuiltIn();
  return defaults;
}

}  // namespace platform
