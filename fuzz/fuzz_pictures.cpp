// Downloaded banners and icons: the bytes as they came from the network, decoded to pixels, and
// a decoded picture written back the way the banner cache stores it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/FuzzSupport.h"
#include "platform/ImageCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto picture = platform::ImageCodec::Decode(std::span<const std::uint8_t>(data, size));
  // Small pictures only: the encoders are fed the decoder's output, not hostile bytes, and a
  // large one would only slow the run down.
  if (picture && picture->width * picture->height <= 64 * 64) {
    (void)platform::ImageCodec::EncodePng(*picture);
    (void)platform::ImageCodec::EncodeJpg(*picture);
  }
  fuzz_support::EndInput();
  return 0;
}
