// The load's pass on several threads must find exactly what one thread
// finds: the same lines, layout and summaries, whatever the text and
// wherever the stretches are cut.
#include "core/exchange/DocumentScan.h"

#include "core/base/Cp1251.h"
#include "support/GeneratedExchangeFile.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// Everything a scan hands over, written out, so that two scans compare as text.
std::string Described(const ScannedText& scanned) {
    std::ostringstream out;
    out << "lines " << scanned.lines.Count() << "\n";
    for (std::size_t i = 0; i < scanned.lines.Count(); ++i) out << scanned.lines.Line(i) << "|\n";
    const DocumentLayout& layout = scanned.layout;
    out << "count " << layout.DocCount << " start " << layout.DocStart << " offset " << layout.DocOffset
        << " file end " << layout.hasFileEnd << " balances " << layout.accountSectionsWithBalances << "\n";
    for (const DocumentRange& d : layout.documents) {
        out << d.first << "-" << d.last << " end " << static_cast<int>(d.end) << " dated " << d.hasStatementDate
            << " budget " << static_cast<int>(d.budgetSigns)
            << " indexed " << d.fieldsIndexed;
        if (d.fieldsIndexed)
            for (std::uint8_t line : d.fieldLines) out << " " << static_cast<int>(line);
        out << "\n";
    }
    for (const DocumentSummary& s : scanned.summaries)
        out << "[" << s.kind << "] [" << s.number << "] [" << s.payee << "]\n";
    return out.str();
}

std::string Scanned(const std::string& text, int threads) {
    return Described(ScanText(ByteBuffer(text), threads));
}

// Lines of every kind the scan tells apart, put together at random with
// every kind of line end.
std::string RandomText(std::uint32_t seed) {
    static const std::vector<std::string> kinds = [] {
        std::vector<std::string> lines;
        for (const char* line :
             {"1CClientBankExchange", "СекцияДокумент=Платежное поручение", "СекцияДокумент= Платежное поручение ",
              "СекцияДокумент=Платежное поручение", "КонецДокумента", "КонецДокумента", "КонецФайла",
              "СекцияРасчСчет", "КонецРасчСчет", "НачальныйОстаток=100.00", "ВсегоСписано=5.00",
              "ДатаСписано=05.02.2026", "ДатаПоступило=", "Номер=12", "Номер= 7 ", "Получатель1=ООО Ромашка",
              "Сумма=100.00", "ПлательщикСчет=40702810900000012345", "НазначениеПлатежа=за товар",
              "xСекцияДокумент=Платежное поручение", "СекцияДокумент", "Произвольная строка", "",
              "СтатусСоставителя=01", "СтатусСоставителя=", "ПолучательРасчСчет=03100643000000018500",
              "ПолучательКорсчет=40102810445370000059"})
            lines.push_back(Win1251(line));
        return lines;
    }();
    static const char* const ends[] = {"\r\n", "\n", "\r"};
    std::mt19937 random(seed);
    std::string text;
    const int lineCount = 20 + static_cast<int>(random() % 300);
    for (int i = 0; i < lineCount; ++i) {
        if (random() % 60 == 0) {  // now and then a document too long for its lines to be noted
            text += Win1251("СекцияДокумент=Платежное поручение\r\n");
            for (int j = 0; j < 260; ++j) text += Win1251("Номер=") + std::to_string(j) + "\n";
        }
        text += kinds[random() % kinds.size()];
        text += ends[random() % 3];
    }
    if (random() % 2) text.resize(text.size() - 1);  // a last line without its line end, or a CR LF cut short
    return text;
}

TEST(ScanText, ThreadsFindWhatOneThreadFinds) {
    for (std::uint32_t seed = 1; seed <= 250; ++seed) {
        const std::string text = RandomText(seed);
        const std::string alone = Scanned(text, 1);
        for (int threads : {2, 3, 5, 9}) {
            ASSERT_EQ(Scanned(text, threads), alone) << "seed " << seed << ", " << threads << " threads";
        }
    }
}

TEST(ScanText, ThreadsFindWhatOneThreadFindsInAGeneratedFile) {
    for (LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr}) {
        GeneratedFileOptions options;
        options.documents = 300;
        options.lineEnd = lineEnd;
        const std::string text = GenerateExchangeFile(options);
        const std::vector<std::size_t> cuts = StretchCuts(text, 4);
        ASSERT_EQ(cuts.size(), 4u);  // the file is cut as asked, each cut a section line's start
        for (std::size_t k = 1; k < cuts.size(); ++k)
            EXPECT_EQ(text.compare(cuts[k], 15, Win1251("СекцияДокумент=")), 0);
        EXPECT_EQ(Scanned(text, 4), Scanned(text, 1));
    }
}

// A stretch that begins inside an account section left open (no "КонецРасчСчет"
// before the documents) means what it means only after the lines before it:
// here the balance after the cut counts only because of the open section.
TEST(ScanText, AnAccountSectionOpenAcrossACutIsScannedInOrder) {
    std::string text = Win1251("1CClientBankExchange\r\nСекцияРасчСчет\r\n");
    for (int k = 0; k < 40; ++k)
        text += Win1251("СекцияДокумент=Платежное поручение\r\nНомер=") + std::to_string(k) +
                Win1251("\r\nКонецДокумента\r\n");
    text += Win1251("КонечныйОстаток=10.00\r\nКонецРасчСчет\r\nКонецФайла\r\n");
    const ScannedText alone = ScanText(ByteBuffer(text), 1);
    EXPECT_EQ(alone.layout.accountSectionsWithBalances, 1);
    EXPECT_EQ(Scanned(text, 4), Described(alone));
}

}  // namespace
