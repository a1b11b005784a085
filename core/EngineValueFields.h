// Field lists of the engine's small value types, so tuning rows can carry them: a 2-D vector is
// written {"x": number, "y": number} and a colour {"r", "g", "b", "a"} with fractions 0 to 1.
#pragma once

#include "engine/Vector.h"
#include "platform/JsonRecord.h"

namespace engine {

VELMORA_JSON_RECORD(Vector2, x, y)
VELMORA_JSON_RECORD(Color, r, g, b, a)

}  // namespace engine
