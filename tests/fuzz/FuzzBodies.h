#pragma once
// The bodies of the fuzz targets besides the exchange file's (FuzzBody.h),
// shared by the libFuzzer programs and by the test that replays their corpora
// in every normal test run. Each takes any bytes and returns empty when every
// check holds, otherwise what went wrong.
#include <cstddef>
#include <cstdint>
#include <string>

// The text decoders: 1251 to UTF-8 and UTF-16 and back, and any bytes decoded
// from UTF-8, UTF-16 and the DOS code page with every replacement recorded.
std::string CheckTextInput(const std::uint8_t* data, std::size_t size);

// The INI file: reads of any file, writes that touch only their key's line,
// values with a line end or NUL refused with nothing changed, whole numbers.
std::string CheckIniInput(const std::uint8_t* data, std::size_t size);

// The field values: amounts and their exact sums, the sum in words read back,
// account control keys and INN check digits made and checked, and the checks
// of a run of orders one after another against each order checked alone.
std::string CheckFieldValuesInput(const std::uint8_t* data, std::size_t size);

// The journal of the orders sent: any bytes read as a journal, and the
// journal written anew after a run (streamed from the file) against the same
// journal read, pruned and added to in memory.
std::string CheckJournalInput(const std::uint8_t* data, std::size_t size);
