#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets: the exchange file's (corpus/)
with its dictionary of keys (exchange.dict), and those of the text decoders,
the INI file, the field values and the journal of the orders sent
(corpus-text/, corpus-ini/, corpus-fields/, corpus-journal/). Each input is
small and aimed at one edge; the fuzzer grows its own corpus elsewhere
(tools/fuzz.sh)."""
import pathlib
import random

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"


def w(text):
    return text.encode("cp1251")


HEADER = ["1CClientBankExchange", "ВерсияФормата=1.02", "Кодировка=Windows",
          "Отправитель=Бухгалтерия предприятия", "Получатель=", "ДатаСоздания=05.02.2026",
          "ВремяСоздания=10:15:42", "ДатаНачала=05.02.2026", "ДатаКонца=05.02.2026",
          "РасчСчет=40702810900000012345", "Документ=Платежное поручение"]

DOCUMENT = ["СекцияДокумент=Платежное поручение", "Номер=118", "Дата=05.02.2026", "Сумма=15400.00",
            "ПлательщикИНН=7705123456", "Плательщик1=ООО \"Ромашка\"", "ПлательщикРасчСчет=40702810900000012345",
            "ПлательщикБанк1=АКБ \"ТАЛВА\" (АО)", "ПлательщикБИК=044599901", "ПлательщикКорсчет=30101810900000000901",
            "ПолучательИНН=7728654321", "Получатель1=ООО «Ёлка» №5", "ПолучательРасчСчет=40702810100000067890",
            "ПолучательБанк1=ПАО «Северный кредит»", "ПолучательБИК=044599902", "ПолучательКорсчет=",
            "ВидПлатежа=почтой", "ПлательщикКПП=770501001", "ПолучательКПП=772801001", "Очередность=5",
            "КвитанцияДата=11.01.2016", "НазначениеПлатежа=ЛС 1234567; ул. Лесная {53=33798.03}", "КонецДокумента"]


def lines(items, eol="\r\n", end_last=True):
    return w(eol.join(items) + (eol if end_last else ""))


def dos(data):
    out = bytearray(data)
    for i, b in enumerate(out):
        if 0xC0 <= b <= 0xEF:
            out[i] = b - 0x40
        elif b >= 0xF0:
            out[i] = b - 0x10
    return bytes(out)


def main():
    rng = random.Random(20261220)
    valid = lines(HEADER + DOCUMENT + DOCUMENT[:5] + DOCUMENT[10:] + ["КонецФайла"])
    inputs = {
        "empty": b"",
        "binary-garbage": bytes(rng.randrange(256) for _ in range(4096)),
        "valid-two-documents": valid,
        "no-line-ends": w("".join(HEADER + DOCUMENT)),
        "nul-inside-document": valid[: len(valid) // 2] + b"\0" + valid[len(valid) // 2:],
        "dos-code-page": dos(valid),
        "utf-8": ("\r\n".join(HEADER + DOCUMENT) + "\r\n").encode("utf-8"),
        "ten-lines": lines(HEADER[:10]),
        "eleven-lines-no-end": lines(HEADER, end_last=False),
        "end-before-section": lines(HEADER[:3] + ["КонецДокумента"] + HEADER[3:] + DOCUMENT),
        "section-without-end": lines(HEADER + DOCUMENT[:-1] + DOCUMENT[:-1]),
        "sections-only": lines(HEADER + ["СекцияДокумент="] * 50),
        "ends-only": lines(["КонецДокумента"] * 30),
        "cr-only": lines(HEADER + DOCUMENT, eol="\r"),
        "lf-only-no-final": lines(HEADER + DOCUMENT, eol="\n", end_last=False),
        "mixed-line-ends": b"\r\n".join(valid.split(b"\r\n")[:20]).replace(b"\r\n", b"\n\r", 5) + b"\r\r\n\n",
        "keys-without-values": lines(HEADER + ["СекцияДокумент=", "Дата=", "Дата=1", "Сумма=", "=", "==",
                                               "Получатель1=", "НазначениеПлатежа=;;;", "КонецДокумента"]),
        "semicolons-and-controls": lines(HEADER + ["СекцияДокумент=;", "Сумма=\t;1;\x01", "Получатель1=;;",
                                                   "Номер=\x1f;\x7f", "КонецДокумента"]),
        "leading-spaces": lines(HEADER + [" " + line for line in DOCUMENT]),
        "lone-line-ends": b"\r\n" * 12 + b"\n" * 5 + b"\r" * 5,
        "high-bytes": bytes(range(128, 256)) + b"\r\n" + w("СекцияДокумент=") + bytes(range(1, 128)),
    }
    # Inputs the fuzzer found are kept beside these as "found-*" files.
    CORPUS.mkdir(exist_ok=True)
    for name, data in inputs.items():
        (CORPUS / name).write_bytes(data)

    keys = sorted({line.split("=")[0] + "=" for line in HEADER + DOCUMENT if "=" in line}
                  | {"КонецДокумента", "СекцияДокумент=", "КонецФайла", "СекцияРасчСчет", "КонецРасчСчет"})
    with open(HERE / "exchange.dict", "w", encoding="ascii") as dictionary:
        dictionary.write("# Keys and markers of the exchange file, in Windows-1251.\n")
        for i, key in enumerate(keys):
            escaped = "".join(c if 32 <= ord(c) < 127 and c not in '"\\' else "\\x%02X" % ord(c)
                              for c in key.encode("cp1251").decode("latin-1"))
            dictionary.write('key%d="%s"\n' % (i, escaped))
        dictionary.write('crlf="\\x0D\\x0A"\n')

    write_other_corpora()


def short(data):
    """A string as the field-value and INI targets take one: its length, then its bytes."""
    return bytes([len(data)]) + data


def journal_seeds():
    head = w("Kestrin Export: журнал выгруженных для банка поручений, версия 1\r\n"
             "Выгружено;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n")
    entry = w("20.12.2026 10:15:02;105;19122026;1500.00;40702810900000012345;40702810100000067890;7728654321\r\n")
    old = w("15.11.2025 23:59:59;1;19122026;1.00;A;B;C\r\n")
    # The first bytes choose the day of the run and the orders it adds (JournalFuzzBody.cpp).
    run = bytes([20, 12, 2, 3]) + short(w("105;19122026;1500.00;A;B;7728654321")) + short(b"") + short(b";;;;;")
    return {
        "empty-journal": run,
        "head-only": run + head,
        "one-entry": run + head + entry,
        "old-and-new": run + head + old + entry + entry,
        "cr-only": run + head.replace(b"\r\n", b"\r") + entry.replace(b"\r\n", b"\r"),
        "lf-only": run + head.replace(b"\r\n", b"\n") + entry.replace(b"\r\n", b"\n"),
        "damaged": run + head + entry[:-5] + b"\r\n" + entry.replace(b";105;", b";1\x0005;") + entry[:40],
        "later-version": run + head.replace(b"1\r\n", b"2\r\n", 1) + entry,
        "utf-8": run + head.decode("cp1251").encode("utf-8") + entry,
        "far-future-clock": bytes([1, 1, 250, 1]) + short(b"1;;;;;") + head + entry,
        **journal_seeds_of_version_2(run),
    }


def journal_seeds_of_version_2(run):
    """The program's own form: a run's line, orders with their payees, marks of orders that did not reach the bank."""
    head = w("Kestrin Export: журнал выгруженных для банка поручений, версия 2\r\n"
             "Выгружено;Получатель;Номер;Дата;Сумма;Р/с плательщика;Р/с получателя;ИНН получателя\r\n")
    run_line = w("Экспорт;20.12.2026 10:15:02;C:\\Kestrin\\export\\bank.txt\r\n")
    key = "105;19122026;1500.00;40702810900000012345;40702810100000067890;7728654321"
    entry = w("20.12.2026 10:15:02;ООО \"Альфа\";" + key + "\r\n")
    other = w("20.12.2026 10:15:02;ИП Бета;106;19122026;7.50;A;B;\r\n")
    later = w("21.12.2026 08:00:00;ООО \"Альфа\";" + key + "\r\n")
    mark_one = w("Не дошло до банка;22.12.2026 09:00:00;20.12.2026 10:15:02;" + key + "\r\n")
    mark_run = w("Не дошло до банка;22.12.2026 09:00:00;21.12.2026 08:00:00\r\n")
    return {
        "v2-one-run": run + head + run_line + entry + other,
        "v2-marked-order": run + head + mark_one + run_line + entry + other + later,
        "v2-marked-run": run + head + mark_run + run_line + entry + later,
        "v2-mark-after-orders": run + head + run_line + entry + later + mark_one + mark_run,
        "v2-damaged": run + head + w("Экспорт;20.12.2026 10:15\r\n") + entry.replace(b";105;", b";") +
                      w("Не дошло до банка;22.12.2026 09:00:00;\r\n") + entry,
    }


def write_other_corpora():
    ini = w("[Main]\r\nImportFile=C:\\1C\\1c_to_kl.txt\r\nExportFile=\r\nLogSize=500\r\n")
    seeds = {
        "corpus-text": {
            "ascii": b"plain text 123",
            "cp1251": w("Платежное поручение № 105 «Ёлка»"),
            "utf-8": "Платежное поручение № 105 «Ёлка» ₽".encode("utf-8"),
            "utf-16le": "Платеж ₽ 😀".encode("utf-16-le"),
            "broken-utf-8": b"\xd0\xd0\x9f\xed\xa0\x80\xf4\x90\x80\x80\xc0\xaf",
            "every-byte": bytes(range(256)),
        },
        "corpus-ini": {
            "settings": bytes([0]) + short(b"D:\\bank.txt") + ini,
            "lf-no-final-end": bytes([4]) + short(b"700") + ini.replace(b"\r\n", b"\n")[:-1],
            "other-sections": bytes([2]) + short(b"x") + w("[Other]\r\nA=1\r\n[Main]\r\nLogSize=$1F\r\n[MAIN]\r\n"),
            "quoted-and-spaced": bytes([9]) + short(b" ' spaced ' ") + w("  [ Main ]\r\n  ImportFile = \" a \"\r\n"),
            "bad-value": bytes([8]) + short(b"a\r\nLogSize=1") + ini,
            "cr-only": bytes([1]) + short(b"0x10") + ini.replace(b"\r\n", b"\r"),
        },
        "corpus-fields": {
            "amount": short(b"1500.50") + bytes([3]) + bytes(range(1, 25)) + bytes([2]) + bytes(8) + bytes(range(60)),
            "large-sums": short(b"999999999999999.99") + bytes([7]) + b"\xff" * 56 + bytes([255]) + b"\xff" * 8,
            "bad-amount": short(b"1.5.0") + bytes([0, 0]) + bytes(8),
            "orders": short(b"0") + bytes([0, 0]) + bytes(8) + bytes(40) + bytes([5, 7]) +
                      b"".join(short(w(v)) for v in ["105", "05.02.2026", "1500.00", "0", "01", "", "5", "Оплата",
                                                     "7705123456", "40702810900000012345", "ООО", "044599901",
                                                     "30101810900000000901", "Банк", "7728654321",
                                                     "40702810100000067890", "ООО", "044599902", "", "Банк",
                                                     "770501001", "772801001", "", ""]) + bytes([0, 1, 3]) + short(b"x"),
        },
        "corpus-journal": journal_seeds(),
    }
    for folder, inputs in seeds.items():
        (HERE / folder).mkdir(exist_ok=True)
        for name, data in inputs.items():
            (HERE / folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
