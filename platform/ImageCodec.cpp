/*
 * Turns PNG or JPEG file bytes into RGBA pixels and back, through libpng's simplified API and
 * libjpeg. Decode picks the decoder by the leading bytes, and the decoder checks the size in the
 * header before it reserves pixels. libjpeg reports faults by a long jump, so each JPEG direction
 * is split: an outer function owns the structs, an inner one holds the setjmp and does the work.
 * Faults the libraries report end as nullopt or an empty string, with a reason on the decoding
 * side.
 */
#include "platform/ImageCodec.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// The decoder's own working memory (progressive coefficients, colour buffers); a picture within
// kMaxDimension needs far less, so a hostile stream cannot take more than this.
constexpr long kMaxJpegWorkingMemory = 256L * 1024 * 1024;
// A progressive stream may repeat scans without end, each one a full pass over the picture;
// real pictures have about ten.
constexpr int kMaxJpegScans = 200;

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The length test comes first because png_sig_cmp reads all eight signature bytes; it returns 0
// for a match.
bool IsPng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Compares the unsigned header values before they are cast to int. The largest picture let through
// needs 8192 * 8192 * 4 = 268435456 bytes of pixels.
bool SizeAllowed(std::uint32_t width, std::uint32_t height) {
  return width > 0 && height > 0 &&
         width <= static_cast<std::uint32_t>(ImageCodec::kMaxDimension) &&
         height <= static_cast<std::uint32_t>(ImageCodec::kMaxDimension);
}

// After a failed finish, out already has its size and perhaps some rows; Decode throws that
// picture away.
bool DecodePng(std::span<const std::uint8_t> bytes, DecodedImage& out, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    SetError(error, image.message[0] ? image.message : "corrupt picture");
    png_image_free(&image);
    return false;
  }
  // The header alone first: an oversized picture is refused before any pixel memory is taken.
  if (!SizeAllowed(image.width, image.height)) {
    SetError(error, "picture too large");
    png_image_free(&image);
    return false;
  }
  // The format must be set before PNG_IMAGE_SIZE, which derives the byte count from it.
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows from the top, the layout DecodedImage expects. On
  // success libpng releases its own state, so only the failing paths free it.
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    SetError(error, image.message[0] ? image.message : "corrupt picture");
    png_image_free(&image);
    return false;
  }
  return true;
}

// libjpeg reports errors through a callback that must not return; it jumps back to the decode.
// Warnings (corrupt or missing data, which the library would paint over) count as errors too.
struct JpegErrors {
  // Must stay the first member: the callbacks get a pointer to the manager and cast it to the
  // whole JpegErrors.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// Formats the text while the libjpeg object still holds the error's parameters, then lands in the
// setjmp branch of the running decode or encode, which destroys that object.
[[noreturn]] void OnJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Level -1 is a warning and ends the decode; levels from 0 up are trace messages and are dropped.
// The encoder does not install this callback.
void OnJpegMessage(j_common_ptr info, int level) {
  if (level < 0) OnJpegError(info);
}

void OnJpegProgress(j_common_ptr info) {
  if (!info->is_decompressor) return;
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > kMaxJpegScans) {
    std::snprintf(reinterpret_cast<JpegErrors*>(info->err)->message, JMSG_LENGTH_MAX,
                  "more than %d scans", kMaxJpegScans);
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
  }
}

// Kept free of locals that change after setjmp: everything the decode writes lives behind
// the pointers it was given.
bool DecodeJpegInto(const std::uint8_t* data, unsigned long size, DecodedImage* out,
                    std::string* error, jpeg_decompress_struct* info, JpegErrors* errors,
                    jpeg_progress_mgr* progress) {
  info->err = jpeg_std_error(&errors->manager);
  errors->manager.error_exit = OnJpegError;
  errors->manager.emit_message = OnJpegMessage;
  errors->message[0] = '\0';
  // setjmp gives 0 at first and 1 after a jump. The error manager is set up above because creation
  // itself can fail; destroying is still valid then, as DecodeJpeg passes a zeroed struct.
  if (setjmp(errors->jump)) {
    SetError(error, errors->message[0] ? errors->message : "corrupt picture");
    jpeg_destroy_decompress(info);
    return false;
  }
  // Creation clears the struct apart from the error manager and sets up info->mem, so the memory
  // limit and the progress hook must come after it.
  jpeg_create_decompress(info);
  info->mem->max_memory_to_use = kMaxJpegWorkingMemory;
  progress->progress_monitor = OnJpegProgress;
  info->progress = progress;
  jpeg_mem_src(info, data, size);
  jpeg_read_header(info, TRUE);
  if (!SizeAllowed(info->image_width, info->image_height)) {
    SetError(error, "picture too large");
    jpeg_destroy_decompress(info);
    return false;
  }
  // Reading the header picks a default output colour space, so this must follow it and precede the
  // start. The format is a libjpeg-turbo extension: four bytes per pixel, alpha 255.
  info->out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(info);
  if (info->output_components != 4 || !SizeAllowed(info->output_width, info->output_height)) {
    SetError(error, "corrupt picture");
    jpeg_destroy_decompress(info);
    return false;
  }
  out->width = static_cast<int>(info->output_width);
  out->height = static_cast<int>(info->output_height);
  const size_t stride = static_cast<size_t>(info->output_width) * 4;
  out->rgba.resize(stride * info->output_height);
  // jpeg_read_scanlines advances output_scanline, so the row pointer is worked out anew each time:
  // at width 100 the stride is 400 and row 3 starts at byte 1200.
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = out->rgba.data() + stride * info->output_scanline;
    jpeg_read_scanlines(info, &row, 1);
  }
  jpeg_finish_decompress(info);
  jpeg_destroy_decompress(info);
  return true;
}

