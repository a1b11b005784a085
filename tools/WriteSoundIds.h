// Writes the SoundId enumeration from the sound table as the C++ header the app compiles, and
// beside it the list of member names (C++ has no names of enumeration members at run time).
// A table whose names make no valid or no distinct member names is refused and nothing written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundEffect.h"

namespace com::ondrel::Scripts::Audio {

class WriteSoundIds {
 public:
  // Writes both files from the groups; with no groups given it logs a warning and writes
  // nothing. False, with the reasons in `errors`, when nothing was written.
  static bool WriteSoundIdEnums(const std::vector<SoundEffectGroup>* groups,
                                const std::string& headerPath, const std::string& membersPath,
                                std::vector<std::string>& errors);
  // Splits at ".", " " and "_", upper-cases each piece's first character, joins the pieces.
  static std::string FormatEnumName(std::string_view text);
  // The reasons the table's names cannot be written (empty when they can).
  static std::vector<std::string> InvalidMemberNames(const std::vector<SoundEffectGroup>& groups);

  // The two files' texts.
  static std::string HeaderText(const std::vector<SoundEffectGroup>& groups);
  static std::string MembersText(const std::vector<SoundEffectGroup>& groups);
};

}  // namespace com::ondrel::Scripts::Audio
