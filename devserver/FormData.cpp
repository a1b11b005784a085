/*
 * Splits a form body into named fields and hands them out as text or whole numbers. Parse cuts at
 * "&" and "=" before decoding, so an encoded "%26" or "%3D" stays part of its value.
 */
#include "devserver/FormData.h"

#include <charconv>

namespace devserver {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, the letter "A"; the two digits are then skipped.
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      // A stray "%" without two hex digits stays as it is.
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

FormData FormData::Parse(std::string_view body) {
  FormData form;
  size_t start = 0;
  // An end at the body's size moves start past it, which ends the loop. Empty pairs, as in
  // "a=1&&b=2", are skipped.
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    std::string_view pair = body.substr(start, end - start);
    if (!pair.empty()) {
      // The first "=" divides the pair: "a=b=c" gives "b=c" for "a", and a bare "a" gets an empty
      // value.
      size_t eq = pair.find('=');
      std::string name = Decode(pair.substr(0, eq));
      std::string value =
          eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1));
      form.fields_.emplace(std::move(name), std::move(value));
    }
    start = end + 1;
  }
  return form;
}

bool FormData::Has(const std::string& name) const {
  return fields_.count(name) > 0;
}

// The fallback stands in for an absent field; one sent empty returns its empty text.
std::string FormData::Get(const std::string& name, const std::string& fallback) const {
  auto it = fields_.find(name);
  return it == fields_.end() ? fallback : it->second;
}

std::optional<long long> FormData::GetInt(const std::string& name) const {
  auto it = fields_.find(name);
  if (it == fields_.end() || it->second.empty()) return std::nullopt;
  const std::string& text = it->second;
  long long value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters or overflow give no value, so "12x" is not read as 12.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace devserver
