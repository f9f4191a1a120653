#include "core/bankexport/BankRecord.h"

#include "core/base/Cp1251.h"
#include "core/base/Trim.h"
#include "core/exchange/ByteScan.h"
#include "core/exchange/OrderFields.h"

#include <array>
#include <cstring>

namespace {

static_assert(kRecordFieldsFromOrder <= kBankRecordFields, "the field table fills more fields than the record has");

// The fields after those the table fills, "0" each: "0;0;0;0;0;0;0;0;".
const std::string& ReservedFields() {
    static const std::string fields = [] {
        std::string text;
        for (int field = kRecordFieldsFromOrder; field < kBankRecordFields; ++field) text += "0;";
        return text;
    }();
    return fields;
}

// Where field i + 1 of the record comes from: a member of the order, or a fixed text.
struct RecordSlot {
    std::string TPaymentOrder::*member = nullptr;
    std::string value;  // 1251, when member is null
};

using RecordSlots = std::array<RecordSlot, kRecordFieldsFromOrder>;

const RecordSlots& Slots() {
    static const RecordSlots slots = [] {
        RecordSlots out;
        for (const OrderField& field : kOrderFields)
            for (const int position : field.recordPositions) {
                if (position == 0) continue;
                RecordSlot& slot = out[static_cast<std::size_t>(position - 1)];
                if (field.recordValue)
                    slot.value = Win1251(field.recordValue);
                else
                    slot.member = field.member;
            }
        return out;
    }();
    return slots;
}

}  // namespace

void AppendBankRecord(std::string& out, const TPaymentOrder& order) {
    const RecordSlots& slots = Slots();
    constexpr std::size_t kFields = kRecordFieldsFromOrder;
    std::string_view trimmed[kFields];
    std::size_t length = 0;
    for (std::size_t i = 0; i < kFields; ++i) {
        const RecordSlot& slot = slots[i];
        trimmed[i] = TrimmedControls(slot.member ? std::string_view(order.*slot.member) : std::string_view(slot.value));
        length += trimmed[i].size();
    }
    // The values first, then every ";" among them made a ",", then the separators.
    const std::size_t at = out.size();
    out.resize(at + length + kFields);
    char* const record = out.data() + at;
    std::size_t separators[kFields];
    char* p = record;
    for (std::size_t i = 0; i < kFields; ++i) {
        // An empty view may have no data at all, and memcpy must never be given a null pointer.
        if (!trimmed[i].empty()) std::memcpy(p, trimmed[i].data(), trimmed[i].size());
        p += trimmed[i].size();
        separators[i] = static_cast<std::size_t>(p - record);
        *p++ = ',';
    }
    const std::size_t n = length + kFields;
    for (std::size_t i = bytescan::FindByte(record, n, ';'); i < n;
         i = i + 1 + bytescan::FindByte(record + i + 1, n - i - 1, ';'))
        record[i] = ',';
    for (const std::size_t separator : separators) record[separator] = ';';
    out += ReservedFields();
}

std::string BuildBankRecord(const TPaymentOrder& order) {
    std::string record;
    record.reserve(512);
    AppendBankRecord(record, order);
    return record;
}
