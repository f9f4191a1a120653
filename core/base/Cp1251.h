#pragma once
// Windows-1251 is the program's one text encoding. These helpers convert only
// at the edges: UTF-8 source literals into 1251 for what goes into files, and
// 1251 to Unicode for widgets and file-system calls.
#include <string>
#include <string_view>

// Unicode code point of a 1251 byte; bytes unassigned in 1251 (0x98) map to
// the C1 control of the same value so that every byte round-trips.
char32_t Cp1251ToUnicode(unsigned char byte);

// 1251 byte for a code point, or -1 when 1251 has no such character.
int UnicodeToCp1251(char32_t codePoint);

// UTF-8 text (typically a source literal) to 1251; characters 1251 lacks become '?'.
std::string Win1251(std::string_view utf8);

// 1251 text to UTF-8 (for the file system on Linux and for diagnostics).
std::string Cp1251ToUtf8(std::string_view text);

// The 1251 text with its first letter small, for a sentence put after a
// colon: "Не удалось …" becomes "не удалось …".
std::string LowerFirstLetter(std::string text);
// The 1251 text with its first letter a capital, for a text that begins a sentence.
std::string UpperFirstLetter(std::string text);
