#include "offers/AppRatingTask.h"

namespace com::ondrel::Velmora::Scripts {

void AppRatingTask::ShowAppRatingPopup() {}

}  // namespace com::ondrel::Velmora::Scripts
