// velmora-sound-ids: keeps the SoundId enumeration in step with the sound table. Gives new
// entries ids and renumbers duplicates (writing the table back when an id changed), then writes
// the enumeration header and its member names. With --check it writes nothing and fails when
// any of the three files would change.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/SoundTable.h"
#include "tools/SoundIdMaintenance.h"
#include "tools/WriteSoundIds.h"

namespace {

using namespace com::ondrel::Scripts::Audio;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Usage() {
  std::cerr << "usage: velmora-sound-ids --table FILE --header FILE --members FILE [--check]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string tablePath, headerPath, membersPath;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check") {
      check = true;
    } else if ((a == "--table" || a == "--header" || a == "--members") && i + 1 < argc) {
      (a == "--table" ? tablePath : a == "--header" ? headerPath : membersPath) = argv[++i];
    } else {
      return Usage();
    }
  }
  if (tablePath.empty() || headerPath.empty() || membersPath.empty()) return Usage();

  std::vector<SoundEffectGroup> groups;
  std::string error;
  std::vector<std::string> errors;
  if (!SoundTable::ReadFile(tablePath, groups, error)) {
    std::cerr << error << "\n";
    WriteSoundIds::WriteSoundIdEnums(nullptr, headerPath, membersPath, errors);
    return 1;
  }
  const bool idsChanged = SoundIdMaintenance(groups).ValideUniqueSoundIds();

  if (check) {
    errors = WriteSoundIds::InvalidMemberNames(groups);
    for (const auto& e : errors) std::cerr << e << "\n";
    bool same = errors.empty() && !idsChanged;
    if (idsChanged) std::cerr << tablePath << ": ids would change\n";
    if (errors.empty() && ReadText(headerPath) != WriteSoundIds::HeaderText(groups)) {
      std::cerr << headerPath << " differs from the table\n";
      same = false;
    }
    if (errors.empty() && ReadText(membersPath) != WriteSoundIds::MembersText(groups)) {
      std::cerr << membersPath << " differs from the table\n";
      same = false;
    }
    return same ? 0 : 1;
  }

  // Names are checked before anything is written, the table included.
  errors = WriteSoundIds::InvalidMemberNames(groups);
  if (!errors.empty()) {
    for (const auto& e : errors) std::cerr << e << "\n";
    std::cerr << "nothing written\n";
    return 1;
  }
  if (idsChanged) {
    std::ofstream out(tablePath, std::ios::binary | std::ios::trunc);
    out << SoundTable::Format(groups);
    if (!out) {
      std::cerr << "cannot write " << tablePath << "\n";
      return 1;
    }
  }
  if (!WriteSoundIds::WriteSoundIdEnums(&groups, headerPath, membersPath, errors)) {
    for (const auto& e : errors) std::cerr << e << "\n";
    return 1;
  }
  return 0;
}
