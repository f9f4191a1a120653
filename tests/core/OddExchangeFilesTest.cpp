// Exchange files as accountants really have them: other encodings, damaged
// and cut copies, statements chosen by mistake, files that are not exchange
// files at all. Each is read as the program reads it, and is either
// understood (the same bank records as the well-formed 1251 file) or refused,
// or its findings say what the export will do about it.
#include "core/bankexport/BankRecord.h"
#include "core/base/Cp1251.h"
#include "core/exchange/LoadedFile.h"
#include "support/ExchangeFileBuilder.h"
#include "support/ExchangeText.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

using ::testing::HasSubstr;
using Effect = FileProblem::Effect;

PaymentOrderValues Order(const char* number, const char* payee, const char* amount, const char* purpose) {
    PaymentOrderValues order;
    order.number = number;
    order.payee = Win1251(payee);
    order.amount = amount;
    order.purpose = Win1251(purpose);
    return order;
}

std::vector<PaymentOrderValues> ThreeOrders() {
    return {Order("11", "ООО \"Ёлка\"", "100.00", "Оплата по счёту 11"),
            Order("12", "ИП Бета", "200.50", "Аренда за декабрь"),
            Order("13", "АО Гамма", "300.00", "Поставка товара")};
}

// The well-formed file: header, three orders, "КонецФайла".
std::string WellFormed() { return ExchangeFileOf(ThreeOrders()); }

