// The main menu: every item with its caption, icon and handler. Every menu
// and item has its accelerator (the letter after "&", none alike within one
// menu); a few items have the shortcut keys a user expects: F1 for the help,
// F5 to refresh, F8 for the next document with problems. None of them is a
// key that the payee list or the details grid uses.
#include "ui/base/GuardedHandler.h"
#include "ui/base/ImageList.h"
#include "ui/mainwindow/MainForm.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

struct MenuBuilder {
    TfmMain* window;

    QMenu* Menu(QMenuBar* bar, const char* name, const char* caption) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    }
    QMenu* Submenu(QMenu* parent, const char* name, const char* caption, int icon) {
        QMenu* menu = parent->addMenu(ImageListIcon(icon), QString::fromUtf8(caption));
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    }
    QAction* Item(QMenu* menu, const char* name, const char* caption, int icon, void (TfmMain::*handler)(),
                  const QKeySequence& shortcut = QKeySequence()) {
        return Item(menu, name, caption, ImageListIcon(icon), handler, shortcut);
    }
    QAction* Item(QMenu* menu, const char* name, const char* caption, const QIcon& icon, void (TfmMain::*handler)(),
                  const QKeySequence& shortcut) {
        QAction* action = menu->addAction(icon, QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        QObject::connect(action, &QAction::triggered, window, Guarded(window, handler));
        return action;
    }
    void Separator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QLatin1String(name)); }
};

}  // namespace

void TfmMain::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    MenuBuilder b{this};

    QMenu* file = b.Menu(bar, "N1", "&Файл");
    b.Item(file, "N4", "&Выход", 1, &TfmMain::N4Click);

    QMenu* exporting = b.Menu(bar, "N16", "&Экспорт");
    N17 = b.Item(exporting, "N17", "&Все документы", 6, &TfmMain::ksoBalloonButton1Click);
    N18 = b.Item(exporting, "N18", "Вы&деленные документы", 6, &TfmMain::ksoBalloonButton3Click);
    mPaymentRegister = b.Item(exporting, "mPaymentRegister", "&Реестр платежей…", 8, &TfmMain::PaymentRegisterClick);
    b.Separator(exporting, "N19");
    N20 = b.Item(exporting, "N20", "&Обновить", 19, &TfmMain::ksoBalloonButton2Click, QKeySequence(Qt::Key_F5));
    NextDocumentWithProblems =
        b.Item(exporting, "NextDocumentWithProblems", "&Следующий документ с ошибкой", ErrorMarkIcon(),
               &TfmMain::NextDocumentWithProblemsClick, QKeySequence(Qt::Key_F8));

    QMenu* service = b.Menu(bar, "N5", "&Сервис");
    mProperty = b.Item(service, "mProperty", "&Настройки", 2, &TfmMain::mPropertyClick);
    b.Separator(service, "N2");
    b.Item(service, "N10", "&Показать данные для банка", 12, &TfmMain::N10Click);
    b.Separator(service, "N9");
    b.Item(service, "log1", "Показать log-&файл", 12, &TfmMain::log1Click);
    log2 = b.Item(service, "log2", "&Архивация log-файла", 18, &TfmMain::log2Click);

    QMenu* help = b.Menu(bar, "N131", "&?");
    b.Item(help, "mHelp", "&Справочная система", 9, &TfmMain::mHelpClick, QKeySequence(Qt::Key_F1));
    QMenu* topics = b.Submenu(help, "N11", "&Разделы справки", 3);
    b.Item(topics, "N12", "&Общие сведения о программе", 4, &TfmMain::N12Click);
    b.Item(topics, "N13", "&Выгрузка платежных поручений из 1С", 4, &TfmMain::N13Click);
    b.Item(topics, "N14", "&Загрузка платежных поручений в Банк-клиент", 4, &TfmMain::N14Click);
    b.Item(topics, "N15", "&Настройка программы", 4, &TfmMain::N15Click);
    b.Item(topics, "log3", "&Управление log-файлом", 4, &TfmMain::log3Click);
    QMenu* internet = b.Submenu(help, "Internet1", "&Кестрин-Zize в Internet", 15);
    b.Item(internet, "N3", "&Сайт ООО \"Кестрин-Ортава\"", 15, &TfmMain::N3Click);
    b.Item(internet, "Soft1", "&Программы Кестрин-Zize", 15, &TfmMain::Soft1Click);
    b.Separator(internet, "N7");
    b.Item(internet, "N6", "&Техническая поддержка", 16, &TfmMain::N6Click);
    b.Separator(help, "N8");
    b.Item(help, "mAbout", "&О программе...", 4, &TfmMain::mAboutClick);
}
