// What every fuzz target shares: a quiet log, a data folder of its own on a memory-backed file
// system, and a scene to hang components on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace fuzz_support {

// Silences the log and points the app's data folder at a fresh temp folder; call once.
void Init();
// The data folder Init made.
const std::string& DataFolder();
// A scene that lives for the whole run.
engine::Scene& SharedScene();
// Drops the log lines one input left behind.
void EndInput();
// Resets the app's static state between inputs (the data folder stays).
void ResetStatics();

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz_support
