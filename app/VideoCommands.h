// The partner videos of `velmora play`: the partner stand-in is set up from the settings (how
// long a video takes to load, where a watched video is reported), and the player ends the
// video on screen with "video finish" (watched to its end) or "video abort" (closed early).
#pragma once

#include <string>

namespace app {

// From the settings "fyberVideoLoadSeconds" (below 0: videos never load) and
// "fyberVideoCallbackUrl".
void ConfigurePartnerStandIn();
// Handles "video finish" and "video abort"; false for any other line.
bool HandleVideoCommand(const std::string& line);

}  // namespace app
