// One entry of the authored sound table and the named groups the table is made of. The entry's
// id is its SoundId value; its type picks the audio source that plays it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace com::ondrel::Scripts::Audio {

struct SoundEffect {
  enum class SoundType : int { Effect = 0, Ui = 1, MainMusic = 2, Voices = 3 };

  std::string UniqueName;
  uint32_t UniqueSoundId = 0;
  SoundType Type = SoundType::Effect;
  bool PreCacheSound = false;
  float PlayProbability = 1.0f;
  float VolumeScale = 1.0f;
  std::string Path;
  // Run time only: game time of the last play.
  std::optional<double> LastPlayTime;
};

struct SoundEffectGroup {
  std::string GroupName;
  std::vector<SoundEffect> Sounds;
};

// The member name of a sound type ("Effect", "Ui", "MainMusic", "Voices"), the number otherwise.
std::string SoundTypeName(SoundEffect::SoundType type);

}  // namespace com::ondrel::Scripts::Audio
