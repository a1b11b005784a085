// Id maintenance on the authored sound table, run while the data is edited: new entries (id 0)
// get ids above the highest in use, and of entries sharing an id the first keeps it while the
// others are renumbered above the highest.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/SoundEffect.h"

namespace com::ondrel::Scripts::Audio {

class SoundIdMaintenance {
 public:
  // Where an entry sits in the table, with its id when the position was recorded.
  struct SoundPos {
    int GroupIndex = 0;
    int IndexInGroup = 0;
    uint32_t SoundId = 0;
    bool operator==(const SoundPos&) const = default;
  };
  using DuplicateGroups = std::vector<std::vector<SoundPos>>;

  explicit SoundIdMaintenance(std::vector<SoundEffectGroup>& groups) : groups_(groups) {}

  // The highest id in the table; 0 for an empty table.
  uint32_t GetMaxUsedSoundId() const;
  uint32_t GetNextSoundId() const { return GetMaxUsedSoundId() + 1; }
  // Gives new entries ids, renumbers duplicates; true when any id changed.
  bool ValideUniqueSoundIds();
  // The positions that share an id, one list per id, each in table order, the lists ordered by
  // their first occurrence.
  static DuplicateGroups GetIdDuplicates(const std::vector<SoundEffectGroup>& groups);
  // Every position of a list but the first gets a fresh id above the highest.
  void FixDuplicatedSoundIds(const DuplicateGroups& duplicates);

 private:
  std::vector<SoundEffectGroup>& groups_;
};

}  // namespace com::ondrel::Scripts::Audio
