#pragma once
// The encoding an exchange file is written in, decided from the evidence in
// its bytes, and the file turned into the 1251 text the reader works on.
//
// A byte-order mark decides first (UTF-8, UTF-16 either way round). Without
// one, the file's own keys decide: "СекцияДокумент=", "КонецДокумента",
// "ВерсияФормата=" and the other keys every exchange file holds are looked
// for in their Windows-1251, DOS (866) and UTF-8 spellings, and the spelling
// found most often is the file's. A file with none of them is UTF-8 when all
// of it is valid UTF-8 with Cyrillic letters in it, else 1251. A 1251 file
// is passed on byte for byte, whatever else its bytes might also be.
#include "core/base/TextDecoding.h"

#include <string>
#include <string_view>

enum class ExchangeEncoding { Cp1251, Utf8, Utf16, Cp866 };

ExchangeEncoding DetectExchangeEncoding(std::string_view bytes);

// The file's text in 1251 (a copy of bytes for a 1251 file, which a load
// takes as it is instead).
DecodedText ToCp1251Text(std::string_view bytes, ExchangeEncoding encoding);

// How the document panel names an encoding the file was converted from
// ("UTF-8 (преобразовано)"), in 1251; empty for 1251 itself.
std::string ConvertedEncodingCaption(ExchangeEncoding encoding);
