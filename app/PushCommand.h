// The "push" command of the velmora executable: hands the push service an opened notification,
// as a player's tap on a delivered push would, so a run can show a gift being claimed.
//   push gift <push id>        a gift push
//   push screen <link>         a screen link ("Bank" or "Bank_Vouchers")
//   push {"Gift": "..."}       any additional data, as JSON
#pragma once

#include <string>

namespace app {

// True when the line was a push command (handled, or answered with its usage).
bool HandlePushCommand(const std::string& line);

}  // namespace app
