// Qt's own texts in the program's windows are Russian: the file-open dialog
// that the settings' browse buttons show, with the kinds of its entries, the
// viewer's right-click menu and the standard buttons, from Qt's translations
// that the application loads.
#include "ui/base/Seams.h"
#include "ui/viewer/LogForm.h"

#include <QAbstractFileIconProvider>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An action's caption without its accelerator mark and shortcut.
std::string Caption(const QAction* action) {
    return action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')).toStdString();
}

TEST(QtTexts, TheFileDialogOfTheRealSeamIsTitledInRussian) {
    const std::unique_ptr<QFileDialog> dialog =
        MakeOpenFileDialog(nullptr, QString(), QString(), QStringLiteral("Все файлы (*.*)"));
#ifndef _WIN32
    // Windows opens its own dialog instead, titled by the system in its language.
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Открыть");
#endif
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
}

TEST(QtTexts, TheFileDialogNamesFoldersInRussian) {
#ifdef _WIN32
    const char* folder = "Папка с файлами";  // Explorer's "File Folder"
#else
    const char* folder = "Папка";
#endif
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())).toStdString(), folder);
}

TEST(QtTexts, TheViewersRightClickMenuIsInRussian) {
    TfmLog viewer;
    auto* text = viewer.findChild<QPlainTextEdit*>(QStringLiteral("RichEdit1"));
    ASSERT_NE(text, nullptr);
    const std::unique_ptr<QMenu> menu(text->createStandardContextMenu());
    std::vector<std::string> captions;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) captions.push_back(Caption(action));
    EXPECT_EQ(captions, (std::vector<std::string>{"Отменить действие", "Повторить действие", "Вырезать", "Копировать",
                                                  "Вставить", "Удалить", "Выделить всё"}));
}

TEST(QtTexts, StandardButtonsAreInRussian) {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')).toStdString(), "Отмена");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text().remove(QLatin1Char('&')).toStdString(), "Закрыть");
}

}  // namespace
