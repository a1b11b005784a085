/*
 * Keeps one stored level and tells listeners about it. A read goes to PlayerPrefs and refreshes
 * the member copy on the way. A set writes the copy, then the store, and raises the event last, so
 * a listener that reads the level back gets the new one. The shared object is built on first use,
 * and the reset registered with the engine drops it together with the event's listeners.
 */
#include "quiz/UserExperienceData.h"

#include <memory>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/PlayerPrefs.h"

namespace com::ondrel::Velmora::Tutorial {

namespace {

std::unique_ptr<UserExperienceData>& Shared() {
  static std::unique_ptr<UserExperienceData> shared;
  return shared;
}

const bool registered = engine::Statics::Register([] {
  // Pointers taken from GetShared before this reset no longer point to a live object, so holders
  // have to fetch it again.
  Shared().reset();
  UserExperienceData::OnUserExperienceChanged.Clear();
});

}  // namespace

engine::Event<UserExperienceData::UserExperience> UserExperienceData::OnUserExperienceChanged;

UserExperienceData& UserExperienceData::GetShared() {
  (void)registered;
  auto& shared = Shared();
  if (!shared) shared = std::make_unique<UserExperienceData>();
  return *shared;
}

UserExperienceData::UserExperience UserExperienceData::CurrentUserExperience() {
  const int stored = platform::PlayerPrefs::GetInt(CurrentUserExperienceKey, 0);
  // A number that names no level (a damaged or foreign store) reads as the default level.
  currentUserExperience_ = stored == static_cast<int>(UserExperience::FirstTimeUser)
                               ? UserExperience::FirstTimeUser
                               : UserExperience::Default;
  return currentUserExperience_;
}

void UserExperienceData::SetCurrentUserExperience(UserExperience value) {
  // The old name comes from the member copy, which is not refreshed here: before the first read it
  // shows Default, whatever the store holds.
  engine::Log::Debug("CurrentUserExperience: " + Name(currentUserExperience_) + " -> " +
                     Name(value));
  currentUserExperience_ = value;
  platform::PlayerPrefs::SetInt(CurrentUserExperienceKey, static_cast<int>(value));
  if (OnUserExperienceChanged.HasListeners()) OnUserExperienceChanged.Raise(value);
}

void UserExperienceData::Load() {
  const UserExperience level = CurrentUserExperience();
  engine::Log::Debug("Loaded CurrentUserExperience: " + Name(level));
  if (OnUserExperienceChanged.HasListeners()) OnUserExperienceChanged.Raise(level);
}

std::string UserExperienceData::ToString() {
  return Name(CurrentUserExperience());
}

std::string UserExperienceData::Name(UserExperience value) {
  switch (value) {
    case UserExperience::Default:
      return "Default";
    case UserExperience::FirstTimeUser:
      return "FirstTimeUser";
  }
  // Reached only by a number cast to the enum that names no level, so 7 prints as "7".
  return std::to_string(static_cast<int>(value));
}

}  // namespace com::ondrel::Velmora::Tutorial
