// UTF-8 validation shared by the stores, which refuse or flag text their JSON files cannot hold.
#pragma once

#include <string_view>

namespace platform {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace platform
