#include "ui/settings/FileNameEdit.h"

#include "core/base/Trim.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/ImageList.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

FileNameEdit::FileNameEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    edit_->setObjectName(QStringLiteral("edit"));
    edit_->setFrame(false);
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    edit_->setPalette(palette);

    button_->setObjectName(QStringLiteral("browse"));
    button_->setAutoRaise(true);
    button_->setFocusPolicy(Qt::TabFocus);  // after the field, a tab stop of its own: Space or Enter browses
    // The program's own open folder: the style's would look the icon theme up at start.
    button_->setIcon(ImageListIcon(0));
    if (button_->icon().isNull()) button_->setText(QStringLiteral("..."));
    button_->setToolTip(QString::fromUtf8("Выбрать файл"));
    button_->setAccessibleName(button_->toolTip());
    connect(button_, &QToolButton::clicked, this, Guarded(this, &FileNameEdit::Browse));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    button_->setFixedSize(edit_->sizeHint().height(), edit_->sizeHint().height());

    // The edit stands for the whole: it is the tab stop, and focus given to
    // this widget goes to it.
    setFocusProxy(edit_);
}

QString FileNameEdit::DialogFilter() {
    return QString::fromUtf8("Файл импорта (*.txt*);;Все файлы (*.*)");
}

std::string FileNameEdit::FileName() const {
    std::string name = TrimControls(ToCp1251(edit_->text()));
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    return name;
}

void FileNameEdit::SetFileName(const std::string& fileName) { edit_->setText(FromCp1251(fileName)); }

void FileNameEdit::NameBrowseButton(const QString& name) {
    button_->setAccessibleName(name);
    button_->setToolTip(name);
}

void FileNameEdit::Browse() {
    const QString chosen = AppSeams().chooseOpenFile(window(), dialogTitle_, FromCp1251(FileName()), DialogFilter());
    if (chosen.isEmpty()) return;
    edit_->setText(QDir::toNativeSeparators(chosen));
    edit_->setFocus();
}
