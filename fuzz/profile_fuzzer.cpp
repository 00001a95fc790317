// libFuzzer entry for the profile-string reader; the properties live in profile_fuzz_check.h.

#include <cstdio>
#include <cstdlib>

#include "profile_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string error = profile_fuzz::CheckProfileInput(data, size);
    if (!error.empty()) {
        std::fprintf(stderr, "profile reader: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}
