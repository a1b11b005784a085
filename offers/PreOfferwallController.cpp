/*
 * Dispatches a chosen earn-coins entry to a partner wrapper or to a web link. Wrappers are reached
 * through their Instance pointers, and most answer whether their wall opened, which decides if the
 * player is told a reason. The link builders work only from app settings and their arguments and
 * answer an empty string when a required address is missing. The Open methods supply the live user
 * id and pass the result on to OfferFeedValues::OpenWebLink.
 */
#include "offers/PreOfferwallController.h"

#include "core/GameState.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/AppPackageController.h"
#include "offers/AyeTStudiosController.h"
#include "offers/FyberController.h"
#include "offers/IronSourceController.h"
#include "offers/OfferFeedValues.h"
#include "offers/PollfishController.h"
#include "offers/TapResearchController.h"
#include "offers/TapjoyController.h"
#include "platform/AppSettings.h"
#include "platform/Device.h"
#include "platform/WWWForm.h"

namespace com::ondrel::Velmora::Offerwall {

namespace {
const bool registered =
    engine::Statics::Register([] { PreOfferwallController::Instance = nullptr; });

// Falls back to the unregistered id while no GameState exists, so the link builders always receive
// a number.
int ServerUserId() {
  return GameState::Instance ? GameState::Instance->UserIdFromServer
                             : GameState::UnregisteredUserId;
}

// The address with one more query pair, its value percent-encoded.
std::string WithQuery(std::string url, const std::string& key, const std::string& value) {
  // Picks the separator by what the address already holds: "page?x=1" with label 7 becomes
  // "page?x=1&label=7", while plain "page" becomes "page?label=7". The key is added as it is, so
  // it must need no encoding.
  url += url.find('?') == std::string::npos ? '?' : '&';
  return url + key + "=" + platform::WWWForm::EncodeComponent(value);
}

std::string Setting(const char* key) {
  return platform::AppSettings::GetString(key);
}
}  // namespace

PreOfferwallController* PreOfferwallController::Instance = nullptr;

bool PreOfferwallController::IsAppTask(OfferwallEntry type) {
  return type == OfferwallEntry::Tavrin || type == OfferwallEntry::Sprellow ||
         type == OfferwallEntry::FyberGamesOffer;
}

void PreOfferwallController::Awake() {
  (void)registered;
  Instance = this;
}

void PreOfferwallController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PreOfferwallController::StartAction(OfferwallEntry type) {
  // A wall that refuses to open would leave the tap unanswered: the player is told why.
  auto refused = [](const char* why) {
    platform::Device::TellOutside(std::string("(no wall opens: ") + why + ")");
  };
  switch (type) {
    case OfferwallEntry::Fyber:
      // The result of the call is not looked at here, so this entry has no refusal message.
      if (Quiz::FyberController::Instance) Quiz::FyberController::Instance->ShowDefaultOfferwall();
      return;
    case OfferwallEntry::TapResearch:
      // The null check comes first: a missing wrapper does nothing, and only an existing one that
      // answers false leads to the message. The other partner cases below follow the same pattern.
      if (Scripts::TapResearchController::Instance &&
          !Scripts::TapResearchController::Instance->ShowOfferwall())
        refused("TapResearch has no survey wall ready yet");
      return;
    case OfferwallEntry::Tavrin:
      OpenTavrin();
      return;
    case OfferwallEntry::Sprellow:
      OpenSprellow();
      return;
    case OfferwallEntry::Pollfish:
      if (Scripts::PollfishController::Instance &&
          !Scripts::PollfishController::Instance->ShowOfferwall())
        refused(engine::Application::Platform() == engine::RuntimePlatform::Desktop
                    ? "Pollfish shows no surveys on a desktop build"
                    : "Pollfish has no survey for you right now");
      return;
    case OfferwallEntry::AyeTStudios:
      if (Scripts::AyeTStudiosController::Instance &&
          !Scripts::AyeTStudiosController::Instance->ShowOfferwall())
        refused("ayeT-Studios shows no offers on a desktop build");
      return;
    case OfferwallEntry::IronSource:
      if (Quiz::IronSourceController::Instance &&
          !Quiz::IronSourceController::Instance->ShowOfferwall())
        refused("ironSource has no offers ready yet");
      return;
    case OfferwallEntry::Tapjoy:
      if (Quiz::TapjoyController::Instance && !Quiz::TapjoyController::Instance->ShowOfferwall())
        refused("Tapjoy is still loading its offers");
      return;
    // Entries without a case, such as DailyReward, end here, as does a number outside the enum.
    default:
      engine::Log::Warning("PreOfferwall of type '" + OfferwallEntryName(type) +
                           "' not implemented!");
      return;
  }
}

std::string PreOfferwallController::TavrinLink(int userId) {
  const std::string tracker = Setting("tavrinTrackerUrl");
  // Without this check the query would be added to an empty address, giving "?label=7" instead of
  // the empty string that stands for not configured.
  if (tracker.empty()) return std::string();
  return WithQuery(tracker, "label", std::to_string(userId));
}

std::string PreOfferwallController::SprellowLink(int userId, bool messengerInstalled) {
  const std::string id = std::to_string(userId);
  if (messengerInstalled) {
    const std::string messenger = Setting("sprellowMessengerUrl");
    // User 7 is passed as "ref=velmora_7". An empty messenger address gives an empty link; the
    // dynamic link is not tried instead.
    return messenger.empty() ? std::string() : WithQuery(messenger, "ref", "velmora_" + id);
  }
  const std::string dynamicLink = Setting("sprellowDynamicLinkUrl");
  const std::string socialPage = Setting("sprellowSocialPageUrl");
  // Both addresses are required, since one is carried inside the other. The app identifiers
  // further down are not checked: an empty one still adds its key with an empty value.
  if (dynamicLink.empty() || socialPage.empty()) return std::string();
  // The social page gets its own query first and is then encoded as a whole. For user 7,
  // "page?velmoraID=7" travels as "link=page%3FvelmoraID%3D7", so its separators are not taken for
  // those of the outer address.
  std::string link = WithQuery(dynamicLink, "link", WithQuery(socialPage, "velmoraID", id));
  link = WithQuery(link, "apn", Setting("sprellowAndroidPackage"));
  // Can be appended directly: the link already has its "?" from the step above, and digits need no
  // encoding.
  link += "&amv=10007";
  link = WithQuery(link, "isi", Setting("sprellowIosStoreId"));
  return WithQuery(link, "ibi", Setting("sprellowIosBundleId"));
}

void PreOfferwallController::OpenTavrin() {
  OfferFeedValues::OpenWebLink(TavrinLink(ServerUserId()), "PreOfferwallController");
}

void PreOfferwallController::OpenSprellow() {
  // With no package controller the messenger counts as not installed, which selects the dynamic
  // link.
  const bool messenger = AppPackageController::Instance &&
                         AppPackageController::Instance->IsFacebookMessengerInstalled;
  OfferFeedValues::OpenWebLink(SprellowLink(ServerUserId(), messenger), "PreOfferwallController");
}

}  // namespace com::ondrel::Velmora::Offerwall
