#!/usr/bin/env python3
"""Writes the seed corpus of the exchange-file fuzz target (corpus/) and its
dictionary of keys (exchange.dict). Each input is small and aimed at one edge
of the reader; the fuzzer grows its own corpus elsewhere (tools/fuzz.sh)."""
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


if __name__ == "__main__":
    main()
