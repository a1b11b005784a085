// The saved preference file and the protected record, read at start-up from whatever bytes a
// crash, a full disk or another program left there. The first byte picks the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "fuzz/FuzzSupport.h"
#include "platform/PlayerPrefs.h"
#include "platform/SecureStorage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool secure = (data[0] & 1) != 0;
  fuzz_support::ResetStatics();
  const std::string file = secure ? platform::SecureStorage::FilePath()
                                  : platform::PlayerPrefs::FilePath();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  if (secure) {
    (void)platform::SecureStorage::Get("UserPassword");
    (void)platform::SecureStorage::Has("UserID");
  } else {
    (void)platform::PlayerPrefs::GetString("UserPassword");
    (void)platform::PlayerPrefs::GetInt("UserIdFromServer");
    (void)platform::PlayerPrefs::GetInt64("x");
    (void)platform::PlayerPrefs::GetBool("y");
    platform::PlayerPrefs::SetInt("fuzz", 1);
    (void)platform::PlayerPrefs::Save();
  }
  // A partly read file is kept aside; clear the folder so the next input starts alike.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(fuzz_support::DataFolder(), ec))
    std::filesystem::remove_all(entry.path(), ec);
  fuzz_support::EndInput();
  return 0;
}