std::string Utf16Le(const std::string& cp1251) {
    std::string out = "\xFF\xFE";
    for (const char c : cp1251) {
        const char32_t cp = Cp1251ToUnicode(static_cast<unsigned char>(c));
        out += static_cast<char>(cp & 0xFF);
        out += static_cast<char>(cp >> 8);
    }
    return out;
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << Cp1251ToUtf8(what);
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// The bank records the file gives, one per document.
std::string BankBytes(const LoadedFile& file) {
    std::string bank;
    for (int k = 0; k < file.DocCount(); ++k) {
        AppendBankRecord(bank, ParseOrder(file.Lines(), file.Layout(), k));
        bank += "\r\n";
    }
    return bank;
}

LoadedFile LoadBytes(const std::string& bytes) {
    LoadedFile file;
    file.LoadContents("1c_to_kl.txt", StampedContents{ByteBuffer(bytes), {}});
    return file;
}

std::vector<Effect> Effects(const LoadedFile& file) {
    std::vector<Effect> effects;
    for (const FileProblem& problem : file.Findings().problems) effects.push_back(problem.effect);
    return effects;
}

std::string Texts(const LoadedFile& file) {
    std::string texts;
    for (const FileProblem& problem : file.Findings().problems) texts += Cp1251ToUtf8(problem.text) + "\n";
    return texts;
}

TEST(OddExchangeFiles, OtherEncodingsAreConvertedAndGiveTheSameBankRecords) {
    const LoadedFile reference = LoadBytes(WellFormed());
    ASSERT_EQ(reference.DocCount(), 3);
    ASSERT_TRUE(reference.Findings().problems.empty()) << Texts(reference);
    const std::string bank = BankBytes(reference);
    ASSERT_THAT(Cp1251ToUtf8(bank), HasSubstr("ООО \"Елка\""));  // the bank's substitution still applies

    struct Case {
        const char* name;
        std::string bytes;
        ExchangeEncoding encoding;
    };
    const std::string dos = ToDosCodePage(Replace(WellFormed(), Win1251("Кодировка=Windows"), Win1251("Кодировка=DOS")));
    const Case cases[] = {
        {"UTF-8 without a byte-order mark", Cp1251ToUtf8(WellFormed()), ExchangeEncoding::Utf8},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + Cp1251ToUtf8(WellFormed()), ExchangeEncoding::Utf8},
        {"DOS code page", dos, ExchangeEncoding::Cp866},
        {"UTF-16 with a byte-order mark", Utf16Le(WellFormed()), ExchangeEncoding::Utf16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedFile file = LoadBytes(c.bytes);
        EXPECT_EQ(file.Findings().encoding, c.encoding);
        EXPECT_TRUE(file.Findings().problems.empty()) << Texts(file);
        EXPECT_EQ(file.DocCount(), 3);
        EXPECT_EQ(BankBytes(file), bank);
        EXPECT_FALSE(ConvertedEncodingCaption(file.Findings().encoding).empty());
    }
}

TEST(OddExchangeFiles, A1251FileIsReadByteForByteEvenWhereItsBytesAreValidUtf8) {
    // "Р№" is 0xD0 0xB9 in 1251, which UTF-8 would read as "й".
    PaymentOrderValues order = Order("7", "ООО Р№1", "10.00", "Счёт Р№ 5");
    const std::string bytes = ExchangeFileOf({order});
    const LoadedFile file = LoadBytes(bytes);
    EXPECT_EQ(file.Findings().encoding, ExchangeEncoding::Cp1251);
    EXPECT_EQ(file.Summaries()[0].payee, Win1251("ООО Р№1"));
    EXPECT_EQ(std::string(file.Lines().Line(0)), "1CClientBankExchange");
}

TEST(OddExchangeFiles, CharactersWithoutA1251FormAreNamedWithTheirDocument) {
    std::string utf8 = Cp1251ToUtf8(WellFormed());
    utf8 = Replace(utf8, "Аренда за декабрь", "Аренда 5 000 ₽");  // the rouble sign: not in 1251
    const LoadedFile file = LoadBytes(utf8);
    ASSERT_EQ(file.Findings().problems.size(), 1u) << Texts(file);
    const FileProblem& problem = file.Findings().problems[0];
    EXPECT_EQ(problem.effect, Effect::AskBeforeExport);
    EXPECT_EQ(problem.documents, std::vector<int>{1});
    EXPECT_EQ(Cp1251ToUtf8(problem.text), "В 1 документе есть символы, которых нет в кодировке Windows-1251 (в файл "
                                          "для банка они попадут как «?»): №\u00A012 (ИП Бета).");
    EXPECT_EQ(ParseOrder(file.Lines(), file.Layout(), 1).Purpose, "\xC0\xF0\xE5\xED\xE4\xE0 5 000 ?");

    // A point of the question only when that document is exported.
    EXPECT_TRUE(GateBeforeExport(file.Findings(), file.Summaries(), [](int k) { return k == 0; }).points.empty());
    EXPECT_EQ(GateBeforeExport(file.Findings(), file.Summaries(), [](int k) { return k == 1; }).points,
              std::vector<std::string>{problem.text});
}

struct FindingCase {
    const char* name;
    std::string bytes;
    std::vector<Effect> effects;
    const char* says;  // UTF-8, part of the findings' text
    int documents;
};

TEST(OddExchangeFiles, DamagedCutAndOddFilesSayWhatIsWrong) {
    const std::string good = WellFormed();
    const std::string third = Win1251("СекцияДокумент=Платежное поручение\r\nНомер=13");
    std::string withNul = good;
    withNul.insert(withNul.find(Win1251("Номер=12")) + 6, 1, '\0');
    const std::string cut = good.substr(0, good.find(third) + third.size() + 30);
    ExchangeFileBuilder statement;
    statement.Header().Line(Win1251("СекцияРасчСчет")).Field(Win1251("НачальныйОстаток="), "1000.00");
    statement.Line(Win1251("КонецРасчСчет"));
    PaymentOrderValues incoming = ThreeOrders()[0];
    incoming.kind = Win1251("Банковский ордер");
    incoming.creditedOn = "19.12.2026";
    statement.Order(incoming).Order(ThreeOrders()[1]).FileEnd();
    ExchangeFileBuilder noHeader;
    for (const PaymentOrderValues& order : ThreeOrders()) noHeader.Order(order);
    noHeader.FileEnd();
    PaymentOrderValues unended = ThreeOrders()[0];
    unended.endLine = false;
    ExchangeFileBuilder missingEnd;
    missingEnd.Header().Order(unended).Order(ThreeOrders()[1]).FileEnd();

    const FindingCase cases[] = {
        {"a NUL byte inside document 2", withNul, {Effect::BlocksExport}, "нулевой байт", 2},
        {"cut off inside its last document", cut, {Effect::BlocksExport}, "обрывается вместе с файлом", 3},
        {"no \"КонецФайла\" after complete documents", Replace(good, Win1251("КонецФайла"), ""),
         {Effect::AskBeforeExport}, "нет строки «КонецФайла»", 3},
        {"no first line, a document on line 0", noHeader.Take(), {Effect::Warning}, "1CClientBankExchange", 3},
        {"a document without its end line, then another", missingEnd.Take(), {Effect::Warning},
         "нет строки «КонецДокумента»", 2},
        {"a bank statement", statement.Take(), {Effect::AskBeforeExport}, "выписки банка", 2},
        {"NULs that only pad a complete file", good + std::string(64, '\0'), {}, "", 3},
        {"a DOS end-of-file mark", good + "\x1A", {}, "", 3},
        {"only the first line", "1CClientBankExchange\r\n", {Effect::AskBeforeExport}, "КонецФайла", 0},
    };
    for (const FindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedFile file = LoadBytes(c.bytes);
        EXPECT_EQ(Effects(file), c.effects) << Texts(file);
        EXPECT_THAT(Texts(file), HasSubstr(c.says));
        EXPECT_EQ(file.DocCount(), c.documents);
        const ExportGate gate = GateBeforeExport(file.Findings(), file.Summaries(), [](int) { return true; });
        const bool blocks = std::count(c.effects.begin(), c.effects.end(), Effect::BlocksExport) > 0;
        EXPECT_EQ(gate.refusal.has_value(), blocks);
        if (blocks) {
            EXPECT_THAT(Cp1251ToUtf8(*gate.refusal), HasSubstr("Выгрузите платежные поручения из 1С заново"));
        }
    }
}

TEST(OddExchangeFiles, AStatementCountsItsDatedDocumentsInRussian) {
    const std::pair<int, const char*> cases[] = {
        {1, "у 1 документа — даты"}, {2, "у 2 документов — даты"}, {5, "у 5 документов — даты"},
        {21, "у 21 документа — даты"}};
    for (const auto& [dated, says] : cases) {
        SCOPED_TRACE(dated);
        ExchangeFileBuilder statement;
        statement.Header();
        for (int k = 0; k < dated; ++k) {
            PaymentOrderValues incoming = ThreeOrders()[0];
            incoming.debitedOn = "19.12.2026";
            statement.Order(incoming);
        }
        statement.FileEnd();
        EXPECT_THAT(Texts(LoadBytes(statement.Take())), HasSubstr(says));
    }
}

TEST(OddExchangeFiles, TheLineOfTheNulAndTheKindsOfOtherDocumentsAreTold) {
    std::string withNul = WellFormed();
    withNul.insert(withNul.find(Win1251("Номер=12")), 1, '\0');
    const LoadedFile damaged = LoadBytes(withNul);
    const auto linesBefore = std::count(withNul.begin(), withNul.begin() + withNul.find('\0'), '\n');
    EXPECT_THAT(Texts(damaged), HasSubstr("В строке " + std::to_string(linesBefore + 1) + " — нулевой байт"));
    // The document the NUL cuts short is named in the same point, not told again as a file written in part.
    ASSERT_EQ(damaged.Findings().problems.size(), 1u);
    EXPECT_THAT(Texts(damaged), HasSubstr(", и документ "));
    EXPECT_THAT(Texts(damaged), HasSubstr(" оборван на нем."));
    EXPECT_THAT(Texts(damaged), ::testing::Not(HasSubstr("записан не полностью")));

    ExchangeFileBuilder mixed;
    PaymentOrderValues request = ThreeOrders()[0];
    request.kind = Win1251("Платежное требование");
    mixed.Header().Order(request).Order(ThreeOrders()[1]).Order(request).FileEnd();
    const LoadedFile file = LoadBytes(mixed.Take());
    ASSERT_EQ(file.Findings().otherKinds.size(), 1u);
    EXPECT_EQ(file.Findings().otherKinds[0], std::make_pair(Win1251("Платежное требование"), 2));
}

TEST(OddExchangeFiles, FilesThatAreNoExchangeFilesAreRefusedWithTheirReason) {
    const std::pair<const char*, std::string> cases[] = {
        {"1С: файл пуст", ""},
        {"1С: файл пуст", " \r\n\r\n"},
        {"1С: в строке 1 двоичные данные, а не текст", std::string("PK\x03\x04\0\0\x14\0", 8) + "word/document.xml"},
        {"1С: в первых 64 КБ файла нет ни одного конца строки", std::string(70000, 'x')},
        {"1С: в нем нет ни заголовка «1CClientBankExchange», ни документов", "hello\r\nworld\r\n"},
    };
    for (const auto& [reason, bytes] : cases) {
        SCOPED_TRACE(reason);
        try {
            LoadBytes(bytes);
            ADD_FAILURE() << "not refused";
        } catch (const NotAnExchangeFileError& error) {
            EXPECT_THAT(Cp1251ToUtf8(error.what()),
                        HasSubstr(std::string("Файл «1c_to_kl.txt» не является файлом обмена с ") + reason));
            EXPECT_THAT(Cp1251ToUtf8(error.what()), HasSubstr("Выберите в настройках (Сервис > Настройки)"));
        }
    }
}

class OddFilesOnDisk : public ::testing::Test {
protected:
    TempDir dir;
    LoadedFile file;
};

TEST_F(OddFilesOnDisk, OnlyRegularFilesOfAtMostAGigabyteAreRead) {
#ifdef _WIN32
    GTEST_SKIP() << "pipes and /dev/zero are POSIX's";
#else
    const std::string fifo = dir.ProgramDir() + "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = dir.ProgramDir() + "large.txt";
    std::filesystem::resize_file(dir.Write("large.txt", ""), kMaxExchangeFileBytes + 1);  // sparse: costs no disk
    const std::pair<std::string, const char*> cases[] = {
        {fifo, "не обычный файл"},  // never blocks waiting for a writer
        {"/dev/zero", "не обычный файл"},
        {dir.ProgramDir(), "не обычный файл"},
        {large, "слишком велик (1\u00A0024 МБ)"},
    };
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(path);
        try {
            file.Load(path);
            ADD_FAILURE() << "not refused";
        } catch (const NotAnExchangeFileError& error) {
            EXPECT_THAT(Cp1251ToUtf8(error.what()), HasSubstr(says));
        }
        EXPECT_FALSE(file.IsMeasured());
    }
#endif
}

