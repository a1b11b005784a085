// One sound of an on-enable sound list: which sound, after how long, at which volume (-1 keeps
// the sound table's volume).
#pragma once

#include "audio/SoundId.h"

namespace com::ondrel::Scripts::Audio {

struct SoundProperty {
  SoundId Id = SoundId{};
  float Delay = 0.0f;
  float VolumeScaleOverride = 0.0f;
};

}  // namespace com::ondrel::Scripts::Audio
