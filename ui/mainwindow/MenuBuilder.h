#pragma once
// Builds a window's menus item by item: each menu, submenu, item and
// separator with its objectName, each item with its icon, its shortcut key
// (none unless given) and its handler, which the window hands in guarded.
#include <QKeySequence>
#include <functional>

class QAction;
class QIcon;
class QMenu;
class QMenuBar;

class MenuBuilder {
public:
    explicit MenuBuilder(QMenuBar* bar) : bar_(bar) {}

    QMenu* Menu(const char* name, const char* caption);
    // A submenu of parent, with an icon of the image list.
    QMenu* Submenu(QMenu* parent, const char* name, const char* caption, int icon);
    QAction* Item(QMenu* menu, const char* name, const char* caption, int icon, std::function<void()> handler,
                  const QKeySequence& shortcut = QKeySequence());
    QAction* Item(QMenu* menu, const char* name, const char* caption, const QIcon& icon, std::function<void()> handler,
                  const QKeySequence& shortcut = QKeySequence());
    void Separator(QMenu* menu, const char* name);

private:
    QMenuBar* bar_;
};
