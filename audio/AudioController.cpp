/*
 * Plays the app's sounds by id. A request is looked up in a dictionary over the sound table, may
 * be dropped by its play probability or by the minimum gap between identical sounds, and then goes
 * as a one-shot to the source for its type. Clips come through an optional cache that gives up the
 * longest unused clip when it is full. The group switches and the master mute only change mixer
 * levels, so silenced sources keep running. Awake has to run before sounds are requested, because
 * it builds the dictionary; Start then applies the stored settings and pre-caches clips.
 */
#include "audio/AudioController.h"

#include <cmath>
#include <limits>

#include "audio/AudioLocator.h"
#include "audio/SoundIdNames.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "ui/UIController.h"

namespace com::ondrel::Scripts::Audio {

namespace {

using com::ondrel::Velmora::GameState;
using com::ondrel::Velmora::UI::UIController;

// Decibel level used for "off": a gain of 10^(-80/20) = 0.0001, which is as good as silent.
constexpr float kOff = -80.0f;

std::string Details(const SoundEffect& entry) {
  return "UniqueName: " + entry.UniqueName + "\n" +
         "UniqueSoundId: " + std::to_string(entry.UniqueSoundId) + "(" +
         SoundIdNames::Name(static_cast<SoundId>(entry.UniqueSoundId)) + "\n" +
         "SoundType: " + SoundTypeName(entry.Type) + "\n";
}

std::string IdText(SoundId soundId) {
  return SoundIdNames::Name(soundId);
}

}  // namespace

// The group switches and SetMuteState address these parameters by the same strings, so a renamed
// parameter has to be changed there too.
AudioController::AudioController() {
  mixer_.masterVolumeParameter = "VolumeMaster";
  mixer_.AddGroup("Music", "VolumeMusic");
  mixer_.AddGroup("Effects", "VolumeEffects");
  mixer_.AddGroup("Ui", "VolumeUi");
  mixer_.AddGroup("Voices", "");
}

void AudioController::Awake() {
  AudioLocator::Provide(this);
  SetInitialMusicVolume();
  BuildSoundEffectDict();
  // Kept for the component's whole life: the loading screen mutes, the home screen unmutes.
  screenChanged_ = UIController::OnGameScreenChanged.Subscribe(
      [this](UIController::GameScreen screen, UIController::GameScreenTab,
             const UIController::Params&) {
        // Both calls pass userInput as false, so reaching the home screen does not lift a mute the
        // player chose.
        if (screen == UIController::GameScreen::HomeScreen)
          SetMuteState(false, false);
        else if (screen == UIController::GameScreen::Loading)
          SetMuteState(true, false);
      });
  if (!wavOutputPath.empty()) output_.OpenWavFile(wavOutputPath);
  if (useSoundDevice) output_.OpenDevice();
}

void AudioController::Start() {
  static_cast<Audio*>(this)->LoadValues();
  if (doPreCacheAudioClips) PreCacheAudioClips();
}

void AudioController::Update() {
  // Every source moves on with the frames, heard or not, so one-shots end in time.
  output_.Advance(mixer_, engine::Time::ToMicros(engine::Time::UnscaledDeltaTime()));
}

void AudioController::OnDestroy() {
  // The handler captures this, so it must be gone before the component is.
  screenChanged_.Reset();
  output_.Close();
  AudioLocator::Withdraw(this);
}

// Looks in the "Music" group for a MainMusic entry whose path ends in the name of the clip on the
// music source, so a clip "theme" fits the path "Music/theme". The first match sets the source's
// volume; without a source, clip or match the volume stays as it was.
void AudioController::SetInitialMusicVolume() {
  if (!musicSource || !musicSource->clip) return;
  const std::string& clipName = musicSource->clip->Name();
  for (const auto& group : soundEffectGroups) {
    if (group.GroupName != "Music") continue;
    for (const auto& entry : group.Sounds) {
      if (entry.Type != SoundEffect::SoundType::MainMusic) continue;
      // The length check comes first because the sizes are unsigned and the subtraction would wrap
      // for a path shorter than the name.
      if (entry.Path.size() >= clipName.size() &&
          entry.Path.compare(entry.Path.size() - clipName.size(), clipName.size(), clipName) == 0) {
        musicSource->volume = std::clamp(entry.VolumeScale, 0.0f, 1.0f);
        return;
      }
    }
  }
}

// The dictionary holds pointers into soundEffectGroups, so adding, removing or moving sounds there
// calls for a rebuild. When an id occurs twice the first entry stays and the later one is only
// logged.
void AudioController::BuildSoundEffectDict() {
  soundEffectDict_.clear();
  for (auto& group : soundEffectGroups) {
    for (auto& entry : group.Sounds) {
      const SoundId id = static_cast<SoundId>(entry.UniqueSoundId);
      const auto existing = soundEffectDict_.find(id);
      if (existing != soundEffectDict_.end()) {
        engine::Log::Warning("Unable to add duplicated Key to SoundEffectDict!\nExisting:\n" +
                             Details(*existing->second) + "\nToAdd:\n" + Details(entry));
        continue;
      }
      soundEffectDict_[id] = &entry;
    }
  }
}

const SoundEffect* AudioController::FindSoundEffect(SoundId soundId) const {
  const auto it = soundEffectDict_.find(soundId);
  return it == soundEffectDict_.end() ? nullptr : it->second;
}

void AudioController::LogMissingSound(SoundId soundId) const {
  engine::Log::Warning("SoundEffectDict does not contain the requested SoundId '" +
                       IdText(soundId) + "'!");
  engine::Log::Warning("Unable to play sound with SoundId '" + IdText(soundId) + "', not found!");
}

// Returns a window of width chance around r, shifted where needed to stay within 0 to 1. With
// chance 0.4, r = 0.5 gives 0.3 to 0.7, r = 0.9 gives 0.6 to 1, and r = 0.1 gives 0 to 0.4.
// Shifting rather than cutting keeps the width, and with it the probability, the same for every r.
std::pair<float, float> AudioController::PlayWindow(float chance, float r) {
  float upper = r + chance / 2.0f;
  float lower = r - chance / 2.0f;
  if (upper > 1.0f) {
    lower = 1.0f - chance;
    upper = 1.0f;
  }
  if (lower < 0.0f) {
    lower = 0.0f;
    upper = chance;
  }
  return {lower, upper};
}

void AudioController::PlaySound(SoundId soundId, float overrideVolumeScale) {
  const auto it = soundEffectDict_.find(soundId);
  if (it == soundEffectDict_.end()) {
    LogMissingSound(soundId);
    return;
  }
  SoundEffect& entry = *it->second;
  if (entry.PlayProbability < 1.0f) {
    const auto [lower, upper] = PlayWindow(entry.PlayProbability, platform::Random::Value());
    // A second draw decides whether the sound plays, by falling inside the window placed by the
    // first. Entries with a probability of 1 or more skip both draws.
    const float r2 = platform::Random::Value();
    if (r2 < lower || r2 > upper) return;
  }
  PlayEntry(entry, overrideVolumeScale);
}

void AudioController::PlayEntry(SoundEffect& entry, float overrideVolumeScale) {
  // Only -1 and below mean "unset": an override or table volume of 0 plays silently.
  const float volume = overrideVolumeScale > -1.0f ? std::max(overrideVolumeScale, 0.0f)
                                                   : std::fabs(entry.VolumeScale);
  const double now = engine::Time::GameTime();
  // Comparing whole microseconds keeps tiny floating-point differences from deciding when the gap
  // is exactly reached. An entry that has not played yet has no time stamp and passes.
  if (entry.LastPlayTime && engine::Time::ToMicros(now - *entry.LastPlayTime) <
                                engine::Time::ToMicros(minTimeBetweenIdenticalSounds))
    return;
  // Fetched after the repeat check, so a rejected repeat neither loads a file nor refreshes the
  // clip's time in the cache.
  engine::AudioClipPtr clip =
      static_cast<Audio*>(this)->GetAudioClip(static_cast<SoundId>(entry.UniqueSoundId));
  if (!clip) {
    engine::Log::Warning("Unable to play sound at path '" + entry.Path + "', file not found!");
    return;
  }
  engine::AudioSource* source = SourceFor(entry.Type);
  if (!source || source->IsDestroyed()) return;
  source->PlayOneShot(std::move(clip), volume);
  // Stamped only once the sound has gone to a source, so a failed attempt does not hold back the
  // next one.
  entry.LastPlayTime = now;
}

engine::AudioSource* AudioController::SourceFor(SoundEffect::SoundType type) const {
  switch (type) {
    case SoundEffect::SoundType::Effect:
      return soundEffectSource;
    case SoundEffect::SoundType::Ui:
      return uiSource;
    case SoundEffect::SoundType::MainMusic:
      return musicSource;
    case SoundEffect::SoundType::Voices:
      return voicesSource;
  }
  // Reached only by a type value outside the enum; PlayEntry then drops the sound.
  return nullptr;
}

void AudioController::PlayDelayedSound(SoundId soundId, float delay, float overrideVolumeScale) {
  StartCoroutine(DelayedSound(soundId, delay, overrideVolumeScale));
}

engine::Routine AudioController::DelayedSound(SoundId soundId, float delay,
                                              float overrideVolumeScale) {
  // Game time; every wait lasts at least until the next frame, also for a delay of 0.
  co_await engine::WaitForSeconds{delay > 0 ? delay : 0.0};
  // Goes through the full PlaySound after the wait, so the probability and the repeat gap are
  // judged at that moment and not at the time of the request.
  static_cast<Audio*>(this)->PlaySound(soundId, overrideVolumeScale);
}

// A cache hit refreshes the entry's time, which is what protects clips in use from being dropped.
// A miss loads the clip from the entry's path and, with the cache on, makes room before storing
// it. An unknown id or a failed load gives null and leaves the cache unchanged.
engine::AudioClipPtr AudioController::GetAudioClip(SoundId soundId) {
  const double now = engine::Time::GameTime();
  if (useAudioClipCache) {
    if (const auto cached = cacheIndex_.find(soundId); cached != cacheIndex_.end()) {
      CachedAudioClip& entry = *cachePlaces_[cached->second];
      entry.LastPlaytime = now;
      return entry.Clip;
    }
  }
  const SoundEffect* entry = FindSoundEffect(soundId);
  if (!entry) {
    LogMissingSound(soundId);
    return nullptr;
  }
  engine::AudioClipPtr clip = engine::AudioClip::Load(entry->Path);
  if (!clip) {
    engine::Log::Warning("Unable to play sound at path '" + entry->Path + "', file not found!");
    return nullptr;
  }
  if (!useAudioClipCache) return clip;
  if (static_cast<int>(cacheIndex_.size()) >= cacheSize) {
    // Nothing to drop means the cache is empty although it counts as full, as with a cacheSize of
    // 0. The clip is then still returned, just not kept.
    const std::optional<SoundId> oldest = LongestNotPlayedClip();
    if (!oldest) {
      engine::Log::Warning(
          "Error determining longest not played AudioClip, to add new Clip to cache!");
      return clip;
    }
    RemoveFromCache(*oldest);
  }
  AddToCache(soundId, clip);
  return clip;
}

// Scans the occupied places for the smallest time. The strict comparison lets the earlier place
// win a tie, and an empty cache gives no result.
std::optional<SoundId> AudioController::LongestNotPlayedClip() const {
  std::optional<SoundId> result;
  double time = std::numeric_limits<double>::infinity();
  for (const auto& place : cachePlaces_) {
    if (place && place->LastPlaytime < time) {
      time = place->LastPlaytime;
      result = place->Id;
    }
  }
  return result;
}

void AudioController::RemoveFromCache(SoundId soundId) {
  const auto it = cacheIndex_.find(soundId);
  if (it == cacheIndex_.end()) {
    engine::Log::Warning("Unable to Remove Sound '" + IdText(soundId) +
                         "' from Sound-Cache, it's not cached!");
    return;
  }
  if (debugOutput)
    engine::Log::Debug("Sound-Cache full, removing longest time not used AudioClip " +
                       IdText(soundId));
  // The place is emptied but not erased from the vector, since erasing would shift the later
  // places and make their numbers in cacheIndex_ wrong. Its number goes to freedPlaces_ for reuse.
  cachePlaces_[it->second].reset();
  freedPlaces_.push_back(it->second);
  cacheIndex_.erase(it);
}

// Does not check cacheSize; GetAudioClip makes room beforehand, and PreCacheAudioClips adjusts the
// size afterwards. An id that is already cached keeps its old clip.
void AudioController::AddToCache(SoundId soundId, engine::AudioClipPtr clip) {
  if (cacheIndex_.count(soundId)) {
    engine::Log::Warning("Unable to Add Sound '" + IdText(soundId) +
                         "' to Sound-Cache, it's already cached!");
    return;
  }
  CachedAudioClip entry{soundId, engine::Time::GameTime(), std::move(clip)};
  size_t place = cachePlaces_.size();
  if (!freedPlaces_.empty()) {
    // Takes the most recently freed place first, so the vector grows only when there is no gap to
    // fill.
    place = freedPlaces_.back();
    freedPlaces_.pop_back();
    cachePlaces_[place] = std::move(entry);
  } else {
    cachePlaces_.push_back(std::move(entry));
  }
  cacheIndex_[soundId] = place;
  if (debugOutput)
    engine::Log::Debug("New AudioClip '" + IdText(soundId) + "' cached, new Cache-Size: (" +
                       std::to_string(cacheIndex_.size()) + "/" + std::to_string(cacheSize) + ")");
}

// Returns copies in the order of the places, which after reuse need not be the order in which the
// clips were added.
std::vector<AudioController::CachedAudioClip> AudioController::CachedClips() const {
  std::vector<CachedAudioClip> out;
  for (const auto& place : cachePlaces_)
    if (place) out.push_back(*place);
  return out;
}

// Loads the marked entries directly from the table without going through the dictionary. Clips
// that cannot be loaded are logged and skipped.
void AudioController::PreCacheAudioClips() {
  for (const auto& group : soundEffectGroups) {
    for (const auto& entry : group.Sounds) {
      if (!entry.PreCacheSound) continue;
      engine::AudioClipPtr clip = engine::AudioClip::Load(entry.Path);
      if (!clip) {
        engine::Log::Warning("Unable to Cache Sound '" + entry.UniqueName + "' with id " +
                             std::to_string(entry.UniqueSoundId) +
                             ", nothing found on defined path!");
        continue;
      }
      AddToCache(static_cast<SoundId>(entry.UniqueSoundId), std::move(clip));
    }
  }
  const int count = static_cast<int>(cacheIndex_.size());
  if (debugOutput) engine::Log::Debug(std::to_string(count) + " AudioClips have been Pre-Cached!");
  if (count >= cacheSize) {
    // Sizes the cache from the number of clips held, not from the old limit: 20 clips against a
    // limit of 15 give 24. A count equal to the limit also raises it, so that 10 of 10 becomes 12.
    const int grown = static_cast<int>(std::nearbyint(static_cast<double>(count) * 1.2));
    if (debugOutput)
      engine::Log::Warning("Pre-Caching AudioClips exceeded set max CacheSize of " +
                           std::to_string(cacheSize) + " with a total of " + std::to_string(count) +
                           " entries. Size increased by 20% for now!");
    cacheSize = grown;
  }
}

void AudioController::OnApplicationPause(bool paused) {
  // The voices source is left alone.
  for (engine::AudioSource* source : {musicSource, soundEffectSource, uiSource}) {
    if (!source) continue;
    if (paused) {
      if (source->IsPlaying()) source->Pause();
    } else {
      source->UnPause();
      // Sources that are still not playing after UnPause are started from here, including ones
      // that were idle before the pause.
      if (!source->IsPlaying()) source->Play();
    }
  }
}

void AudioController::SetMusicEnabled(bool enabled) {
  musicEnabledState_ = enabled;
  // Switching the music on starts it from the beginning, also when LoadValues does so. Switching
  // it off only lowers the level.
  if (enabled && musicSource) musicSource->SetTime(0);
  SetMixerParameter("VolumeMusic", enabled ? -10.0f : kOff);
}

void AudioController::SetEffectsEnabled(bool enabled) {
  effectsEnabledState_ = enabled;
  SetMixerParameter("VolumeEffects", enabled ? -10.0f : kOff);
}

void AudioController::SetUiEffectsEnabled(bool enabled) {
  uiEffectsEnabledState_ = enabled;
  SetMixerParameter("VolumeUi", enabled ? -3.0f : kOff);
}

// A call with userInput records the choice in GameState and always takes effect. Other calls may
// mute at any time, but their unmute is dropped while the player's own mute stands.
void AudioController::SetMuteState(bool mute, bool userInput) {
  if (userInput) {
    GameState::IsSoundMutedByUser = mute;
  } else if (!mute && GameState::IsSoundMutedByUser) {
    // Only the player lifts the player's own mute.
    return;
  }
  isMuted_ = mute;
  // At 0 dB the master leaves the group levels as they are, so unmuting brings back each group's
  // own setting.
  SetMixerParameter("VolumeMaster", mute ? kOff : 0.0f);
}

// Stores the three group switches only; the player's mute is kept in GameState.
void AudioController::SaveValues() {
  platform::JsonValue settings = platform::JsonValue::object();
  settings["PlayMusic"] = MusicEnabled();
  settings["PlayEffects"] = EffectsEnabled();
  settings["PlayUiEffects"] = UiEffectsEnabled();
  platform::PlayerPrefs::SetString(SoundSettingsKey, platform::Json::Dump(settings));
}

// With nothing stored the switches keep their present state; in stored settings a missing key
// counts as on. Going through the setters brings the mixer levels in line with the flags.
void AudioController::LoadValues() {
  const std::string text = platform::PlayerPrefs::GetString(SoundSettingsKey);
  if (!text.empty()) {
    const platform::JsonValue settings = platform::Json::ParseObject(text);
    SetMusicEnabled(platform::Json::GetBool(settings, "PlayMusic", true));
    SetEffectsEnabled(platform::Json::GetBool(settings, "PlayEffects", true));
    SetUiEffectsEnabled(platform::Json::GetBool(settings, "PlayUiEffects", true));
  }
  // Passing userInput as true gets a stored "not muted" past the check in SetMuteState; the flag
  // is written back with the value it already had.
  SetMuteState(GameState::IsSoundMutedByUser, true);
}

// The value starts as NaN, so a name for which the mixer writes nothing can be told from a real
// level. Test for it with isnan, as NaN does not equal itself.
float AudioController::GetMixerParameter(const std::string& name) const {
  float value = std::numeric_limits<float>::quiet_NaN();
  mixer_.GetFloat(name, value);
  return value;
}

void AudioController::SetMixerParameter(const std::string& name, float decibels) {
  mixer_.SetFloat(name, decibels);
}

}  // namespace com::ondrel::Scripts::Audio
