#pragma once
// Every requisite of a payment order in one table: the exchange-file key it is
// read from and how its value is kept, where the bank record writes it, and
// which row of the details grid shows it under which caption. The reader
// (ParseOrder), the bank record (BuildBankRecord) and the details grid are all
// made from this table, so a new requisite is one more row here, and the
// checks at the end of this file keep the record and the grid whole.
#include "core/exchange/PaymentOrder.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// How the value after a key is kept.
enum class ValueCut {
    AsIs,         // the rest of the line, untrimmed
    Substituted,  // the same with № → N, Ё → Е, ё → е (ConvertChars)
    Date,         // dd.mm.yyyy kept as ddmmyyyy (StoredDate); the grid shows it dd.mm.yyyy again
};

struct OrderField {
    const char* caption;                 // UTF-8 caption of its grid row; "" when not shown
    std::string TPaymentOrder::*member;  // where the order keeps it; nullptr for a field of the bank alone
    const char* key;                     // UTF-8 exchange-file key with its "=", or nullptr: never read from the file
    ValueCut cut;
    const char* parsedValue;             // the value every parsed order holds instead of a key's, or nullptr
    std::array<int, 3> recordPositions;  // 1-based fields of the bank record (0: unused slot)
    const char* recordValue;             // written there instead of the member's value, or nullptr
    int gridRow;                         // row of the details grid (1-26), 0 when not shown
    const char* gridValue;               // shown instead of the member's value, or nullptr
};

inline constexpr const char* kBankServiceField = "... служебное поле банка ...";

// The bank record has this many fields taken from the table; fields 27 to 34 are always "0".
inline constexpr int kRecordFieldsFromOrder = 26;
// The details grid has this many rows below its header; rows that no field takes stay empty.
inline constexpr int kGridRows = 26;

// clang-format off
inline constexpr OrderField kOrderFields[] = {
//   caption                      member                              key                    cut                     parsed  record       record  grid  grid value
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
    {"Р/с получателя",            &TPaymentOrder::PayeeAccount,     "ПолучательРасчСчет=", ValueCut::AsIs,        nullptr, {19},        nullptr, 24, nullptr},
    {"БИК банка получателя",      &TPaymentOrder::PayeeBic,         "ПолучательБИК=",      ValueCut::AsIs,        nullptr, {21},        nullptr, 25, nullptr},
    {"К/с банка получателя",      &TPaymentOrder::PayeeCorrAccount, "ПолучательКорсчет=",  ValueCut::AsIs,        nullptr, {22},        nullptr, 26, nullptr},
};
// clang-format on

// The table's keys in 1251, each numbered by its row, for a KeyTable.
std::vector<std::pair<std::string, int>> OrderFieldKeys();

// The field the payee list shows: the order's payee name, as its key's line holds it.
inline constexpr const OrderField& kPayeeField = kOrderFields[17];

namespace order_fields_check {

// Each of the record's first 26 fields is written by exactly one table row.
constexpr bool RecordIsWhole() {
    int uses[kRecordFieldsFromOrder + 1] = {};
    for (const OrderField& field : kOrderFields)
        for (int position : field.recordPositions) {
            if (position < 0 || position > kRecordFieldsFromOrder) return false;
            if (position > 0) ++uses[position];
        }
    for (int position = 1; position <= kRecordFieldsFromOrder; ++position)
        if (uses[position] != 1) return false;
    return true;
}

// No two rows share a grid row, and every row has something to show.
constexpr bool GridRowsAreDistinct() {
    bool taken[kGridRows + 1] = {};
    for (const OrderField& field : kOrderFields) {
        if (field.gridRow < 0 || field.gridRow > kGridRows) return false;
        if (field.gridRow == 0) continue;
        if (taken[field.gridRow] || (!field.member && !field.gridValue)) return false;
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

// What is read from the file or set on parsing is kept in a member.
constexpr bool ReadValuesHaveAMember() {
    for (const OrderField& field : kOrderFields)
        if ((field.key || field.parsedValue) && !field.member) return false;
    return true;
}

static_assert(RecordIsWhole(), "every one of the record's 26 fields needs exactly one row of kOrderFields");
static_assert(GridRowsAreDistinct(), "grid rows of kOrderFields must be distinct and within the grid");
static_assert(RecordValuesHaveASource(), "a row without a member must name its record value");
static_assert(ReadValuesHaveAMember(), "a row with a key or a parsed value needs a member");
static_assert(kPayeeField.member == &TPaymentOrder::PayeeName, "kPayeeField must be the payee's row");

}  // namespace order_fields_check
