// Url-encoded form bodies as the app sends them: POST bodies with the form content type and
// PUT bodies carrying the same bytes raw, so the server decodes the body itself.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class FormData {
 public:
  // Decodes "a=1&b=x%20y" (plus as space); a name without "=" has the empty value. The first
  // occurrence of a name wins.
  static FormData Parse(std::string_view body);

  bool Has(const std::string& name) const;
  // The value, or the fallback when the field is absent.
  std::string Get(const std::string& name, const std::string& fallback = {}) const;
  // The value as a whole number; none when absent or not a decimal integer.
  std::optional<long long> GetInt(const std::string& name) const;

  const std::map<std::string, std::string>& Fields() const { return fields_; }

 private:
  std::map<std::string, std::string> fields_;
};

}  // namespace devserver
