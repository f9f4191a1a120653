#include "core/exchange/ExchangeHeader.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "support/ExchangeText.h"

#include <gtest/gtest.h>

namespace {

using Delivered = std::vector<std::pair<std::string, std::string>>;  // field name, value in UTF-8

std::string NameOf(HeaderField field) {
    switch (field) {
        case HeaderField::Function: return "Function";
        case HeaderField::FormatVersion: return "FormatVersion";
        case HeaderField::Encoding: return "Encoding";
        case HeaderField::Sender: return "Sender";
        case HeaderField::CreationDate: return "CreationDate";
        case HeaderField::CreationTime: return "CreationTime";
        case HeaderField::Account: return "Account";
        case HeaderField::Document: return "Document";
    }
    return "?";
}

// Runs the scan; the text of an IndexError, if one was raised, goes to error.
Delivered Scan(const ImportLines& lines, std::string* error = nullptr) {
    Delivered got;
    try {
        ScanHeader(lines, [&](HeaderField field, std::string_view value) {
            got.emplace_back(NameOf(field), Cp1251ToUtf8(value));
        });
        if (error) *error = "<no error>";
    } catch (const IndexError& e) {
        if (!error) throw;
        *error = e.what();
    }
    return got;
}

TEST(ExchangeHeader, KeysMatchAtLineStartAndLaterLinesOverwrite) {
    const ImportLines lines = LinesOf({
        "ВерсияФормата=0.00",  // line 0 is never looked at
        "ВерсияФормата=1.02",
        "Кодировка=Windows",
        " Отправитель=не с начала строки",
        "Отправитель=Бухгалтерия предприятия, редакция 3.0",
        "ДатаСоздания=05.02.2026",
        "ВремяСоздания=10:15:42",
        "ПлательщикРасчСчет=40702810111111111111",
        "РасчСчет=40702810900000012345",
        "СекцияДокумент=Платежное поручение",
        "Кодировка=windows-1251",
        "Документ=за строкой 10",
    });
    EXPECT_EQ(Scan(lines), (Delivered{
                               {"Function", "ВерсияФормата=1.02"},
                               {"FormatVersion", "1.02"},
                               {"Encoding", "Windows"},
                               {"Sender", "Бухгалтерия предприятия, редакция 3.0"},
                               {"CreationDate", "05.02.2026"},
                               {"CreationTime", "10:15:42"},
                               {"Account", "40702810900000012345"},
                               {"Encoding", "windows-1251"},
                           }));
}

TEST(ExchangeHeader, HeaderEndingEarlyReadsTheFirstDocumentsLinesToo) {
    // Only keys at the start of a line count, so the document's own lines
    // within lines 1 to 10 do not disturb the header values.
    const ImportLines lines = LinesOf({
        "1CClientBankExchange",
        "ВерсияФормата=1.02",
        "Документ=Платежное поручение",
        "РасчСчет=40702810900000012345",
        "СекцияДокумент=Платежное поручение",
        "Номер=12",
        "Дата=05.02.2026",
        "КвитанцияДата=11.01.2016",
        "ПлательщикРасчСчет=40702810900000012345",
        "ПолучательРасчСчет=40702810500000054321",
        "Документ=",
        "КонецДокумента",
    });
    EXPECT_EQ(Scan(lines), (Delivered{
                               {"Function", "ВерсияФормата=1.02"},
                               {"FormatVersion", "1.02"},
                               {"Document", "Платежное поручение"},
                               {"Account", "40702810900000012345"},
                               {"Document", ""},
                           }));
}

TEST(ExchangeHeader, ShortFileDeliversTheLinesItHas) {
    std::string error;
    const ImportLines tenLines = LinesOf({"1CClientBankExchange", "ВерсияФормата=1.02", "Кодировка=Windows", "", "",
                                          "", "", "", "", "Документ=Платежное поручение"});
    EXPECT_EQ(Scan(tenLines, &error), (Delivered{
                                          {"Function", "ВерсияФормата=1.02"},
                                          {"FormatVersion", "1.02"},
                                          {"Encoding", "Windows"},
                                          {"Document", "Платежное поручение"},
                                      }));
    EXPECT_EQ(error, "<no error>");

    EXPECT_EQ(Scan(LinesOf({"1CClientBankExchange"}), &error), Delivered{});
    EXPECT_EQ(error, "<no error>");
    EXPECT_EQ(Scan(ImportLines(), &error), Delivered{});
    EXPECT_EQ(error, "<no error>");
}

TEST(ExchangeHeader, DosCodePageFileGivesOnlyTheFunctionLine) {
    std::vector<std::string> utf8 = {"1CClientBankExchange", "ВерсияФормата=1.02", "Кодировка=DOS",
                                     "Отправитель=Бухгалтерия", "ДатаСоздания=05.02.2026", "ВремяСоздания=10:15:42",
                                     "РасчСчет=40702810900000012345", "Документ=Платежное поручение"};
    std::string dos;
    for (const auto& line : utf8) dos += ToDosCodePage(Win1251(line)) + "\r\n";
    for (int i = 0; i < 4; ++i) dos += "\r\n";
    Delivered got;
    ScanHeader(ImportLines::FromBytes(dos), [&](HeaderField field, std::string_view value) {
        got.emplace_back(NameOf(field), std::string(value));
    });
    EXPECT_EQ(got, (Delivered{{"Function", ToDosCodePage(Win1251("ВерсияФормата=1.02"))}}));
}

}  // namespace
