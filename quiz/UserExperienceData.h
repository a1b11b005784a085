// The player's first-time-user level: one shared object, stored under "CurrentUserExperience"
// and read back from the store on every access, so every reader sees the saved level. Each set
// and each load is announced to the components that follow the level.
#pragma once

#include <string>

#include "engine/Event.h"

namespace com::ondrel::Velmora::Tutorial {

class UserExperienceData {
 public:
  enum class UserExperience : int { Default = 0, FirstTimeUser = 1 };

  static constexpr const char* CurrentUserExperienceKey = "CurrentUserExperience";

  UserExperienceData() = default;
  UserExperienceData(const UserExperienceData&) = delete;
  UserExperienceData& operator=(const UserExperienceData&) = delete;

  // The run's one object; components hold plain pointers to it.
  static UserExperienceData& GetShared();

  // Raised by every set (also of an unchanged level) and by Load.
  static engine::Event<UserExperience> OnUserExperienceChanged;

  // The stored level (Default when none or an unknown number is stored).
  UserExperience CurrentUserExperience();
  // Logs the change, stores the level at once and raises OnUserExperienceChanged.
  void SetCurrentUserExperience(UserExperience value);

  UserExperience Value() { return CurrentUserExperience(); }
  void SetValue(UserExperience value) { SetCurrentUserExperience(value); }
  bool IsFirstTimeUser() { return CurrentUserExperience() == UserExperience::FirstTimeUser; }

  // Reads the stored level, logs it and announces it.
  void Load();

  // Puts the in-memory copy (used by the log lines only) back to Default; the store keeps its
  // level.
  void ResetInMemoryCopy() { currentUserExperience_ = UserExperience::Default; }

  // The level's name ("Default", "FirstTimeUser").
  std::string ToString();
  static std::string Name(UserExperience value);

 private:
  UserExperience currentUserExperience_ = UserExperience::Default;
};

}  // namespace com::ondrel::Velmora::Tutorial
