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
  if (size == 0) return 0;
  const auto text = fuzz_support::AsText(data + 1, size - 1);
  // The first byte picks the form the file carries the data in: a text, or an object.
  if (data[0] & 1) {
    balancing.ParseJSON(platform::JsonValue(std::string(text)));
  } else {
    bool ok = false;
    const platform::JsonValue parsed = platform::Json::Parse(text, &ok);
    if (ok) balancing.ParseJSON(parsed);
  }
  fuzz_support::EndInput();
  return 0;
}
