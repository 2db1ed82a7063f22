// Shared libraries opened at run time by file name (the sound library is bound this way).
#pragma once

#include <string>

namespace tv::detail {

void* LoadSharedLibrary(const std::string& file);               // null when it cannot be loaded
void* LoadSharedSymbol(void* library, const std::string& name); // null when it is not exported
void FreeSharedLibrary(void* library);                          // null does nothing

} // namespace tv::detail
