// libFuzzer target: any bytes must load as an exchange file (or fail with the
// named error) and give well-formed records.
#include "fuzz/FuzzBody.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = CheckExchangeInput(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "exchange input check failed: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
