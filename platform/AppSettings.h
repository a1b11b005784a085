// The app's settings: every outside address, the data folder, language and region, the
// platform and the debug-build flag. Read from a JSON file given on the command line; each
// missing key keeps its built-in value, which points at the local stand-in services.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class AppSettings {
 public:
  // Replaces the settings with the built-in values overlaid by the given JSON object.
  static void Load(const nlohmann::json& overrides);
  // Reads a settings file; returns false (and keeps the built-in values) if it is unusable.
  static bool LoadFile(const std::string& path);
  static void Reset();

  static std::string GetString(const std::string& key, const std::string& fallback = {});
  static int GetInt(const std::string& key, int fallback = 0);
  static bool GetBool(const std::string& key, bool fallback = false);
  static void Set(const std::string& key, nlohmann::json value);
  static const nlohmann::json& All();
  static const nlohmann::json& Defaults();
};

}  // namespace platform
