#include "support/ExchangeKeys.h"

#include "core/base/Cp1251.h"

namespace {

ExchangeKeys ConvertedKeys() {
    ExchangeKeys k;
    k.formatVersion = Win1251("ВерсияФормата");
    k.encoding = Win1251("Кодировка");
    k.sender = Win1251("Отправитель");
    k.recipient = Win1251("Получатель");
    k.creationDate = Win1251("ДатаСоздания");
    k.creationTime = Win1251("ВремяСоздания");
    k.periodStart = Win1251("ДатаНачала");
    k.periodEnd = Win1251("ДатаКонца");
    k.account = Win1251("РасчСчет");
    k.document = Win1251("Документ");

    k.accountSection = Win1251("СекцияРасчСчет");
    k.accountSectionEnd = Win1251("КонецРасчСчет");
    k.documentSection = Win1251("СекцияДокумент");
    k.documentEnd = Win1251("КонецДокумента");
    k.fileEnd = Win1251("КонецФайла");

    k.number = Win1251("Номер");
    k.date = Win1251("Дата");
    k.amount = Win1251("Сумма");

    k.payerAccount = Win1251("ПлательщикСчет");
    k.payerWithInn = Win1251("Плательщик");
    k.payerInn = Win1251("ПлательщикИНН");
    k.payer1 = Win1251("Плательщик1");
    k.payerSettlementAccount = Win1251("ПлательщикРасчСчет");
    k.payerBank1 = Win1251("ПлательщикБанк1");
    k.payerBank2 = Win1251("ПлательщикБанк2");
    k.payerBic = Win1251("ПлательщикБИК");
    k.payerCorrAccount = Win1251("ПлательщикКорсчет");
    k.payerKpp = Win1251("ПлательщикКПП");

    k.payeeAccount = Win1251("ПолучательСчет");
    k.payeeWithInn = Win1251("Получатель");
    k.payeeInn = Win1251("ПолучательИНН");
    k.payee1 = Win1251("Получатель1");
    k.payeeSettlementAccount = Win1251("ПолучательРасчСчет");
    k.payeeBank1 = Win1251("ПолучательБанк1");
    k.payeeBank2 = Win1251("ПолучательБанк2");
    k.payeeBic = Win1251("ПолучательБИК");
    k.payeeCorrAccount = Win1251("ПолучательКорсчет");
    k.payeeKpp = Win1251("ПолучательКПП");

    k.paymentKind = Win1251("ВидПлатежа");
    k.operationKind = Win1251("ВидОплаты");
    k.code = Win1251("Код");
    k.payerStatus = Win1251("СтатусСоставителя");
    k.kbk = Win1251("ПоказательКБК");
    k.okato = Win1251("ОКАТО");
    k.taxBasis = Win1251("ПоказательОснования");
    k.taxPeriod = Win1251("ПоказательПериода");
    k.taxNumber = Win1251("ПоказательНомера");
    k.taxDate = Win1251("ПоказательДаты");
    k.taxType = Win1251("ПоказательТипа");
    k.priority = Win1251("Очередность");
    k.purpose = Win1251("НазначениеПлатежа");
    k.purpose1 = Win1251("НазначениеПлатежа1");
    k.purpose2 = Win1251("НазначениеПлатежа2");
    k.purpose3 = Win1251("НазначениеПлатежа3");
    k.receiptDate = Win1251("КвитанцияДата");

    k.creditedOn = Win1251("ДатаПоступило");
    k.debitedOn = Win1251("ДатаСписано");
    return k;
}

}  // namespace

const ExchangeKeys& Keys() {
    static const ExchangeKeys keys = ConvertedKeys();
    return keys;
}
