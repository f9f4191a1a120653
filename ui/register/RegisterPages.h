#pragma once
// The register on the pages of a printer or of a PDF file, one layout for
// both (and for the preview, which is a printer's pages on screen): A4,
// landscape where the table needs it; the title and the heading; the table
// over as many pages as it takes, its header row on each; the totals in
// figures and in words with the signature lines, kept together; "Лист N из M"
// at the foot of every page.
#include "core/register/PaymentRegister.h"

#include <QPageLayout>
#include <QPageRanges>

class QPaintDevice;

// The resolution (dots per inch) the preview and the PDF file lay the register
// out in: text measured alike breaks alike, so the file's pages are the preview's.
inline constexpr int kRegisterResolution = 1200;
class QPagedPaintDevice;

// A4 with the register's margins, portrait where the table's columns fit
// across it and landscape otherwise, as measured with device's fonts.
QPageLayout RegisterPageLayout(const PaymentRegister& reg, const QPaintDevice& device);

// Paints the pages of the register on device, in the page layout the device
// has: every page, or those of pages (numbered from 1) where it names some;
// returns how many the register has. Raises ExportError when the device
// cannot be painted on (a PDF file that cannot be written).
int PaintRegister(const PaymentRegister& reg, QPagedPaintDevice& device, const QPageRanges& pages = {});
