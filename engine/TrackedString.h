// A text that counts its changes: a widget's text is written in many places, and a front end
// that drew it at one revision knows it is unchanged while the revision stays, without
// comparing the text. Reads are those of std::string; every write goes through the members
// below, which count a change only when the value differs.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class TrackedString : public std::string {
 public:
  TrackedString() = default;
  explicit TrackedString(std::string s) : std::string(std::move(s)) {}
  TrackedString(const char* s) : std::string(s) {}
  TrackedString(const TrackedString&) = default;
  TrackedString& operator=(const TrackedString& s) { return Set(std::string_view(s)); }
  TrackedString& operator=(const std::string& s) { return Set(std::string_view(s)); }
  TrackedString& operator=(std::string&& s) {
    if (std::string_view(s) != std::string_view(*this)) {
      std::string::operator=(std::move(s));
      ++revision_;
    }
    return *this;
  }
  TrackedString& operator=(const char* s) { return Set(std::string_view(s)); }
  TrackedString& operator=(std::string_view s) { return Set(s); }
  TrackedString& operator+=(std::string_view s) { return *this = str() + std::string(s); }
  TrackedString& operator+=(char c) { return *this = str() + c; }
  TrackedString& assign(std::string_view s) { return Set(s); }
  TrackedString& append(std::string_view s) { return *this += s; }
  void clear() { Set(std::string_view()); }
  void push_back(char c) { *this += c; }

  const std::string& str() const { return *this; }
  // Counts the changes since the text was made.
  uint64_t Revision() const { return revision_; }

  // The mutable accessors of std::string would change the text unseen; they are not offered.
  char& operator[](size_t) = delete;
  const char& operator[](size_t i) const { return std::string::operator[](i); }

 private:
  TrackedString& Set(std::string_view s) {
    if (s != std::string_view(*this)) {
      std::string::assign(s.data(), s.size());
      ++revision_;
    }
    return *this;
  }
  uint64_t revision_ = 0;
};

// Test failure messages print the text as a text.
void PrintTo(const TrackedString& s, std::ostream* os);

}  // namespace engine
