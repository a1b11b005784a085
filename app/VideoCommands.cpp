#include "app/VideoCommands.h"

#include <sstream>

#include "app/TerminalFrontEnd.h"
#include "engine/Event.h"
#include "engine/MainThreadQueue.h"
#include "platform/AppSettings.h"
#include "platform/Localization.h"
#include "platform/PartnerSdk.h"

namespace app {

namespace {

std::string Tr(const char* key) {
  return platform::Localization::GetTranslation(key);
}

// The partner's adverts as the player meets them here: a rewarded video waits on screen for
// the player's "video finish" or "video abort"; an interstitial has no content of its own here,
// so it says so and closes on the next frame (a held-open one would hold back every reward
// banner behind it).
void HandleAdStarted(platform::PartnerSdk::AdFormat format) {
  using platform::PartnerSdk;
  if (format == PartnerSdk::AdFormat::RewardedVideo) {
    FrontEndSay(Tr("Terminal.Video.Playing"));
  } else if (format == PartnerSdk::AdFormat::Interstitial) {
    FrontEndSay(Tr("Terminal.Advert.None"));
    engine::MainThreadQueue::Post([] {
      PartnerSdk::FinishFyberAd(PartnerSdk::AdFormat::Interstitial, true, "CLOSE_FINISHED");
    });
  }
}

engine::Subscription& AdStarted() {
  static engine::Subscription subscription;
  return subscription;
}

}  // namespace

void ConfigurePartnerStandIn() {
  const auto& settings = platform::AppSettings::All();
  const auto delay = settings.find("fyberVideoLoadSeconds");
  platform::PartnerSdk::SetFyberLoadDelay(
      delay != settings.end() && delay->is_number() ? delay->get<double>() : 1.0);
  platform::PartnerSdk::SetFyberVideoCallbackUrl(
      platform::AppSettings::GetString("fyberVideoCallbackUrl"));
  AdStarted() = platform::PartnerSdk::OnFyberAdStarted.Subscribe(
      [](platform::PartnerSdk::AdFormat format, const std::string&) { HandleAdStarted(format); });
}

bool HandleVideoCommand(const std::string& line) {
  std::istringstream in(line);
  std::string word, what;
  in >> word >> what;
  if (word != "video") return false;
  using platform::PartnerSdk;
  if (what != "finish" && what != "abort") {
    FrontEndSay("(video finish or video abort)");
    return true;
  }
  if (!PartnerSdk::IsFyberVideoPlaying()) {
    FrontEndSay("(no video is showing)");
    return true;
  }
  const bool finished = what == "finish";
  PartnerSdk::FinishFyberAd(PartnerSdk::AdFormat::RewardedVideo, true,
                            finished ? "CLOSE_FINISHED" : "CLOSE_ABORTED");
  FrontEndSay(finished ? "(video watched to its end)" : "(video closed early)");
  return true;
}

}  // namespace app
