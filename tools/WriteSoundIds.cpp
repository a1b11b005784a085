/*
 * Turns the sound table into two generated texts, an enumeration of ids and an array pairing each
 * member with its name, and writes them to disk. Entry names go through FormatEnumName, and
 * InvalidMemberNames decides whether the results can stand as distinct C++ names. HeaderText and
 * MembersText do not check that themselves, so a caller has to do it first, as WriteSoundIdEnums
 * does. The second text includes the enumeration header and uses its members, so both must come
 * from the same groups.
 */
#include "tools/WriteSoundIds.h"

#include <cctype>
#include <fstream>
#include <map>

#include "engine/Log.h"

namespace com::ondrel::Scripts::Audio {

namespace {

constexpr const char* kLineBreak = "\n";

struct Member {
  std::string name;
  uint32_t id;
};

// The named entries in table order; unnamed ones are reported and skipped.
std::vector<Member> Members(const std::vector<SoundEffectGroup>& groups, bool log) {
  std::vector<Member> members;
  for (const auto& group : groups) {
    for (const auto& entry : group.Sounds) {
      // Without a name there is nothing to build a member from. HeaderText asks for the warning
      // and MembersText does not, so writing both files warns once per unnamed entry.
      if (entry.UniqueName.empty()) {
        if (log)
          engine::Log::Warning("Unable to add SoundId " + std::to_string(entry.UniqueSoundId) +
                               " to SoundId-Enums, because 'UniqueName' is null!");
        continue;
      }
      members.push_back({WriteSoundIds::FormatEnumName(entry.UniqueName), entry.UniqueSoundId});
    }
  }
  return members;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + kLineBreak;
  return text;
}

// Keywords need no test: FormatEnumName upper-cases the first letter, and C++ keywords start in
// lower case. The casts are needed because a negative char passed to these functions is undefined
// behaviour.
bool IsValidMemberName(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

bool WriteFile(const std::string& path, const std::string& text, std::vector<std::string>& errors) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so the test below also catches a write that fails only at that
  // point, as on a full disk.
  out.close();
  if (!out) {
    errors.push_back("Unable to write '" + path + "'");
    return false;
  }
  return true;
}

}  // namespace

// "coin_drop.soft" gives "CoinDropSoft". Later characters of a piece keep their case, so
// "coin_DROP" gives "CoinDROP", and a text of separators alone gives an empty name.
std::string WriteSoundIds::FormatEnumName(std::string_view text) {
  std::string name;
  bool pieceStart = true;
  for (char c : text) {
    if (c == '.' || c == ' ' || c == '_') {
      pieceStart = true;
      continue;
    }
    name += pieceStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    pieceStart = false;
  }
  return name;
}

std::vector<std::string> WriteSoundIds::InvalidMemberNames(
    const std::vector<SoundEffectGroup>& groups) {
  std::vector<std::string> errors;
  // Different entry names can meet in one member: "coin.drop" and "coin_drop" both make CoinDrop.
  // The first entry stays in the map, so a third one is reported against the first, not the
  // second.
  std::map<std::string, std::string> firstEntryByMember;
  for (const auto& group : groups) {
    for (const auto& entry : group.Sounds) {
      if (entry.UniqueName.empty()) continue;
      const std::string member = FormatEnumName(entry.UniqueName);
      const std::string who =
          "'" + entry.UniqueName + "' (id " + std::to_string(entry.UniqueSoundId) + ")";
      if (!IsValidMemberName(member)) {
        errors.push_back("The sound " + who + " makes the member name '" + member +
                         "', which is no valid name");
        continue;
      }
      const auto [it, inserted] = firstEntryByMember.emplace(member, who);
      if (!inserted)
        errors.push_back("The sounds " + it->second + " and " + who +
                         " both make the member name '" + member + "'");
    }
  }
  return errors;
}

std::string WriteSoundIds::HeaderText(const std::vector<SoundEffectGroup>& groups) {
  std::vector<std::string> lines = {
      "// The id of every playable sound, written by the sound-id tool from the sound table; do "
      "not edit.",
      "#pragma once",
      "",
      "#include <cstdint>",
      "",
      "namespace com::ondrel::Scripts::Audio {",
      "\tenum class SoundId : int32_t {",
  };
  for (const Member& m : Members(groups, true))
    lines.push_back("\t\t" + m.name + " = " + std::to_string(m.id) + ",");
  // The last member carries no separator (with no member, this is the enumeration's own line).
  std::erase(lines.back(), ',');
  lines.push_back("\t};");
  lines.push_back("}");
  return Join(lines);
}

std::string WriteSoundIds::MembersText(const std::vector<SoundEffectGroup>& groups) {
  const std::vector<Member> members = Members(groups, false);
  std::vector<std::string> lines = {
      "// The SoundId members' names in declaration order, written by the sound-id tool; do not "
      "edit.",
      "#pragma once",
      "",
      "#include <array>",
      "",
      "#include \"audio/SoundId.h\"",
      "",
      "namespace com::ondrel::Scripts::Audio {",
      "\tstruct SoundIdMember {",
      "\t\tSoundId Id;",
      "\t\tconst char* Name;",
      "\t};",
      "\tinline constexpr std::array<SoundIdMember, " + std::to_string(members.size()) +
          "> SoundIdMembers = {{",
  };
  // Checked names hold only letters and digits, so they need no escaping between the quotes. The
  // comma after the last element is legal in an initializer, so it is not stripped as in
  // HeaderText.
  for (const Member& m : members)
    lines.push_back("\t\t{SoundId::" + m.name + ", \"" + m.name + "\"},");
  lines.push_back("\t}};");
  lines.push_back("}");
  return Join(lines);
}

bool WriteSoundIds::WriteSoundIdEnums(const std::vector<SoundEffectGroup>* groups,
                                      const std::string& headerPath, const std::string& membersPath,
                                      std::vector<std::string>& errors) {
  if (!groups) {
    engine::Log::Warning("Unable to write SoundId-Enums, given Sound-List is null!");
    errors.push_back("no sound table");
    return false;
  }
  errors = InvalidMemberNames(*groups);
  if (!errors.empty()) {
    for (const auto& error : errors) engine::Log::Error("Unable to write SoundId-Enums: " + error);
    return false;
  }
  // The members file is attempted only after the header was written successfully.
  return WriteFile(headerPath, HeaderText(*groups), errors) &&
         WriteFile(membersPath, MembersText(*groups), errors);
}

}  // namespace com::ondrel::Scripts::Audio
