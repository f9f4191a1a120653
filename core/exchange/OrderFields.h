#pragma once
// Every requisite of a payment order in one table: the exchange-file key it is
// read from and how its value is kept, where the bank record writes it, which
// row of the details grid shows it under which caption, and what it tells of
// the document as a whole. The reader (ParseOrder), the load's scan (each
// document's slots and the signs it notes), the bank record (BuildBankRecord)
// and the details grid are all made from this table, and so are their sizes:
// a new requisite is one more row here, and the checks at the end of this
// file keep the record and the grid whole.
#include "core/exchange/PaymentOrder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How the value after a key is kept.
enum class ValueCut {
    AsIs,         // the rest of the line, untrimmed
    Substituted,  // the same with № → N, Ё → Е, ё → е (ConvertChars)
    Date,         // dd.mm.yyyy kept as ddmmyyyy (StoreDate); the grid shows it dd.mm.yyyy again
};

// What a row's value says of a payment to the budget (a tax, a fee, a customs
// payment). The load's scan notes it for each document, judged on the
// document's last line of the row's key (as the order reads it), trimmed.
enum class BudgetSign : std::uint8_t {
    None,
    Given,                  // any value at all: a requisite only a budget payment has
    TreasuryAccount,        // a treasury account (03…)
    SingleTreasuryAccount,  // the single treasury account (40102…)
};

struct OrderField {
    const char* caption;                 // UTF-8 name of the requisite: its grid row's caption, the start of a check's message; "" for none
    std::string TPaymentOrder::*member;  // where the order keeps it; nullptr for a field of the bank alone
    const char* key;                     // UTF-8 exchange-file key with its "=", or nullptr: never read from the file
    ValueCut cut;
    const char* parsedValue;             // the value every parsed order holds instead of a key's, or nullptr
    std::array<int, 3> recordPositions;  // 1-based fields of the bank record (0: unused slot)
    const char* recordValue;             // written there instead of the member's value, or nullptr
    int gridRow;                         // row of the details grid (from 1), 0 when not shown
    const char* gridValue;               // shown instead of the member's value, or nullptr
    BudgetSign budgetSign = BudgetSign::None;
};

inline constexpr const char* kBankServiceField = "... служебное поле банка ...";

// clang-format off
inline constexpr OrderField kOrderFields[] = {
//   caption                      member                              key                    cut                     parsed  record       record  grid  grid value          budget sign
    {"Сумма документа",           &TPaymentOrder::Amount,           "Сумма=",              ValueCut::AsIs,        nullptr, {1},         nullptr, 1,  nullptr},
    {"Номер документа",           &TPaymentOrder::Number,           "Номер=",              ValueCut::AsIs,        nullptr, {2},         nullptr, 2,  nullptr},
    {"Дата документа",            &TPaymentOrder::DocDate,          "Дата=",               ValueCut::Date,        nullptr, {3, 8, 24},  nullptr, 3,  nullptr},
    {"Сумма документа в валюте",  &TPaymentOrder::CurrencyAmount,   nullptr,               ValueCut::AsIs,        "0",     {4},         nullptr, 4,  nullptr},
    {"Тип платежного документа",  &TPaymentOrder::DocKind,          "СекцияДокумент=",     ValueCut::AsIs,        nullptr, {5},         nullptr, 5,  nullptr},
    {"Тип платежа",               &TPaymentOrder::PaymentType,      nullptr,               ValueCut::AsIs,        nullptr, {6},         "",      6,  kBankServiceField},
    {"Очередность",               &TPaymentOrder::Priority,         "Очередность=",        ValueCut::AsIs,        nullptr, {7},         nullptr, 7,  nullptr},
    {"Назначение платежа",        &TPaymentOrder::Purpose,          "НазначениеПлатежа=",  ValueCut::Substituted, nullptr, {9},         nullptr, 8,  nullptr},
    {"Состояние документа",       nullptr,                          nullptr,               ValueCut::AsIs,        nullptr, {10},        "",      9,  kBankServiceField},
    {"Вид платежа",               &TPaymentOrder::PaymentKind,      "ВидПлатежа=",         ValueCut::AsIs,        nullptr, {11},        "э",     10, nullptr},
    {"Наименование плательщика",  &TPaymentOrder::PayerName,        "Плательщик1=",        ValueCut::Substituted, nullptr, {14},        nullptr, 12, nullptr},
    {"ИНН плательщика",           &TPaymentOrder::PayerInn,         "ПлательщикИНН=",      ValueCut::AsIs,        nullptr, {12},        nullptr, 13, nullptr},
    {"КПП плательщика",           &TPaymentOrder::PayerKpp,         "ПлательщикКПП=",      ValueCut::AsIs,        nullptr, {25},        nullptr, 14, nullptr},
    {"Банк плательщика",          &TPaymentOrder::PayerBank,        "ПлательщикБанк1=",    ValueCut::Substituted, nullptr, {17},        nullptr, 15, nullptr},
    {"Р/с плательщика",           &TPaymentOrder::PayerAccount,     "ПлательщикРасчСчет=", ValueCut::AsIs,        nullptr, {13},        nullptr, 16, nullptr},
    {"БИК банка плательщика",     &TPaymentOrder::PayerBic,         "ПлательщикБИК=",      ValueCut::AsIs,        nullptr, {15},        nullptr, 17, nullptr},
    {"К/с банка плательщика",     &TPaymentOrder::PayerCorrAccount, "ПлательщикКорсчет=",  ValueCut::AsIs,        nullptr, {16},        nullptr, 18, nullptr},
    {"Наименование получателя",   &TPaymentOrder::PayeeName,        "Получатель1=",        ValueCut::Substituted, nullptr, {20},        nullptr, 20, nullptr},
    {"ИНН получателя",            &TPaymentOrder::PayeeInn,         "ПолучательИНН=",      ValueCut::AsIs,        nullptr, {18},        nullptr, 21, nullptr},
    {"КПП получателя",            &TPaymentOrder::PayeeKpp,         "ПолучательКПП=",      ValueCut::AsIs,        nullptr, {26},        nullptr, 22, nullptr},
    {"Банк получателя",           &TPaymentOrder::PayeeBank,        "ПолучательБанк1=",    ValueCut::Substituted, nullptr, {23},        nullptr, 23, nullptr},
    {"Р/с получателя",            &TPaymentOrder::PayeeAccount,     "ПолучательРасчСчет=", ValueCut::AsIs,        nullptr, {19},        nullptr, 24, nullptr,           BudgetSign::TreasuryAccount},
    {"БИК банка получателя",      &TPaymentOrder::PayeeBic,         "ПолучательБИК=",      ValueCut::AsIs,        nullptr, {21},        nullptr, 25, nullptr},
    {"К/с банка получателя",      &TPaymentOrder::PayeeCorrAccount, "ПолучательКорсчет=",  ValueCut::AsIs,        nullptr, {22},        nullptr, 26, nullptr,           BudgetSign::SingleTreasuryAccount},
    {"",                          &TPaymentOrder::PayerStatus,      "СтатусСоставителя=",  ValueCut::AsIs,        nullptr, {},          nullptr, 0,  nullptr,           BudgetSign::Given},
};
// clang-format on

