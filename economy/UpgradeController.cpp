/*
 * Reads and writes three ownership flags in PlayerPrefs and derives the current level from the
 * highest one set. No level is cached here, so a query sees the last write. The setters share
 * Store, and the getters for the current logo pass the highest level on to the sprite atlas.
 */
#include "economy/UpgradeController.h"

#include "engine/Statics.h"
#include "platform/PlayerPrefs.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::Scripts {

engine::Event<int, bool> UpgradeController::OnRoboUpgradeStateChanged;

namespace {

// The constant exists for its initializer, which registers the clearing of the event's subscribers
// with engine::Statics.
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { UpgradeController::OnRoboUpgradeStateChanged.Clear(); });

void Store(const char* key, int level, bool value) {
  // Written before the event is raised, so a handler that reads the flags already sees the new
  // value.
  platform::PlayerPrefs::SetBool(key, value);
  UpgradeController::OnRoboUpgradeStateChanged.Raise(level, value);
}

}  // namespace

bool UpgradeController::HasRoboUpgradeLevel1() {
  return platform::PlayerPrefs::GetBool(Level1Key);
}
void UpgradeController::SetHasRoboUpgradeLevel1(bool value) {
  Store(Level1Key, 1, value);
}
bool UpgradeController::HasRoboUpgradeLevel2() {
  return platform::PlayerPrefs::GetBool(Level2Key);
}
void UpgradeController::SetHasRoboUpgradeLevel2(bool value) {
  Store(Level2Key, 2, value);
}
bool UpgradeController::HasRoboUpgradeLevel3() {
  return platform::PlayerPrefs::GetBool(Level3Key);
}
void UpgradeController::SetHasRoboUpgradeLevel3(bool value) {
  Store(Level3Key, 3, value);
}

int UpgradeController::GetHighestCardUpgradeLevel() {
  if (HasRoboUpgradeLevel3()) return 3;
  if (HasRoboUpgradeLevel2()) return 2;
  if (HasRoboUpgradeLevel1()) return 1;
  return 0;
}

bool UpgradeController::HasHighestRoboUpgrade() {
  return GetHighestCardUpgradeLevel() > 2;
}

std::string UpgradeController::GetRoboUpgradeLogoSpriteName(int level) {
  return SpriteAtlasController::GetRoboUpgradeLogoSpriteName(level);
}

engine::SpritePtr UpgradeController::GetRoboUpgradeLogoSprite(int level) {
  return SpriteAtlasController::GetRoboUpgradeLogoSprite(level);
}

std::string UpgradeController::GetCurrentRoboUpgradeLogoSpriteName() {
  return GetRoboUpgradeLogoSpriteName(GetHighestCardUpgradeLevel());
}

engine::SpritePtr UpgradeController::GetCurrentRoboUpgradeLogoSprite() {
  return GetRoboUpgradeLogoSprite(GetHighestCardUpgradeLevel());
}

void UpgradeController::RemoveAllRoboUpgrades() {
  // Handlers run between these steps: with all three levels owned, the highest level still reads 3
  // during the first two events and 0 at the third.
  SetHasRoboUpgradeLevel1(false);
  SetHasRoboUpgradeLevel2(false);
  SetHasRoboUpgradeLevel3(false);
}

}  // namespace com::ondrel::Velmora::Scripts
