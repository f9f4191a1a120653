#pragma once
// Realistic exchange files of any size, for benchmarks: a 1С header and
// account section, then payment orders of about 40 lines each with Cyrillic
// names, banks and purposes; every fifth one is a budget payment carrying the
// tax fields and so is longer than the others. The requisites pass the
// checks (keys that agree with the BICs, INNs with their check digits) but in
// one document of fifty, whose payee account has a mistyped digit. The same
// options give the same bytes, whatever the compiler.
#include "support/ExchangeFileBuilder.h"

#include <cstdint>
#include <string>

struct GeneratedFileOptions {
    int documents = 1000;
    std::uint32_t seed = 20261220;
    LineEnd lineEnd = LineEnd::CrLf;
};

// The file's bytes, in Windows-1251.
std::string GenerateExchangeFile(const GeneratedFileOptions& options);

// Writes the file and returns its size in bytes.
std::uint64_t WriteGeneratedExchangeFile(const std::string& path, const GeneratedFileOptions& options);
