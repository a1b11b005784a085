#include "app/VideoCommands.h"

#include <iostream>
#include <sstream>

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
    std::cout << "(video finish or video abort)\n" << std::flush;
    return true;
  }
  if (!PartnerSdk::IsFyberVideoPlaying()) {
    std::cout << "(no video is showing)\n" << std::flush;
    return true;
  }
  const bool finished = what == "finish";
  PartnerSdk::FinishFyberAd(PartnerSdk::AdFormat::RewardedVideo, true,
                            finished ? "CLOSE_FINISHED" : "CLOSE_ABORTED");
  std::cout << (finished ? "(video watched to its end)\n" : "(video closed early)\n") << std::flush;
  return true;
}

}  // namespace app
