/*
 * Collects name and value pairs and joins them into a url-encoded body, passing both halves
 * through EncodeComponent so that a "&" or "=" inside the text cannot be taken for a separator.
 */
#include "platform/WWWForm.h"

namespace platform {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

void WWWForm::AddField(std::string name, std::string value) {
  fields_.emplace_back(std::move(name), std::move(value));
}

void WWWForm::AddField(std::string name, int value) {
  fields_.emplace_back(std::move(name), std::to_string(value));
}

std::string WWWForm::EncodeComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Unsigned, so bytes from 0x80 up give a valid kHex index: 0xE9 becomes "%E9".
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out.push_back(ch);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string WWWForm::Encode() const {
  std::string body;
  for (const auto& [name, value] : fields_) {
    // The body is empty only before the first field, since each field adds at least "=".
    if (!body.empty()) body.push_back('&');
    body += EncodeComponent(name);
    body.push_back('=');
    body += EncodeComponent(value);
  }
  return body;
}

}  // namespace platform
