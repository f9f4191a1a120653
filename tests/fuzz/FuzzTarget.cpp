// A libFuzzer target: the body named by EXPORT_FUZZ_BODY (FuzzBody.h,
// FuzzBodies.h) on every input, and an abort with what went wrong when a
// check fails.
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzBody.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = EXPORT_FUZZ_BODY(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "fuzz check failed: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
