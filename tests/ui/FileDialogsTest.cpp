// Where the file dialogs start and what they are titled: the open dialog at
// the file the field names, or in the user's documents when that cannot be;
// never at a path too long for the system's own dialog.
#include "support/FakeSeams.h"
#include "support/TempDir.h"
#include "ui/base/Seams.h"

#include <QDir>
#include <QFileDialog>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString Native(const std::filesystem::path& path) { return QDir::toNativeSeparators(QString::fromStdString(path.string())); }

TEST(FileDialogs, TheOpenDialogStartsAtTheFileNamedOrInTheDocuments) {
    FakeSeams seams;
    TempDir dir;
    const std::filesystem::path exchange = dir.Write("exchange/1c_to_kl.txt", "x");
    std::filesystem::path deep = dir.Path();
    while (deep.string().size() < 250) deep /= std::string(20, 'd');
    std::filesystem::create_directories(deep);
    const struct {
        const char* name;
        QString current;
        QString start;
    } cases[] = {
        {"the exchange file", Native(exchange), Native(exchange)},
        {"a file not yet there, in its folder", Native(dir.Path() / "exchange" / "new.txt"), Native(dir.Path() / "exchange" / "new.txt")},
        {"a folder that is gone", Native(dir.Path() / "gone" / "1c_to_kl.txt"), seams.documentsFolder},
        {"nothing named", QString(), seams.documentsFolder},
        {"a path too long for the dialog", Native(deep / "1c_to_kl.txt"), seams.documentsFolder},
    };
    for (const auto& c : cases) EXPECT_EQ(OpenDialogStart(c.current).toStdString(), c.start.toStdString()) << c.name;

    const std::unique_ptr<QFileDialog> dialog =
        MakeOpenFileDialog(nullptr, QString::fromUtf8("Выбор файла обмена с 1С"), Native(exchange), QString());
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Выбор файла обмена с 1С");
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath().toStdString(),
              QDir(QString::fromStdString((dir.Path() / "exchange").string())).canonicalPath().toStdString());
}

TEST(FileDialogs, TheSaveDialogHasItsTitleAndTheSuggestedNamesSuffix) {
    const std::unique_ptr<QFileDialog> dialog = MakeSaveFileDialog(
        nullptr, QString::fromUtf8("Сохранение реестра платежей в файл PDF"),
        QDir::temp().filePath(QString::fromUtf8("Реестр платежей 2026-12-20.pdf")), QString::fromUtf8("Файлы PDF (*.pdf)"));
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Сохранение реестра платежей в файл PDF");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix().toStdString(), "pdf");
}

}  // namespace
