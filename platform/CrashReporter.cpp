/*
 * Keeps the user's identifier, e-mail and name and a growing list of recorded exceptions in one
 * process-wide State, which the setters fill and the getters expose by reference. Access is not
 * synchronised, so callers must not use it from several threads at once.
 */
#include "platform/CrashReporter.h"

#include "engine/Log.h"
#include "engine/Statics.h"

namespace platform {

namespace {

struct State {
  std::string userIdentifier;
  std::string email;
  std::string name;
  std::vector<CrashReporter::CustomException> exceptions;
};

State& S() {
  static State state;
  return state;
}

// Clears the data along with the engine's other statics, so one run's user does not carry over
// into the next.
const bool registered = engine::Statics::Register([] { CrashReporter::Reset(); });

}  // namespace

void CrashReporter::SetUserIdentifier(const std::string& userIdentifier) {
  (void)registered;
  S().userIdentifier = userIdentifier;
  engine::Log::Debug("CrashReporter | user identifier " + userIdentifier);
}

const std::string& CrashReporter::UserIdentifier() {
  return S().userIdentifier;
}

// E-mail and name are personal data: kept for the reports, not written to the log.
void CrashReporter::SetUserEmail(const std::string& email) {
  S().email = email;
}

const std::string& CrashReporter::UserEmail() {
  return S().email;
}

void CrashReporter::SetUserName(const std::string& name) {
  S().name = name;
}

const std::string& CrashReporter::UserName() {
  return S().name;
}

void CrashReporter::RecordCustomException(const std::string& name, const std::string& reason,
                                          const std::string& stackTrace) {
  engine::Log::Debug("CrashReporter | " + name + ": " + reason);
  S().exceptions.push_back({name, reason, stackTrace});
}

// Refers to the live list: recording another exception may move its elements and Reset empties it,
// so copy what has to last.
const std::vector<CrashReporter::CustomException>& CrashReporter::CustomExceptions() {
  return S().exceptions;
}

void CrashReporter::Reset() {
  S() = State{};
}

}  // namespace platform
