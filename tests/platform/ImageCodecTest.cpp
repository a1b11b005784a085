// The picture codec: PNG and JPEG decoding, PNG and JPEG encoding, and refusal of anything that
// is not a whole picture of a sane size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ImageCodec.h"

namespace {

using platform::DecodedImage;
using platform::ImageCodec;

// Builds rows from the top with four bytes per pixel. Red follows x, green follows y and alpha
// switches between 128 and 255, so swapped axes, mixed channels or lost alpha all change the
// bytes.
DecodedImage Gradient(int width, int height) {
  DecodedImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The max keeps a picture one pixel wide from dividing by zero. At width 13, x = 6 gives 127
      // and x = 12 gives 255.
      image.rgba.push_back(static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)));
      image.rgba.push_back(static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)));
      image.rgba.push_back(static_cast<std::uint8_t>((x + y) % 256));
      image.rgba.push_back(static_cast<std::uint8_t>(x % 2 ? 255 : 128));
    }
  }
  return image;
}

// The first pixel-data byte changed, so the chunk's checksum no longer holds.
std::string DamagedPng(std::string png) {
  const size_t data = png.find("IDAT");
  // The offset of 6 passes the four letters of the chunk type and the two-byte zlib header. XOR
  // with a nonzero value is sure to change the byte.
  if (data != std::string::npos && data + 6 < png.size()) png[data + 6] ^= 0x5A;
  return png;
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelAndItsAlpha) {
  // Width and height differ, so a codec that swaps them or miscounts a row cannot pass.
  const DecodedImage original = Gradient(13, 7);
  const std::string png = ImageCodec::EncodePng(original);
  ASSERT_FALSE(png.empty());
  // A PNG signature has one non-text byte before these letters.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const auto decoded = ImageCodec::Decode(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 13);
  EXPECT_EQ(decoded->height, 7);
  EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(ImageCodecTest, JpegIsDecodedToOpaquePixelsOfItsSize) {
  DecodedImage flat;
  flat.width = 16;
  flat.height = 8;
  // A single flat colour keeps the loss of JPEG small enough for the tolerance of 8 used below.
  for (int i = 0; i < 16 * 8; ++i) flat.rgba.insert(flat.rgba.end(), {200, 40, 90, 255});
  const std::string jpg = ImageCodec::EncodeJpg(flat);
  ASSERT_FALSE(jpg.empty());
  // FF D8 is the marker that opens a JPEG stream.
  EXPECT_EQ(static_cast<unsigned char>(jpg[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(jpg[1]), 0xD8);
  const auto decoded = ImageCodec::Decode(jpg);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 16);
  EXPECT_EQ(decoded->height, 8);
  ASSERT_EQ(decoded->rgba.size(), 16u * 8u * 4u);
  for (size_t i = 0; i < decoded->rgba.size(); i += 4) {
    EXPECT_NEAR(decoded->rgba[i], 200, 8);
    EXPECT_NEAR(decoded->rgba[i + 1], 40, 8);
    EXPECT_NEAR(decoded->rgba[i + 2], 90, 8);
    // JPEG carries no alpha, so the decoder has to fill in full opacity.
    EXPECT_EQ(decoded->rgba[i + 3], 255);
  }
}

TEST(ImageCodecTest, TrailingBytesAfterAPictureDoNotMatter) {
  std::string png = ImageCodec::EncodePng(Gradient(2, 2));
  // Bytes past the end of the picture are ignored, in contrast to missing ones, which are refused.
  png.append(64, '\0');
  EXPECT_TRUE(ImageCodec::Decode(png));
}

TEST(ImageCodecTest, RefusesWhatIsNoWholePicture) {
  const std::string png = ImageCodec::EncodePng(Gradient(9, 9));
  const std::string jpg = ImageCodec::EncodeJpg(Gradient(9, 9));
  // A whole picture wider than the limit: refused from its header, before any pixels.
  const std::string huge = ImageCodec::EncodePng(Gradient(ImageCodec::kMaxDimension + 1, 1));
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", std::string(300, 'x')},
      {"html error page", "<html><body>404 Not Found</body></html>"},
      {"truncated png", png.substr(0, png.size() / 2)},
      {"png signature only", png.substr(0, 8)},
      {"truncated jpeg", jpg.substr(0, 20)},
      // A decoder that paints over missing or damaged data would show a broken picture.
      {"jpeg cut inside its scan", jpg.substr(0, jpg.size() - 12)},
      {"png with a damaged chunk", DamagedPng(png)},
      {"oversized header", huge},
  };
  for (const auto& c : cases) {
    // A new string for each row, so a message from an earlier refusal cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(ImageCodec::Decode(c.bytes, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  std::string error;
  // Decoded again to pin the exact text, which shows that the size was the reason for the refusal.
  ImageCodec::Decode(huge, &error);
  EXPECT_EQ(error, "picture too large");
}

TEST(ImageCodecTest, InvalidPixelsEncodeToNothing) {
  DecodedImage shortRows = Gradient(4, 4);
  // A 4 by 4 picture needs 64 bytes, and this leaves 63. The encoder must notice instead of
  // reading past the end.
  shortRows.rgba.pop_back();
  EXPECT_TRUE(ImageCodec::EncodePng(shortRows).empty());
  // A picture without pixels is refused in the same way, by empty output.
  EXPECT_TRUE(ImageCodec::EncodeJpg(DecodedImage{}).empty());
}

}  // namespace
