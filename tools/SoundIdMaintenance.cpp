/*
 * Keeps the ids of the sound table unique by editing the caller's table in place. Entries without
 * an id are numbered first, then positions sharing an id are collected and the later ones
 * renumbered.
 */
#include "tools/SoundIdMaintenance.h"

#include <algorithm>

namespace com::ondrel::Scripts::Audio {

uint32_t SoundIdMaintenance::GetMaxUsedSoundId() const {
  uint32_t highest = 0;
  for (const auto& group : groups_)
    for (const auto& entry : group.Sounds) highest = std::max(highest, entry.UniqueSoundId);
  return highest;
}

bool SoundIdMaintenance::ValideUniqueSoundIds() {
  bool changed = false;
  for (auto& group : groups_) {
    for (auto& entry : group.Sounds) {
      if (entry.UniqueSoundId != 0) continue;
      // The highest id is looked up afresh each time, so with 7 as the highest two new entries get
      // 8 and 9.
      entry.UniqueSoundId = GetNextSoundId();
      changed = true;
    }
  }
  // Must follow the loop above, or all entries with id 0 would count as duplicates of each other.
  const DuplicateGroups duplicates = GetIdDuplicates(groups_);
  if (!duplicates.empty()) {
    FixDuplicatedSoundIds(duplicates);
    changed = true;
  }
  return changed;
}

SoundIdMaintenance::DuplicateGroups SoundIdMaintenance::GetIdDuplicates(
    const std::vector<SoundEffectGroup>& groups) {
  std::vector<SoundPos> positions;
  for (size_t g = 0; g < groups.size(); ++g)
    for (size_t i = 0; i < groups[g].Sounds.size(); ++i)
      positions.push_back(
          {static_cast<int>(g), static_cast<int>(i), groups[g].Sounds[i].UniqueSoundId});

  DuplicateGroups duplicates;
  auto add = [&duplicates](const SoundPos& pos) {
    auto group = std::find_if(
        duplicates.begin(), duplicates.end(),
        [&](const std::vector<SoundPos>& list) { return list.front().SoundId == pos.SoundId; });
    if (group == duplicates.end()) {
      duplicates.push_back({pos});
    } else if (std::find(group->begin(), group->end(), pos) == group->end()) {
      group->push_back(pos);
    }
  };
  for (size_t p = 0; p < positions.size(); ++p) {
    // Each pair is met from both sides, which is why add ignores a position it already holds.
    for (size_t q = 0; q < positions.size(); ++q) {
      if (p == q || positions[p].SoundId != positions[q].SoundId) continue;
      add(positions[p]);
      add(positions[q]);
    }
  }
  return duplicates;
}

void SoundIdMaintenance::FixDuplicatedSoundIds(const DuplicateGroups& duplicates) {
  for (const auto& list : duplicates) {
    // Starts at 1 to spare the first holder: ids 5, 3, 5 become 5, 3, 6.
    for (size_t i = 1; i < list.size(); ++i) {
      const SoundPos& pos = list[i];
      groups_[static_cast<size_t>(pos.GroupIndex)]
          .Sounds[static_cast<size_t>(pos.IndexInGroup)]
          .UniqueSoundId = GetNextSoundId();
    }
  }
}

}  // namespace com::ondrel::Scripts::Audio
