#include "ui/settings/PropertyForm.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/base/Trim.h"
#include "core/settings/IniFile.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/ScreenFit.h"
#include "ui/settings/CalcEdit.h"
#include "ui/settings/FileNameEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The window's client area; it grows only where a large system font needs more.
constexpr int kClientWidth = 395;
constexpr int kClientHeight = 231;

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const QColor& textColour, bool bold) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // No button is the dialog's default: Enter and Esc belong to no button.
    button->setAutoDefault(false);
    button->setDefault(false);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, textColour);
    button->setPalette(palette);
    if (bold) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
    }
    button->setMinimumWidth(std::max(80, button->sizeHint().width()));
    return button;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The row inside a frame, close under its title.
QHBoxLayout* MakeRow(QGroupBox* box) {
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 4, 8, 6);
    return row;
}

}  // namespace

TfmProperty::TfmProperty(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmProperty"));
    setWindowTitle(QString::fromUtf8(" Настройки"));
    // A fixed border with only the close box: no help, minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    BuildWindow();
}

void TfmProperty::BuildWindow() {
    // Alt and the underlined letter of a frame or a label go to its field, of a button press it.
    GroupBox1 = MakeGroupBox(this, "GroupBox1", " &Файл импорта платежных поручений из программы 1С ");
    feImportFile = new FileNameEdit(GroupBox1);
    feImportFile->setObjectName(QStringLiteral("feImportFile"));
    feImportFile->SetDialogTitle(QString::fromUtf8("Выбор файла обмена с 1С"));
    feImportFile->NameBrowseButton(QString::fromUtf8("Выбрать файл обмена с 1С"));
    MakeRow(GroupBox1)->addWidget(feImportFile);

    GroupBox2 = MakeGroupBox(this, "GroupBox2", " Файл &экспорта данных в систему Банк-клиент АКБ \"Талва\" ");
    feExportFile = new FileNameEdit(GroupBox2);
    feExportFile->setObjectName(QStringLiteral("feExportFile"));
    feExportFile->SetDialogTitle(QString::fromUtf8("Выбор файла для банка"));
    feExportFile->NameBrowseButton(QString::fromUtf8("Выбрать файл для банка"));
    MakeRow(GroupBox2)->addWidget(feExportFile);

    GroupBox3 = MakeGroupBox(this, "GroupBox3", " Дополнительные параметры ");
    Label1 = new QLabel(QString::fromUtf8("&Максимальный размер log-файла "), GroupBox3);
    Label1->setObjectName(QStringLiteral("Label1"));
    RxCalcEdit1 = new CalcEdit(GroupBox3);
    RxCalcEdit1->setObjectName(QStringLiteral("RxCalcEdit1"));
    RxCalcEdit1->setFixedWidth(100);
    Label2 = new QLabel(QString::fromUtf8("килобайт"), GroupBox3);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1->setBuddy(RxCalcEdit1->Edit());
    auto* sizeRow = MakeRow(GroupBox3);
    sizeRow->addWidget(Label1);
    sizeRow->addWidget(RxCalcEdit1);
    sizeRow->addWidget(Label2);
    sizeRow->addStretch(1);

    bHelpCreate = MakeButton(this, "bHelpCreate", "&Справка", QColor(0x00, 0x00, 0x80), false);
    bOK = MakeButton(this, "bOK", "&OK", QColor(0x00, 0x80, 0x00), true);
    // Not "О", which would look like OK's letter.
    bExitCancel = MakeButton(this, "bExitCancel", "О&тменить", QColor(0x80, 0x00, 0x00), false);
    // A failing handler leaves the dialog as it left it.
    connect(bHelpCreate, &QPushButton::clicked, this, Guarded(this, &TfmProperty::bHelpCreateClick));
    connect(bOK, &QPushButton::clicked, this, Guarded(this, &TfmProperty::bOKClick));
    connect(bExitCancel, &QPushButton::clicked, this, Guarded(this, &TfmProperty::bExitCancelClick));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bHelpCreate);
    buttons->addStretch(1);
    buttons->addWidget(bOK);
    buttons->addWidget(bExitCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->setSpacing(4);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox3);
    layout->addStretch(1);
    layout->addLayout(buttons);

    setTabOrder(bHelpCreate, bOK);
    setTabOrder(bOK, bExitCancel);
    // Each field's browse button comes right after it.
    setTabOrder(bExitCancel, feImportFile->Edit());
    setTabOrder(feImportFile->Edit(), feImportFile->BrowseButton());
    setTabOrder(feImportFile->BrowseButton(), feExportFile->Edit());
    setTabOrder(feExportFile->Edit(), feExportFile->BrowseButton());
    setTabOrder(feExportFile->BrowseButton(), RxCalcEdit1->Edit());

    setFixedSize(QSize(kClientWidth, kClientHeight).expandedTo(layout->minimumSize()));
}

void TfmProperty::SetSettings(const TSettings& settings) { shown_ = settings; }

void TfmProperty::MakeImportFieldActive() { importFieldActive_ = true; }

void TfmProperty::FormActivate() {
    feImportFile->SetFileName(shown_.ImportFile);
    feExportFile->SetFileName(shown_.ExportFile);
    RxCalcEdit1->SetValue(shown_.LogSize);
}

void TfmProperty::bOKClick() {
    const std::string sizeText = RxCalcEdit1->Text();
    int logSize = 0;
    if (!ParseIniInteger(sizeText, logSize)) {
        const ConvertError error(sizeText);
        const std::string what = TrimControls(sizeText).empty()
                                     ? Win1251("Размер log-файла не указан")
                                     : Win1251("Размер log-файла должен быть целым числом килобайт, а «") + sizeText +
                                           Win1251("» — не целое число");
        throw UserFacingError(what + " (" + error.what() +
                              Win1251("). Введите целое число килобайт и нажмите OK снова."));
    }
    edited_ = shown_;
    edited_.ImportFile = feImportFile->FileName();
    edited_.ExportFile = feExportFile->FileName();
    edited_.LogSize = logSize;
    Close(Choice::Confirmed);
}

void TfmProperty::bHelpCreateClick() { Close(Choice::HelpWanted); }

void TfmProperty::bExitCancelClick() { Close(Choice::Cancelled); }

void TfmProperty::Close(Choice choice) {
    choice_ = choice;
    done(choice == Choice::Confirmed ? Accepted : Rejected);
}

void TfmProperty::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;  // a window restored by the window system, not a new showing
    choice_ = Choice::Cancelled;
    FormActivate();
    FitToScreen(this);  // centred on the screen
    // Every showing begins on the first control in the tab order, or on the
    // import field where the caller asked for it.
    QWidget* first = importFieldActive_ ? static_cast<QWidget*>(feImportFile) : bHelpCreate;
    importFieldActive_ = false;
    first->setFocus(Qt::OtherFocusReason);
}

void TfmProperty::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter presses the button that has the focus (a browse button too), as Space does; elsewhere it does nothing.
            if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) button->click();
            event->accept();
            return;
        case Qt::Key_Escape:
            event->accept();  // Esc does not close the dialog
            return;
        default: QDialog::keyPressEvent(event);
    }
}
