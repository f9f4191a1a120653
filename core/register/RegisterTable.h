#pragma once
// The register's table: a row for each document and the columns the page
// shows of it, in one table (kRegisterColumns), with what each cell says and
// how wide each column is made. Plain data in 1251; the window measures the
// texts in its fonts and lays the table out on pages.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

// A remark on a row, in words. The rows keep a list of them, so that any
// other verdict on a document is one more kind here.
struct RowNote {
    enum class Kind {
        Error,    // a check's error: "ошибка: …"
        Warning,  // a check's warning: "предупреждение: …"
        Remark,   // worth knowing, no fault: the document is not a payment order
        SentBefore,  // an earlier run wrote it for the bank: "Уже экспортирован в файл для банка 19.12.2026 в 10:15"
    };
    Kind kind;
    std::string text;
};

// One document, with its values as the bank file will hold them (trimmed).
struct RegisterRow {
    int document = 0;  // its index in the file
    std::string number;
    std::string date;  // dd.mm.yyyy
    std::string payee, payeeInn, payeeAccount, payeeBank, payeeBic;
    std::string amount;   // "15 400,00"; the value as written when it is no amount
    std::string purpose;  // whole; the page cuts it where it has to
    std::vector<RowNote> notes;  // empty: nothing found
};

// How a column's width is found, from the width its texts want on one line.
enum class ColumnWidth : std::uint8_t {
    Widest,  // as its widest value, up to its limit
    Shared,  // its minimum, and a share (by its weight) of what the Widest ones leave, up to what nine rows in ten want
};

// Lines a number, a date or an account may take (two for a value that is none).
inline constexpr int kValueLines = 2;
// Lines a caption may take on the header row.
inline constexpr int kCaptionLines = 3;
// A note takes as many lines as it needs.
inline constexpr int kAllLines = 1000;

struct RegisterColumn {
    const char* caption;               // UTF-8, on the header row
    std::string RegisterRow::*member;  // the value it shows; nullptr: the row's notes, one below the other
    ColumnWidth width;
    double limitOrWeight;              // Widest: its widest, in mm; Shared: its weight
    double minimumMm;
    int lines;                         // lines its value may take before it ends in "…"
    bool alignRight;                   // an amount
    std::string RegisterRow::*below;   // a number shown under the value after its label, or nullptr
    const char* belowLabel;            // UTF-8, "БИК "
};

// clang-format off
inline constexpr RegisterColumn kRegisterColumns[] = {
//   caption                  member                        width                 mm/weight  min mm  lines       right  below                     label
    {"№",                     &RegisterRow::number,       ColumnWidth::Widest,  18,        7,      kValueLines, false, nullptr,                  nullptr},
    {"Дата",                  &RegisterRow::date,         ColumnWidth::Widest,  20,        12,     kValueLines, false, nullptr,                  nullptr},
    {"Получатель",            &RegisterRow::payee,        ColumnWidth::Shared,  22,        26,     4,           false, nullptr,                  nullptr},
    {"ИНН получателя",        &RegisterRow::payeeInn,     ColumnWidth::Widest,  26,        14,     kValueLines, false, nullptr,                  nullptr},
    {"Счет получателя",       &RegisterRow::payeeAccount, ColumnWidth::Widest,  40,        16,     kValueLines, false, nullptr,                  nullptr},
    {"Банк получателя, БИК",  &RegisterRow::payeeBank,    ColumnWidth::Shared,  20,        26,     4,           false, &RegisterRow::payeeBic,   "БИК "},
    {"Сумма, руб.",           &RegisterRow::amount,       ColumnWidth::Widest,  38,        14,     kValueLines, true,  nullptr,                  nullptr},
    {"Назначение платежа",    &RegisterRow::purpose,      ColumnWidth::Shared,  33,        36,     5,           false, nullptr,                  nullptr},
    {"Результат проверки",    nullptr,                    ColumnWidth::Shared,  25,        28,     0,           false, nullptr,                  nullptr},
};
// clang-format on
inline constexpr std::size_t kRegisterColumnCount = std::size(kRegisterColumns);

// The column of the row's notes: each in the type of its kind, as many lines
// as it takes; what finds no room on the page ends the last one shown in "…".
constexpr bool IsNotesColumn(const RegisterColumn& column) { return column.member == nullptr; }

// The type a paragraph of a cell is set in.
enum class CellType : std::uint8_t { Regular, Bold, Italic };

// One paragraph of a cell: its text (1251), its type, the lines it may take.
struct CellParagraph {
    std::string text;
    CellType type;
    int lines;
};

// What the cell of column says of row, one paragraph below the other: its
// value, and the number under it where the column shows one; the notes each
// in the type of its kind (an error or a document sent before in bold, a
// remark in italics), "—" for none.
std::vector<CellParagraph> CellParagraphs(const RegisterColumn& column, const RegisterRow& row);

// What a column wants of its rows' widths, each a cell's text on one line (in
// any unit): a Widest column its widest; a Shared one what nine rows in ten
// need, so that a few long texts (the verdicts of the one document in fifty
// with a fault) do not take the room of the rest. 0 without rows.
double WantedRowWidth(const RegisterColumn& column, std::vector<double> rowWidths);

// The widths of the columns across a table area wide, lengths in any unit of
// which unitsPerMm make a millimetre. wanted[c] is what column c wants on one
// line (its widest value, or for a Shared one what nine rows in ten want,
// padding included). A Widest column is as wide as it wants up to its limit;
// a Shared one gets its minimum and then a share of what is left by its
// weight, no wider than it wants while another could use the room, and what
// none of them can use is shared out again by the same weights.
struct ColumnWidths {
    std::vector<double> widths;  // one for each column of kRegisterColumns
    // The Shared columns got their minimums. When they cannot, every width is
    // squeezed in proportion, so that the table stays within the area.
    bool fits = false;
};
ColumnWidths PlanColumnWidths(const std::vector<double>& wanted, double area, double unitsPerMm);
