#pragma once
// The body of the exchange-file fuzz target, shared by the libFuzzer program
// and by the test that replays the corpus in every normal test run.
#include <cstddef>
#include <cstdint>
#include <string>

// Loads arbitrary bytes as an exchange file and takes them through everything
// the program does with one: header scan, layout, payee list, the parse and
// the bank record of every document; and the load's scan on several threads
// against its scan on one. Returns empty when every check holds,
// otherwise what went wrong.
std::string CheckExchangeInput(const std::uint8_t* data, std::size_t size);
