#pragma once
// The register's pages painted: on each the heading (on the first), the header
// row and the rows it holds, the totals with the signature lines (on the
// last), and "Лист N из M" at its foot.
#include "core/register/PaymentRegister.h"
#include "ui/register/RegisterPagination.h"
#include "ui/register/RegisterTypes.h"

#include <QPageRanges>

class QPainter;
class QPagedPaintDevice;

// Paints the pages of paged that wanted names (numbered from 1; every page
// where it is empty) on device, a new page of it for each after the first,
// with painter already begun on it.
void PaintRegisterPages(const PaymentRegister& reg, const PagedRegister& paged, const RegisterTypes& types,
                        QPainter& painter, QPagedPaintDevice& device, const QPageRanges& wanted);
