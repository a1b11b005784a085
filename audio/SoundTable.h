// The authored sound table as a data file: an ordered list of groups, each an ordered list of
// entries. The app reads it when the main scene is built; the sound-id tool reads it, fixes its
// ids and writes it back in the same layout.
#pragma once

#include <string>
#include <vector>

#include "audio/SoundEffect.h"

namespace com::ondrel::Scripts::Audio {

class SoundTable {
 public:
  static constexpr const char* kFile = "sound/SoundTable.json";

  // Parses the table's text; false (error set, groups empty) when it is no table. Missing fields
  // keep their defaults.
  static bool Parse(const std::string& text, std::vector<SoundEffectGroup>& groups,
                    std::string& error);
  static bool ReadFile(const std::string& path, std::vector<SoundEffectGroup>& groups,
                       std::string& error);
  // The table's text in its one layout (two-space indents, fields in a fixed order, a final line
  // break), so writing an unchanged table reproduces the file.
  static std::string Format(const std::vector<SoundEffectGroup>& groups);
};

}  // namespace com::ondrel::Scripts::Audio
