#include "ui/mainwindow/HeaderPanel.h"

#include "core/base/NumberText.h"
#include "core/exchange/ExchangeEncoding.h"
#include "core/exchange/LoadedFile.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/ElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kStripHeight = 17;

// Colours go through the palette, never a style sheet: a label's style sheet
// also styles its tooltip, which then shows yellow text on pale yellow.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* ValueLabel(int number) {
    auto* label = new ElidedLabel;
    label->setObjectName(QStringLiteral("Label%1").arg(number));
    SetTextColour(label, Qt::yellow);
    // A long value ends in "…" at the strip's edge rather than widening the column.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// A lowered medium-grey strip with its white caption and yellow value labels.
// A strip that stretches follows the column's width; one that does not keeps
// its designed width. Neither is narrower than its caption and a short value
// need with the platform's font, so that the header panel, and with it the
// column, is as wide as its strips.
QFrame* Strip(const char* caption, std::initializer_list<QLabel*> values, int designWidth, bool stretches) {
    auto* strip = new QFrame;
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Sunken);
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    strip->setPalette(palette);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(1, 0, 2, 0);
    row->setSpacing(4);
    auto* captionLabel = new QLabel(QString::fromUtf8(caption));
    SetTextColour(captionLabel, Qt::white);
    captionLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(captionLabel);
    // Where a strip holds two values (the date and the time), the first is as
    // wide as its text and the second follows it; the last takes the rest.
    for (QLabel* value : values) {
        const bool last = value == *(values.end() - 1);
        if (!last) value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(value, last ? 1 : 0);
    }
    const int frame = 2 * strip->frameWidth();
    const QMargins margins = row->contentsMargins();
    const int shortValue = captionLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000"));
    const int needed = frame + margins.left() + captionLabel->sizeHint().width() + row->spacing() + shortValue +
                       margins.right();
    const int height = std::max(kStripHeight, frame + captionLabel->sizeHint().height());
    if (stretches) {
        strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        strip->setMinimumWidth(needed);
        strip->setFixedHeight(height);
    } else {
        strip->setFixedSize(std::max(designWidth, needed), height);
    }
    return strip;
}

// The value label of each header field.
int LabelOf(HeaderField field) {
    switch (field) {
        case HeaderField::Function: return 2;
        case HeaderField::FormatVersion: return 1;
        case HeaderField::Encoding: return 3;
        case HeaderField::Sender: return 4;
        case HeaderField::CreationDate: return 5;
        case HeaderField::CreationTime: return 6;
        case HeaderField::Account: return 7;
        case HeaderField::Document: return 8;
    }
    return 0;
}

}  // namespace

HeaderPanel::HeaderPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("HeaderPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    for (int i = 1; i <= 11; ++i) HeaderLabels[i] = ValueLabel(i);
    HeaderLabels[6]->setCursor(Qt::PointingHandCursor);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 6, 6, 14);
    rows->setSpacing(7);
    auto addRow = [rows](std::initializer_list<QFrame*> strips, bool trailingStretch) {
        auto* row = new QHBoxLayout;
        row->setSpacing(7);
        for (QFrame* strip : strips) row->addWidget(strip);
        if (trailingStretch) row->addStretch(1);
        rows->addLayout(row);
    };
    addRow({Strip(" Функция:", {HeaderLabels[2]}, 323, true)}, false);
    addRow({Strip(" Версия формата:", {HeaderLabels[1]}, 137, false), Strip(" Кодировка:", {HeaderLabels[3]}, 179, true)},
           false);
    addRow({Strip(" Отправитель:", {HeaderLabels[4]}, 323, true)}, false);
    addRow({Strip(" Дата и время создания:", {HeaderLabels[5], HeaderLabels[6]}, 323, true)}, false);
    addRow({Strip(" Расчетный счет:", {HeaderLabels[7]}, 323, true)}, false);
    addRow({Strip(" Документ:", {HeaderLabels[8]}, 323, true)}, false);
    rows->addSpacing(8);
    addRow({Strip(" Количество документов для экспорта:", {HeaderLabels[9]}, 323, true)}, false);
    // Documents that are not payment orders (a bank order of a statement, a payment request), counted by kind.
    OtherKindsLabel = ValueLabel(0);
    OtherKindsLabel->setObjectName(QStringLiteral("OtherKindsLabel"));
    addRow({Strip(" Другие документы:", {OtherKindsLabel}, 323, true)}, false);
    addRow({Strip(" Старт:", {HeaderLabels[10]}, 65, false), Strip(" Смещение:", {HeaderLabels[11]}, 89, false)}, true);
    setMinimumHeight(217);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(std::max(217, sizeHint().height()));
}

int HeaderPanel::RowsHeight(int rows) const {
    const QLayout* column = layout();
    int height = frameWidth() + column->contentsMargins().top();
    for (int i = 0; i < column->count() && rows > 0; ++i) {
        QLayoutItem* item = column->itemAt(i);
        if (!item->layout()) continue;  // the space between the groups of strips
        height += item->sizeHint().height() + (rows > 1 ? column->spacing() : 0);
        --rows;
    }
    return height;
}

void HeaderPanel::SetValue(int label, const std::string& value) {
    // A value cut with "…" at the strip's edge is read whole in its tooltip.
    const QString text = FromCp1251(value);
    HeaderLabels[label]->setText(text);
    HeaderLabels[label]->setToolTip(text);
}

void HeaderPanel::ShowFile(const LoadedFile& file) {
    const HeaderValues& values = file.Header();
    for (std::size_t field = 0; field < values.size(); ++field)
        SetValue(LabelOf(static_cast<HeaderField>(field)), values[field] ? *values[field] : std::string());
    SetValue(9, CountText(file.DocCount()));
    SetValue(10, std::to_string(file.DocStart()));
    SetValue(11, std::to_string(file.DocOffset()));
    // A file read in another encoding says so where its "Кодировка=" is shown.
    const std::string converted = ConvertedEncodingCaption(file.Findings().encoding);
    if (!converted.empty()) SetValue(3, converted);
    std::string kinds;
    for (const auto& [kind, count] : file.Findings().otherKinds)
        kinds += (kinds.empty() ? "" : "; ") + kind + ": " + CountText(count);
    OtherKindsLabel->setText(FromCp1251(kinds));
    OtherKindsLabel->setToolTip(FromCp1251(kinds));
}
