// The fields of a form the game posts to its backend, in the order they were added, and their
// application/x-www-form-urlencoded body. PUT requests send the same bytes as a raw body.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class WWWForm {
 public:
  using Field = std::pair<std::string, std::string>;

  void AddField(std::string name, std::string value);
  // Whole numbers are sent as decimal text.
  void AddField(std::string name, int value);

  const std::vector<Field>& Fields() const { return fields_; }
  bool Empty() const { return fields_.empty(); }

  // "name=value&name=value": UTF-8 bytes percent-encoded (upper-case hex), space as "+",
  // letters, digits and "-._~" kept as they are.
  std::string Encode() const;
  static std::string EncodeComponent(std::string_view text);

 private:
  std::vector<Field> fields_;
};

}  // namespace platform