// 1С still writing the file (Windows keeps a file from readers that do not
// let others write while it is open for writing): refused, not read half
// way; a program that only reads it stops nothing.
TEST_F(OddFilesOnDisk, AFileAnotherProgramIsWritingIsRefusedUntilItIsClosed) {
#ifndef _WIN32
    GTEST_SKIP() << "Linux has no mandatory sharing modes";
#else
    const std::filesystem::path path = dir.Write("1c_to_kl.txt", WellFormed());
    const auto holdOpen = [&](DWORD access) {
        return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE writer = holdOpen(GENERIC_WRITE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    try {
        file.Load(path.string());
        ADD_FAILURE() << "read while another program writes it";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file " + path.string());
    }
    EXPECT_FALSE(file.IsMeasured());
    CloseHandle(writer);

    HANDLE reader = holdOpen(GENERIC_READ);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    file.Load(path.string());
    EXPECT_TRUE(file.IsMeasured());
    CloseHandle(reader);
#endif
}

// A large file is read in stretches at once: every byte must land in its place.
TEST_F(OddFilesOnDisk, ALargeFileIsReadWholeAndInOrder) {
    std::string bytes((std::size_t{20} << 20) + 12345, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : bytes) {  // xorshift: no two stretches alike
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    const std::string path = dir.Write("large.bin", bytes).string();
    const StampedContents read = ReadRegularFile(path, kMaxExchangeFileBytes);
    EXPECT_EQ(read.stamp.size, bytes.size());
    ASSERT_EQ(read.bytes.size(), bytes.size());
    EXPECT_TRUE(read.bytes.view() == bytes);
}

TEST_F(OddFilesOnDisk, TheFileIsCurrentUntilItIsRewrittenOrAnotherIsNamed) {
    const std::string path = dir.Write("1c_to_kl.txt", WellFormed()).string();
    file.Load(path);
    EXPECT_TRUE(file.IsCurrentFor(path));
    EXPECT_FALSE(file.IsCurrentFor(dir.ProgramDir() + "other.txt"));
    dir.Write("1c_to_kl.txt", WellFormed() + "\r\n");  // 1С wrote it again
    EXPECT_FALSE(file.IsCurrentFor(path));
    file.Load(path);
    EXPECT_TRUE(file.IsCurrentFor(path));
    std::filesystem::remove(path);
    EXPECT_FALSE(file.IsCurrentFor(path));
}

}  // namespace

namespace {

TEST(OddExchangeFiles, TheDemoAndTheFixtureFilesHaveNothingToTellButTheirTaxPayments) {
    // Their account sections name only the period and the account, as files for the bank do.
    for (const char* relative : {"../../demo/1c_to_kl.txt", "../e2e/exchange.txt", "exchange/crlf-full-header/input.txt"}) {
        SCOPED_TRACE(relative);
        LoadedFile file;
        file.Load(TestData(relative).string());
        // Each holds a payment to the budget, which the load names (BudgetPaymentsTest.cpp).
        ASSERT_EQ(file.Findings().problems.size(), 1u) << Texts(file);
        EXPECT_EQ(file.Findings().problems[0].effect, FileProblem::Effect::AsksApartBeforeExport) << Texts(file);
        EXPECT_GT(file.DocCount(), 0);
    }
}

}  // namespace
