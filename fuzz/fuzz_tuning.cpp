// The tuning file's data text, as the tuning download reads it.
#include <cstddef>
#include <cstdint>

#include "core/Balancing.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Json.h"

using com::ondrel::Velmora::Balancing;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Balancing& balancing =
      fuzz_support::SharedScene().CreateGameObject("Balancing").AddComponent<Balancing>();
  const auto text = fuzz_support::AsText(data, size);
  // Both forms the file carries: the data as a text, and as an object.
  balancing.ParseJSON(platform::JsonValue(std::string(text)));
  bool ok = false;
  const platform::JsonValue parsed = platform::Json::Parse(text, &ok);
  if (ok) balancing.ParseJSON(parsed);
  static_cast<com::ondrel::Velmora::BalancingValues&>(balancing) = {};
  return 0;
}