inline constexpr std::size_t kOrderFieldCount = std::size(kOrderFields);

// The row of kOrderFields that keeps member (kOrderFieldCount when none does).
constexpr std::size_t RowOf(std::string TPaymentOrder::*member) {
    for (std::size_t row = 0; row < kOrderFieldCount; ++row)
        if (kOrderFields[row].member == member) return row;
    return kOrderFieldCount;
}

namespace order_fields_count {

constexpr int HighestRecordPosition() {
    int highest = 0;
    for (const OrderField& field : kOrderFields)
        for (const int position : field.recordPositions) highest = position > highest ? position : highest;
    return highest;
}

constexpr int HighestGridRow() {
    int highest = 0;
    for (const OrderField& field : kOrderFields) highest = field.gridRow > highest ? field.gridRow : highest;
    return highest;
}

}  // namespace order_fields_count

// The bank record's fields that the table fills, from the first on; the
// record's fields after them are the bank's own (BankRecord.h).
inline constexpr int kRecordFieldsFromOrder = order_fields_count::HighestRecordPosition();
// The details grid's rows below its header; rows that no field takes stay empty, as separators.
inline constexpr int kGridRows = order_fields_count::HighestGridRow();

// The table's keys in 1251, each numbered by its row, for a KeyTable.
std::vector<std::pair<std::string, int>> OrderFieldKeys();

// Whether a row's value (trimmed, as the bank record writes it) gives its budget sign.
bool GivesBudgetSign(BudgetSign sign, std::string_view trimmed);

namespace order_fields_check {

// Each of the record's fields up to the last the table fills is written by exactly one row.
constexpr bool RecordIsWhole() {
    int uses[kRecordFieldsFromOrder + 1] = {};
    for (const OrderField& field : kOrderFields)
        for (int position : field.recordPositions) {
            if (position < 0) return false;
            if (position > 0) ++uses[position];
        }
    for (int position = 1; position <= kRecordFieldsFromOrder; ++position)
        if (uses[position] != 1) return false;
    return true;
}

// No two rows share a grid row, and every row shown has a caption and something to show.
constexpr bool GridRowsAreDistinct() {
    bool taken[kGridRows + 1] = {};
    for (const OrderField& field : kOrderFields) {
        if (field.gridRow < 0) return false;
        if (field.gridRow == 0) continue;
        if (taken[field.gridRow] || (!field.member && !field.gridValue) || field.caption[0] == '\0') return false;
        taken[field.gridRow] = true;
    }
    return true;
}

// A field is written from its member unless the row names its own value.
constexpr bool RecordValuesHaveASource() {
    for (const OrderField& field : kOrderFields)
        if (field.recordPositions[0] != 0 && !field.member && !field.recordValue) return false;
    return true;
}

// What is read from the file or set on parsing is kept in a member, and only a value read can be a sign.
constexpr bool ReadValuesHaveAMember() {
    for (const OrderField& field : kOrderFields) {
        if ((field.key || field.parsedValue) && !field.member) return false;
        if (field.budgetSign != BudgetSign::None && !field.key) return false;
    }
    return true;
}

static_assert(RecordIsWhole(), "every field of the record up to the last the table fills needs exactly one row");
static_assert(GridRowsAreDistinct(), "grid rows of kOrderFields must be distinct, captioned and have a value");
static_assert(RecordValuesHaveASource(), "a row without a member must name its record value");
static_assert(ReadValuesHaveAMember(), "a row with a key or a parsed value needs a member; a sign needs a key");

}  // namespace order_fields_check
