#include "platform/ImageCodec.h"

#include <climits>
#include <cstring>

// The one translation unit with stb's code. Only the two formats the app downloads are built;
// the functions stay internal to this file, so they cannot clash with another copy of stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace platform {

namespace {

void AppendBytes(void* context, void* data, int size) {
  if (size > 0)
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::optional<DecodedImage> ImageCodec::Decode(std::span<const std::uint8_t> bytes,
                                               std::string* error) {
  if (bytes.empty()) {
    SetError(error, "no data");
    return std::nullopt;
  }
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    SetError(error, "file too large");
    return std::nullopt;
  }
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  // The header alone first: an oversized picture is refused before any pixel memory is taken.
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
    SetError(error, stbi_failure_reason() ? stbi_failure_reason() : "unknown image type");
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
    SetError(error, "picture too large");
    return std::nullopt;
  }
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
  if (!pixels) {
    SetError(error, stbi_failure_reason() ? stbi_failure_reason() : "corrupt picture");
    return std::nullopt;
  }
  DecodedImage image;
  image.width = width;
  image.height = height;
  image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(pixels);
  return image;
}

std::optional<DecodedImage> ImageCodec::Decode(std::string_view bytes, std::string* error) {
  return Decode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size()),
                error);
}

std::string ImageCodec::EncodePng(const DecodedImage& image) {
  std::string out;
  if (!image.IsValid()) return out;
  if (!stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                              image.width * 4)) {
    out.clear();
  }
  return out;
}

std::string ImageCodec::EncodeJpg(const DecodedImage& image, int quality) {
  std::string out;
  if (!image.IsValid()) return out;
  if (!stbi_write_jpg_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                              quality)) {
    out.clear();
  }
  return out;
}

}  // namespace platform
