#include "ui/register/RegisterPages.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "ui/register/RegisterColumnPlan.h"
#include "ui/register/RegisterPagination.h"
#include "ui/register/RegisterPainting.h"
#include "ui/register/RegisterTypes.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {

QSizeF PaintArea(const QPageLayout& layout, const QPaintDevice& device) {
    return layout.paintRectPixels(device.logicalDpiY()).size();
}

QPageLayout A4(QPageLayout::Orientation orientation) {
    return QPageLayout(QPageSize(QPageSize::A4), orientation,
                       QMarginsF(kLeftMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

}  // namespace

QPageLayout RegisterPageLayout(const PaymentRegister& reg, const QPaintDevice& device) {
    const QPageLayout portrait = A4(QPageLayout::Portrait);
    const RegisterTypes types(device);
    return PlanRegisterColumns(reg, types, PaintArea(portrait, device).width()).fits ? portrait
                                                                                      : A4(QPageLayout::Landscape);
}

int PaintRegister(const PaymentRegister& reg, QPagedPaintDevice& device, const QPageRanges& pages) {
    const RegisterTypes types(device);
    const QSizeF area = PaintArea(device.pageLayout(), device);
    const PagedRegister paged =
        PaginateRegister(reg, types, area, PlanRegisterColumns(reg, types, area.width()).widths);
    QPainter painter;
    if (!painter.begin(&device))
        throw UserFacingError(
            Win1251("Не удалось начать печать реестра. Проверьте, что принтер включен и выбран, и повторите печать."));
    PaintRegisterPages(reg, paged, types, painter, device, pages);
    painter.end();
    return static_cast<int>(paged.pages.size());
}
