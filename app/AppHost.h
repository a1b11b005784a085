// Runs the velmora executable: reads the command line and settings, applies them to the
// engine and platform layers, registers the boot and main scenes and runs the frame loop.
#pragma once

#include <string>
#include <vector>

namespace app {

struct CommandLine {
  std::string settingsFile;
  double forSeconds = 0;
  bool play = false;  // `velmora play`: the terminal front end draws and takes taps
  bool plain = false;  // `--plain`: line mode even on a terminal
  std::string logTarget;  // `--log FILE`, "-" for standard error; empty: a file in the data folder
  bool showHelp = false;
  std::string error;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Applies the loaded settings to the engine and platform layers.
void ApplySettings();

// Builds the scenes, runs until the app quits (or for the given seconds) and returns the exit code.
int RunApp(const CommandLine& commandLine);

}  // namespace app
