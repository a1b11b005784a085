// Whether the backend accepted a one-off task report: an answer to POST "preofferwalls/tasks"
// counts only when its status says the task was taken, not because it arrived with HTTP 200
// (the backend answers an already done task with 200 and a failure status).
#pragma once

#include <string_view>

namespace com::ondrel::Velmora::Scripts {

bool IsOneOffTaskAccepted(std::string_view answerBody);

}  // namespace com::ondrel::Velmora::Scripts
