/*
 * Parses the command line and either prints the usage text or hands control to RunApp, whose
 * result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AppHost.h"

int main(int argc, char** argv) {
  // The program's own name is skipped, so the parser sees arguments only.
  const app::CommandLine cl = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (cl.showHelp || !cl.error.empty()) {
    if (!cl.error.empty()) std::cerr << cl.error << "\n";
    std::cout << "usage: velmora [play [--plain]] [--settings FILE] [--for SECONDS] [--log FILE|-]\n"
                 "  play             draw screens in the terminal and take taps by number\n"
                 "  --plain          print the screens as lines even on a terminal\n"
                 "  --log FILE|-     write the log there (- is standard error); by default to\n"
                 "                   velmora.log in the data folder\n"
                 "  --settings FILE  JSON settings (addresses, data folder, language, platform...)\n"
                 "  --for SECONDS    run that long, then pause and quit as the app does\n"
                 "  standard input:  'pause', 'resume', 'quit'; SIGTSTP pauses, SIGCONT resumes;\n"
                 "                   'push gift ID' or 'push screen LINK' opens a push notification\n";
    // Help that was asked for exits with 0, a bad command line with 2. The error goes to standard
    // error and the usage to standard output, so the two can be redirected apart.
    return cl.error.empty() ? 0 : 2;
  }
  return app::RunApp(cl);
}
