// Decodes downloaded pictures (PNG, JPEG) into 8-bit RGBA pixels and encodes pixels as PNG or
// JPEG files, for the web-picture caches. Unreadable or oversized input is refused as a value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A decoded picture: width × height pixels of 4 bytes (R, G, B, A), rows from the top.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool IsValid() const {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  }
};

class ImageCodec {
 public:
  // Pictures wider or taller than this are refused, so a hostile header cannot make the app
  // reserve gigabytes.
  static constexpr int kMaxDimension = 8192;
  // The quality of a JPEG written without one.
  static constexpr int kDefaultJpgQuality = 75;

  // PNG or JPEG bytes to pixels; none (with *error naming the fault, when given) for anything
  // else, a truncated file or a picture above kMaxDimension.
  static std::optional<DecodedImage> Decode(std::span<const std::uint8_t> bytes,
                                            std::string* error = nullptr);
  static std::optional<DecodedImage> Decode(std::string_view bytes, std::string* error = nullptr);

  // The file bytes; empty for an invalid picture.
  static std::string EncodePng(const DecodedImage& image);
  static std::string EncodeJpg(const DecodedImage& image, int quality = kDefaultJpgQuality);
};

}  // namespace platform
