#include "ui/mainwindow/MenuBuilder.h"

#include "ui/base/ImageList.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

QMenu* MenuBuilder::Menu(const char* name, const char* caption) {
    QMenu* menu = bar_->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QMenu* MenuBuilder::Submenu(QMenu* parent, const char* name, const char* caption, int icon) {
    QMenu* menu = parent->addMenu(ImageListIcon(icon), QString::fromUtf8(caption));
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QAction* MenuBuilder::Item(QMenu* menu, const char* name, const char* caption, int icon,
                           std::function<void()> handler, const QKeySequence& shortcut) {
    return Item(menu, name, caption, ImageListIcon(icon), std::move(handler), shortcut);
}

QAction* MenuBuilder::Item(QMenu* menu, const char* name, const char* caption, const QIcon& icon,
                           std::function<void()> handler, const QKeySequence& shortcut) {
    QAction* action = menu->addAction(icon, QString::fromUtf8(caption));
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, bar_, [handler = std::move(handler)] { handler(); });
    return action;
}

void MenuBuilder::Separator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QLatin1String(name)); }
