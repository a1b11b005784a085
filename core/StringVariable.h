// A shared named text that input fields and labels mirror; no event, not stored.
#pragma once

#include <string>

namespace ScriptableObjects::Variables {

class StringVariable {
 public:
  explicit StringVariable(std::string name) : name_(std::move(name)) {}
  StringVariable(const StringVariable&) = delete;
  StringVariable& operator=(const StringVariable&) = delete;

  static StringVariable& GetShared(const std::string& name);

  const std::string& Name() const { return name_; }

  const std::string& Value() const { return value; }
  void SetValue(std::string text) { value = std::move(text); }
  std::string ToString() const { return value; }

  std::string value;

 private:
  std::string name_;
};

}  // namespace ScriptableObjects::Variables
