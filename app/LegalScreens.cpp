#include "app/LegalScreens.h"

#include "engine/Scene.h"

namespace app {

void BuildLegalScreens(engine::Scene& /*scene*/) {}

}  // namespace app
