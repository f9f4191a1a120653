#pragma once
// The register as a PDF file: the pages the printer gets, with their text as
// text, so that it can be selected and searched.
#include "core/register/PaymentRegister.h"

#include <QString>

// Writes the register to path, whole or not at all: until the last byte is
// written a failure leaves whatever was there before. Raises ExportError
// saying what went wrong with which file and what to do.
void SaveRegisterPdf(const PaymentRegister& reg, const QString& path);

// Where the save dialog suggests the register's PDF of that name: in the
// folder the last one was saved in, where it is still there and the path
// fits the dialog, else in the user's documents folder.
QString RegisterPdfSuggestion(const QString& lastFolder, const QString& name);

// The name the save dialog suggests for the register made on that day:
// "Реестр платежей 2026-12-20.pdf".
QString RegisterPdfName(int year, int month, int day);