bool DecodeJpeg(std::span<const std::uint8_t> bytes, DecodedImage& out, std::string* error) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  jpeg_progress_mgr progress{};
  return DecodeJpegInto(bytes.data(), static_cast<unsigned long>(bytes.size()), &out, error, &info,
                        &errors, &progress);
}

// The output buffer and its size live in the caller, so the buffer can be freed after a jump as
// well.
bool EncodeJpegInto(const DecodedImage* image, int quality, std::string* out,
                    jpeg_compress_struct* info, JpegErrors* errors, unsigned char** buffer,
                    unsigned long* size) {
  info->err = jpeg_std_error(&errors->manager);
  errors->manager.error_exit = OnJpegError;
  if (setjmp(errors->jump)) {
    jpeg_destroy_compress(info);
    return false;
  }
  jpeg_create_compress(info);
  jpeg_mem_dest(info, buffer, size);
  info->image_width = static_cast<JDIMENSION>(image->width);
  info->image_height = static_cast<JDIMENSION>(image->height);
  info->input_components = 4;
  info->in_color_space = JCS_EXT_RGBA;
  // The defaults depend on in_color_space, so that is set before; they also reset the quality, so
  // jpeg_set_quality comes after.
  jpeg_set_defaults(info);
  jpeg_set_quality(info, quality, TRUE);
  jpeg_start_compress(info, TRUE);
  const size_t stride = static_cast<size_t>(image->width) * 4;
  while (info->next_scanline < info->image_height) {
    // The library only reads the rows it is given.
    JSAMPROW row = const_cast<JSAMPLE*>(image->rgba.data() + stride * info->next_scanline);
    jpeg_write_scanlines(info, &row, 1);
  }
  jpeg_finish_compress(info);
  // Finishing flushes the last bytes and sets *buffer and *size, so they are read only after it.
  out->assign(reinterpret_cast<const char*>(*buffer), *size);
  jpeg_destroy_compress(info);
  return true;
}

}  // namespace

std::optional<DecodedImage> ImageCodec::Decode(std::span<const std::uint8_t> bytes,
                                               std::string* error) {
  if (bytes.empty()) {
    SetError(error, "no data");
    return std::nullopt;
  }
  // Bounds the length before DecodeJpeg casts it to unsigned long, which has 32 bits on some
  // platforms.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    SetError(error, "file too large");
    return std::nullopt;
  }
  DecodedImage image;
  bool decoded = false;
  if (IsPng(bytes)) {
    decoded = DecodePng(bytes, image, error);
  } else if (IsJpeg(bytes)) {
    decoded = DecodeJpeg(bytes, image, error);
  } else {
    SetError(error, "unknown image type");
  }
  // A decoder that failed has already given its reason; only a decode that reports success with
  // mismatched pixels gets one here.
  if (!decoded || !image.IsValid()) {
    if (decoded) SetError(error, "corrupt picture");
    return std::nullopt;
  }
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
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  header.width = static_cast<png_uint_32>(image.width);
  header.height = static_cast<png_uint_32>(image.height);
  header.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (!png_image_write_to_memory(&header, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
    png_image_free(&header);
    return out;
  }
  out.resize(size);
  // size goes in as the room available and comes out as the bytes written, hence the final resize.
  if (!png_image_write_to_memory(&header, out.data(), &size, 0, image.rgba.data(), 0, nullptr)) {
    out.clear();
  } else {
    out.resize(size);
  }
  png_image_free(&header);
  return out;
}

std::string ImageCodec::EncodeJpg(const DecodedImage& image, int quality) {
  std::string out;
  if (!image.IsValid()) return out;
  jpeg_compress_struct info{};
  JpegErrors errors{};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (!EncodeJpegInto(&image, quality, &out, &info, &errors, &buffer, &size)) out.clear();
  // Runs after success and failure alike; the buffer is still null if libjpeg did not allocate
  // one, and freeing null does nothing.
  std::free(buffer);
  return out;
}

}  // namespace platform
