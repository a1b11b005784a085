/*
 * Converts the sound table between JSON text and groups of entries. Reading is lenient below the
 * top level: malformed groups and sounds are skipped and unusable fields take defaults, while a
 * bad root or a missing group list fails the whole parse. Writing uses the same keys and spells
 * types by name, which the reader accepts alongside numbers.
 */
#include "audio/SoundTable.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace com::ondrel::Scripts::Audio {

namespace {

using Json = nlohmann::ordered_json;

// Indexed by the SoundType value, so the order must match the enum's numbers 0 to 3.
constexpr const char* kTypeNames[] = {"Effect", "Ui", "MainMusic", "Voices"};

// A string that matches no name, or a value that is neither string nor integer, becomes Effect.
SoundEffect::SoundType TypeFromJson(const Json& value) {
  if (value.is_number_integer()) return static_cast<SoundEffect::SoundType>(value.get<int>());
  if (value.is_string()) {
    for (int i = 0; i < 4; ++i)
      if (value.get<std::string>() == kTypeNames[i]) return static_cast<SoundEffect::SoundType>(i);
  }
  return SoundEffect::SoundType::Effect;
}

template <typename T>
T Field(const Json& object, const char* key, T fallback) {
  // A missing key and a value of the wrong JSON kind both give the fallback, so one bad field does
  // not cost the entry.
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if constexpr (std::is_same_v<T, std::string>) {
    return it->is_string() ? it->template get<std::string>() : fallback;
  } else if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->template get<bool>() : fallback;
  } else {
    return it->is_number() ? it->template get<T>() : fallback;
  }
}

// A float as the nearest short decimal (0.8f is written 0.8, not 0.800000011920929).
double Decimal(float value) {
  // Six decimal places survive; a value as small as 0.0000004 is written as 0.
  return std::round(static_cast<double>(value) * 1e6) / 1e6;
}

}  // namespace

std::string SoundTypeName(SoundEffect::SoundType type) {
  const int value = static_cast<int>(type);
  // The range check is needed because TypeFromJson casts integers without limiting them to the
  // four names.
  return value >= 0 && value < 4 ? kTypeNames[value] : std::to_string(value);
}

bool SoundTable::Parse(const std::string& text, std::vector<SoundEffectGroup>& groups,
                       std::string& error) {
  // Cleared before anything can fail, so a failed parse leaves no groups of an earlier table
  // behind.
  groups.clear();
  // The false argument turns off exceptions; a syntax error comes back as a discarded value
  // instead.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the sound table is no JSON object";
    return false;
  }
  const auto list = root.find("SoundEffectGroups");
  if (list == root.end() || !list->is_array()) {
    error = "the sound table has no \"SoundEffectGroups\" list";
    return false;
  }
  for (const Json& g : *list) {
    if (!g.is_object()) continue;
    SoundEffectGroup group;
    group.GroupName = Field<std::string>(g, "GroupName", "");
    if (const auto sounds = g.find("Sounds"); sounds != g.end() && sounds->is_array()) {
      for (const Json& s : *sounds) {
        if (!s.is_object()) continue;
        SoundEffect effect;
        effect.UniqueName = Field<std::string>(s, "UniqueName", "");
        const int64_t id = Field<int64_t>(s, "UniqueSoundId", 0);
        // The id is read as 64 bits so that the range can be tested before narrowing: 4294967297
        // becomes 0 here, where a plain cast would wrap it to 1.
        effect.UniqueSoundId = id > 0 && id <= 0x7fffffff ? static_cast<uint32_t>(id) : 0;
        if (const auto type = s.find("Type"); type != s.end()) effect.Type = TypeFromJson(*type);
        effect.PreCacheSound = Field<bool>(s, "PreCacheSound", false);
        effect.PlayProbability = Field<float>(s, "PlayProbability", 1.0f);
        effect.VolumeScale = Field<float>(s, "VolumeScale", 1.0f);
        effect.Path = Field<std::string>(s, "Path", "");
        group.Sounds.push_back(std::move(effect));
      }
    }
    groups.push_back(std::move(group));
  }
  return true;
}

bool SoundTable::ReadFile(const std::string& path, std::vector<SoundEffectGroup>& groups,
                          std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Matches Parse, so the caller finds an empty list after either kind of failure.
    groups.clear();
    error = "cannot read the sound table '" + path + "'";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), groups, error);
}

std::string SoundTable::Format(const std::vector<SoundEffectGroup>& groups) {
  Json list = Json::array();
  for (const auto& group : groups) {
    Json sounds = Json::array();
    for (const auto& s : group.Sounds) {
      // The ordered JSON type keeps keys in insertion order, so these lines fix the layout of the
      // written entry. LastPlayTime is left out as run-time state.
      Json entry;
      entry["UniqueName"] = s.UniqueName;
      entry["UniqueSoundId"] = s.UniqueSoundId;
      entry["Type"] = SoundTypeName(s.Type);
      entry["PreCacheSound"] = s.PreCacheSound;
      entry["PlayProbability"] = Decimal(s.PlayProbability);
      entry["VolumeScale"] = Decimal(s.VolumeScale);
      entry["Path"] = s.Path;
      sounds.push_back(std::move(entry));
    }
    list.push_back(Json{{"GroupName", group.GroupName}, {"Sounds", std::move(sounds)}});
  }
  Json root;
  root["SoundEffectGroups"] = std::move(list);
  return root.dump(2) + "\n";
}

}  // namespace com::ondrel::Scripts::Audio
