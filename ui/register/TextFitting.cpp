#include "ui/register/TextFitting.h"

#include <QRegularExpression>

namespace {

const QString kEllipsis = QStringLiteral("\u2026");
// Holds the groups of an amount ("1 500 000,00") together: the program writes
// its amounts so, and the groups of one written with plain spaces are joined
// by it too. The page keeps it, so that a number never breaks across lines.
const QChar kGroupSpace(0x00A0);

// Whether character i of word belongs to a number: a digit, or a point, a
// comma or a group space between two digits.
bool InNumber(const QString& word, int i) {
    if (word[i].isDigit()) return true;
    const bool separator = word[i] == QLatin1Char('.') || word[i] == QLatin1Char(',') || word[i] == kGroupSpace;
    return separator && i > 0 && i + 1 < word.size() && word[i - 1].isDigit() && word[i + 1].isDigit();
}

// "1" and "500,00" of "1 500,00": a word ending in one to three digits, and one
// that begins with a group of exactly three.
bool EndsInDigitGroup(const QString& word) {
    int digits = 0;
    for (int i = word.size() - 1; i >= 0 && word[i].isDigit(); --i) ++digits;
    return digits >= 1 && digits <= 3;
}

bool BeginsWithThousandsGroup(const QString& word) {
    if (word.size() < 3 || !word[0].isDigit() || !word[1].isDigit() || !word[2].isDigit()) return false;
    return word.size() == 3 || !word[3].isDigit();
}

// The words of text, the groups of an amount joined into one.
QStringList WordsOf(const QString& text) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QStringList words;
    for (const QString& word : text.split(spaces, Qt::SkipEmptyParts)) {
        if (!words.isEmpty() && EndsInDigitGroup(words.last()) && BeginsWithThousandsGroup(word))
            words.last() += kGroupSpace + word;
        else
            words << word;
    }
    return words;
}

// A word wider than a line, in pieces that each fit, broken only between two
// characters that are not both of a number; a number wider than a line on
// its own is broken where it must be.
QStringList BrokenWord(const QString& word, qreal width, const TextWidth& widthOf) {
    QStringList pieces;
    int start = 0;
    while (start < word.size()) {
        int end = start + 1;  // one character at least, however narrow the line
        while (end < word.size() && widthOf(word.mid(start, end + 1 - start)) <= width) ++end;
        if (end < word.size()) {
            int allowed = end;
            while (allowed > start && InNumber(word, allowed - 1) && InNumber(word, allowed)) --allowed;
            if (allowed > start) end = allowed;
        }
        pieces << word.mid(start, end - start);
        start = end;
    }
    return pieces;
}

// The lines of text, as many as it takes.
QStringList AllLines(const QString& text, qreal width, const TextWidth& widthOf) {
    QStringList lines;
    QString line;
    for (const QString& word : WordsOf(text)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (widthOf(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line.clear();
        if (widthOf(word) <= width) {
            line = word;
            continue;
        }
        QStringList pieces = BrokenWord(word, width, widthOf);
        line = pieces.takeLast();
        lines << pieces;
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

// The line with "…" after the last of its words that leaves room for it.
QString CutLine(QString line, qreal width, const TextWidth& widthOf) {
    while (!line.isEmpty() && widthOf(line + kEllipsis) > width) {
        const int space = line.lastIndexOf(QLatin1Char(' '));
        if (space > 0) {
            line.truncate(space);
            continue;
        }
        // One piece of a word: shortened where no number is broken, or by a character when it is all number.
        int end = line.size() - 1;
        while (end > 0 && InNumber(line, end - 1) && InNumber(line, end)) --end;
        line.truncate(end > 0 ? end : line.size() - 1);
    }
    return line + kEllipsis;
}

}  // namespace

QStringList FitLines(const QString& text, qreal width, int maxLines, const TextWidth& widthOf) {
    if (maxLines <= 0) return {};
    QStringList lines = AllLines(text, width, widthOf);
    if (lines.size() > maxLines) {
        lines = lines.mid(0, maxLines);
        lines.last() = CutLine(lines.last(), width, widthOf);
    }
    return lines;
}
