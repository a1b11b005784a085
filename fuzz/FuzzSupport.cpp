/*
 * Gives a fuzz run a private data folder and a silent log. Init must come first: it fills the
 * folder path that DataFolder and ResetStatics use, and registers the folder's removal at exit.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Statics.h"

namespace fuzz_support {
namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

void Silence() {
  engine::Log::SetConsoleEnabled(false);
  engine::Log::SetSink([](const engine::LogLine&) {});
}

}  // namespace

void Init() {
  Silence();
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/velmora-fuzz-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  Folder() = pattern;
  engine::Application::SetPersistentDataPath(Folder());
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
  });
}

const std::string& DataFolder() { return Folder(); }

engine::Scene& SharedScene() {
  // Held by pointer and not deleted, so no scene destructor runs during exit.
  static engine::Scene* scene = new engine::Scene("Fuzz");
  return *scene;
}

void EndInput() { engine::Log::ClearCaptured(); }

void ResetStatics() {
  engine::Statics::ResetAll();
  // Path and silence are set again after the reset, so the next input starts with both in place.
  engine::Application::SetPersistentDataPath(Folder());
  Silence();
}

}  // namespace fuzz_support
