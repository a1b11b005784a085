// velmora-devserver: runs the local stand-in services on loopback until SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "devserver/DevServer.h"

#ifndef VELMORA_DATA_DIR
// Must be a string literal, because Usage joins it to its neighbours at compile time.
#define VELMORA_DATA_DIR "data"
#endif

namespace {

void Usage() {
  std::cerr << "usage: velmora-devserver [--port N] [--data DIR] [--host ADDRESS]\n"
               "                         [--shared-data DIR] [--converter-seconds N] [--quiet]\n"
               "  --port N           port to listen on (default 8470; 0 picks a free one)\n"
               "  --data DIR         folder of the database (default ./devserver-data)\n"
               "  --host ADDRESS     loopback address to bind (default 127.0.0.1)\n"
               "  --shared-data DIR  the repository's data folder (default " VELMORA_DATA_DIR
               ")\n"
               "  --converter-seconds N  every converter run lasts N seconds instead of its\n"
               "                     card's minutes (boosts still shorten it)\n"
               "  --quiet            no request log on standard error\n"
               "The environment variable VELMORA_FEED_KEY holds the key that signs the\n"
               "partner offer feed's queries.\n";
}

}  // namespace

// Exit status 0 means a normal stop or the help text, 1 a failure to bind or listen, and 2 a bad
// command line.
int main(int argc, char** argv) {
  devserver::DevServer::Options options;
  options.DataDir = "devserver-data";
  options.SharedDataDir = VELMORA_DATA_DIR;
  options.Log = &std::cerr;
  int port = 8470;

  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read the value as an
    // option. It exits directly because a lambda cannot return from main.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "velmora-devserver: " << arg << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--port") {
      const char* text = value();
      auto [ptr, ec] = std::from_chars(text, text + std::strlen(text), port);
      // from_chars stops at the first character that is no digit, so "80x" parses as 80 and only
      // the check for the terminator refuses it. Port 0 is accepted.
      if (ec != std::errc() || *ptr != '\0' || port < 0 || port > 65535) {
        std::cerr << "velmora-devserver: bad port '" << text << "'\n";
        return 2;
      }
    } else if (arg == "--data") {
      options.DataDir = value();
    } else if (arg == "--host") {
      options.Host = value();
    } else if (arg == "--shared-data") {
      options.SharedDataDir = value();
    } else if (arg == "--converter-seconds") {
      const char* text = value();
      int seconds = 0;
      auto [ptr, ec] = std::from_chars(text, text + std::strlen(text), seconds);
      // The upper limit of 86400 seconds is one day.
      if (ec != std::errc() || *ptr != '\0' || seconds < 1 || seconds > 86400) {
        std::cerr << "velmora-devserver: bad converter seconds '" << text << "'\n";
        return 2;
      }
      options.ConverterRunSeconds = seconds;
    } else if (arg == "--quiet") {
      options.Log = nullptr;
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else {
      std::cerr << "velmora-devserver: unknown option '" << arg << "'\n";
      Usage();
      return 2;
    }
  }

  // The partner feed's signing key comes from the environment, never the command line, which
  // other users of the machine can read.
  if (const char* feedKey = std::getenv("VELMORA_FEED_KEY")) options.FeedKey = feedKey;

  // Block the stop signals in every thread; one thread waits for them and stops the server.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // New threads inherit the mask of their creator, so this has to come before the server and the
  // waiter exist. sigwait also needs the signals blocked; otherwise their default action would end
  // the process.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection that the client has closed would otherwise kill the process; now the
  // write fails with an error.
  signal(SIGPIPE, SIG_IGN);

  devserver::DevServer server(options);
  if (!server.Bind(port)) {
    std::cerr << "velmora-devserver: " << server.LastError() << "\n";
    return 1;
  }
  // Prints server.Port() because a requested port of 0 is not the one bound. endl flushes, so a
  // program reading this through a pipe sees it at once.
  std::cout << "devserver listening on " << options.Host << ":" << server.Port() << std::endl;

  std::thread waiter([&server, &stopSignals] {
    int received = 0;
    // Takes the signal in an ordinary thread, so Stop may lock and allocate, which a signal
    // handler may not.
    sigwait(&stopSignals, &received);
    server.Stop();
  });
  // Blocks this thread until the server stops, either through the waiter or by itself.
  bool listened = server.Listen();
  // Wake the waiter when the server stopped for another reason.
  pthread_kill(waiter.native_handle(), SIGTERM);
  // The waiter uses server and stopSignals by reference, so it must end before they do, and
  // destroying a joinable thread would terminate the program. If it has already left sigwait, the
  // extra SIGTERM stays blocked and has no effect.
  waiter.join();
  if (!listened) {
    std::cerr << "velmora-devserver: listening failed\n";
    return 1;
  }
  if (options.Log) *options.Log << "devserver stopped" << std::endl;
  return 0;
}
