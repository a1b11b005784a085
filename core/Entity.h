// An empty shared object type that authored data can point at to identify something.
#pragma once

namespace ScriptableObjects::Variables {

class Entity {};

}  // namespace ScriptableObjects::Variables
