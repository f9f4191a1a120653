#include "support/ExchangeFileBuilder.h"

#include "support/ExchangeKeys.h"

#include <utility>

std::string_view LineEndText(LineEnd lineEnd) {
    switch (lineEnd) {
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::CrLf: break;
    }
    return "\r\n";
}

ExchangeFileBuilder::ExchangeFileBuilder(LineEnd lineEnd) : lineEnd_(LineEndText(lineEnd)) {}

ExchangeFileBuilder& ExchangeFileBuilder::Line(std::string_view text) {
    text_.append(text).append(lineEnd_);
    return *this;
}

ExchangeFileBuilder& ExchangeFileBuilder::Field(std::string_view key, std::string_view value) {
    text_.append(key).append(1, '=').append(value).append(lineEnd_);
    return *this;
}

ExchangeFileBuilder& ExchangeFileBuilder::Header(const ExchangeHeaderValues& header) {
    const ExchangeKeys& k = Keys();
    return Line(header.function)
        .Field(k.formatVersion, header.formatVersion)
        .Field(k.encoding, header.encoding)
        .Field(k.sender, header.sender)
        .Field(k.recipient, header.recipient)
        .Field(k.creationDate, header.creationDate)
        .Field(k.creationTime, header.creationTime)
        .Field(k.periodStart, header.periodStart)
        .Field(k.periodEnd, header.periodEnd)
        .Field(k.account, header.account)
        .Field(k.document, header.document);
}

ExchangeFileBuilder& ExchangeFileBuilder::AccountSection(const ExchangeHeaderValues& header) {
    const ExchangeKeys& k = Keys();
    return Line(k.accountSection)
        .Field(k.periodStart, header.periodStart)
        .Field(k.periodEnd, header.periodEnd)
        .Field(k.account, header.account)
        .Line(k.accountSectionEnd);
}

ExchangeFileBuilder& ExchangeFileBuilder::Order(const PaymentOrderValues& order) {
    const ExchangeKeys& k = Keys();
    DocumentStart(order.kind)
        .Field(k.number, order.number)
        .Field(k.date, order.date)
        .Field(k.amount, order.amount)
        .Field(k.payerAccount, order.payerAccount)
        .Field(k.payer1, order.payer)
        .Field(k.payerInn, order.payerInn)
        .Field(k.payerKpp, order.payerKpp)
        .Field(k.payerSettlementAccount, order.payerAccount)
        .Field(k.payerBank1, order.payerBank)
        .Field(k.payerBic, order.payerBic)
        .Field(k.payerCorrAccount, order.payerCorrAccount)
        .Field(k.payeeAccount, order.payeeAccount)
        .Field(k.payee1, order.payee)
        .Field(k.payeeInn, order.payeeInn)
        .Field(k.payeeKpp, order.payeeKpp)
        .Field(k.payeeSettlementAccount, order.payeeAccount)
        .Field(k.payeeBank1, order.payeeBank)
        .Field(k.payeeBic, order.payeeBic)
        .Field(k.payeeCorrAccount, order.payeeCorrAccount)
        .Field(k.paymentKind, order.paymentKind)
        .Field(k.priority, order.priority)
        .Field(k.purpose, order.purpose ? *order.purpose : Win1251("Оплата по счету ") + order.number);
    const std::pair<const std::string&, const std::optional<std::string>&> given[] = {
        {k.payerStatus, order.payerStatus}, {k.kbk, order.kbk},           {k.okato, order.oktmo},
        {k.creditedOn, order.creditedOn},   {k.debitedOn, order.debitedOn},
    };
    for (const auto& [key, value] : given)
        if (value) Field(key, *value);
    for (const std::string& line : order.extraLines) Line(line);
    if (order.endLine) DocumentEnd();
    return *this;
}

ExchangeFileBuilder& ExchangeFileBuilder::DocumentStart(std::string_view kind) {
    return Field(Keys().documentSection, kind);
}

ExchangeFileBuilder& ExchangeFileBuilder::DocumentEnd() { return Line(Keys().documentEnd); }

ExchangeFileBuilder& ExchangeFileBuilder::FileEnd() { return Line(Keys().fileEnd); }

std::string ExchangeFileBuilder::Take(bool endLast) {
    if (!endLast && text_.size() >= lineEnd_.size()) text_.resize(text_.size() - lineEnd_.size());
    std::string bytes = std::move(text_);
    text_.clear();
    return bytes;
}

PaymentOrderValues NumberedOrder(const char* number, const char* amount) {
    PaymentOrderValues order;
    order.number = number;
    order.amount = amount;
    return order;
}

PaymentOrderValues SingleTaxPayment() {
    PaymentOrderValues order;
    order.payee = Win1251("Казначейство России (ФНС России)");
    order.payeeInn = "7727406020";
    order.payeeKpp = "770801001";
    order.payeeBic = kTreasuryBic;
    order.payeeCorrAccount = kSingleTreasuryAccount;
    order.payeeAccount = kTreasuryAccount;
    order.payeeBank = Win1251("ОКЦ № 2 ГУ Банка России по ЦФО//УФК по г. Москве");
    order.purpose = Win1251("Единый налоговый платеж");
    order.payerStatus = "01";
    order.kbk = "18201061201010000510";
    order.oktmo = "0";
    return order;
}

std::string FieldLine(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    line.append(value);
    return line;
}

std::string ExchangeFileOf(const std::vector<PaymentOrderValues>& orders, LineEnd lineEnd) {
    ExchangeFileBuilder file(lineEnd);
    file.Header();
    for (const PaymentOrderValues& order : orders) file.Order(order);
    return file.FileEnd().Take();
}
