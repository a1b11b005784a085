// The form encoder: fields split from the input at NUL bytes, name and value in turn.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/WWWForm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = fuzz_support::AsText(data, size);
  platform::WWWForm form;
  std::string name;
  bool haveName = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\0') continue;
    std::string piece(text.substr(start, i - start));
    if (haveName) {
      form.AddField(std::move(name), std::move(piece));
    } else {
      name = std::move(piece);
    }
    haveName = !haveName;
    start = i + 1;
  }
  const std::string body = form.Encode();
  // Only unreserved characters, '%', '+', '=' and '&' may leave the encoder.
  for (char c : body) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || c == '%' || c == '+' ||
                       c == '=' || c == '&';
    if (!plain) std::abort();
  }
  return 0;
}
