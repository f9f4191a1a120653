#include "ui/base/TextCodec.h"

#include "core/base/Cp1251.h"

QString FromCp1251(std::string_view text) {
    // One character a byte: the string is made at its length and filled in.
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* next = out.data();
    for (char c : text) *next++ = QChar(static_cast<char16_t>(Cp1251ToUnicode(static_cast<unsigned char>(c))));
    return out;
}

std::string ToCp1251(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        const int byte = UnicodeToCp1251(c.unicode());
        out += static_cast<char>(byte < 0 ? '?' : byte);
    }
    return out;
}
