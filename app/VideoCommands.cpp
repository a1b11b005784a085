#include "app/VideoCommands.h"

#include <sstream>

#include "app/TerminalFrontEnd.h"
#include "platform/AppSettings.h"
#include "platform/PartnerSdk.h"

namespace app {

void ConfigurePartnerStandIn() {
  const auto& settings = platform::AppSettings::All();
  const auto delay = settings.find("fyberVideoLoadSeconds");
  platform::PartnerSdk::SetFyberLoadDelay(
      delay != settings.end() && delay->is_number() ? delay->get<double>() : 1.0);
  platform::PartnerSdk::SetFyberVideoCallbackUrl(
      platform::AppSettings::GetString("fyberVideoCallbackUrl"));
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
