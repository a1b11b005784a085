// The crash reporter as the app uses it: the user identifier, e-mail and name it files reports
// under, and custom exceptions with a name, a reason and a stack trace. This build sends nothing:
// it keeps what it was given, where tests and the terminal read it.
#pragma once

#include <string>
#include <vector>

namespace platform {

class CrashReporter {
 public:
  struct CustomException {
    std::string Name;
    std::string Reason;
    std::string StackTrace;
  };

  static void SetUserIdentifier(const std::string& userIdentifier);
  static const std::string& UserIdentifier();
  static void SetUserEmail(const std::string& email);
  static const std::string& UserEmail();
  static void SetUserName(const std::string& name);
  static const std::string& UserName();

  static void RecordCustomException(const std::string& name, const std::string& reason,
                                    const std::string& stackTrace);
  static const std::vector<CustomException>& CustomExceptions();

  // Forgets everything (also done when the app's static state is reset).
  static void Reset();
};

}  // namespace platform
