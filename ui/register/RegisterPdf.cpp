#include "ui/register/RegisterPdf.h"

#include "core/base/Cp1251.h"
#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"
#include "ui/register/RegisterPages.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// The preview's resolution (RegisterPreview.cpp), so that the text is measured
// alike and the lines and pages break where the preview shows them.
constexpr int kPdfResolution = kRegisterResolution;

// Why, in Russian, with the system's own words after it in brackets. Opening
// fails with a write error when the name is a read-only file or a folder.
std::string Reason(const QSaveFile& file, bool opening) {
    const char* why = "ошибка записи на диск";
    switch (file.error()) {
        case QFileDevice::WriteError:
            if (opening) why = "файл только для чтения или под этим именем папка";
            break;
        case QFileDevice::ResourceError: why = "на диске нет места"; break;
        case QFileDevice::OpenError: why = "файл не открывается для записи"; break;
        default: break;
    }
    return Win1251(why) + " (" + ToCp1251(file.errorString()) + ")";
}

[[noreturn]] void Fail(const QString& path, const QSaveFile& file, bool opening = false) {
    const std::string name = ToCp1251(QDir::toNativeSeparators(path));
    // A PDF viewer holds the file it shows: Windows will not let it be replaced meanwhile.
    const bool held = file.error() != QFileDevice::ResourceError && FileExists(name) && HeldOpenElsewhere(name);
    const std::string why =
        held ? Win1251("файл занят другой программой (") + ToCp1251(file.errorString()) + ")" : Reason(file, opening);
    const char* step = held ? ". Закройте программу, в которой он открыт (например, программу просмотра PDF), и "
                              "сохраните реестр снова или выберите другое имя файла."
                            : ". Выберите другую папку или другое имя файла и сохраните реестр снова.";
    throw UserFacingError(Win1251("Не удалось сохранить реестр в файл «") + name + Win1251("»: ") + why +
                          Win1251(step));
}

}  // namespace

void SaveRegisterPdf(const PaymentRegister& reg, const QString& path) {
    // The pages go to a file beside the one named, which takes its place only once it is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) Fail(path, file, true);
    {
        QPdfWriter writer(&file);
        writer.setResolution(kPdfResolution);
        writer.setTitle(FromCp1251(reg.title));
        writer.setCreator(ApplicationTitle());
        writer.setPageLayout(RegisterPageLayout(reg, writer));
        PaintRegister(reg, writer);
    }
    if (file.error() != QFileDevice::NoError) Fail(path, file);
    if (!file.commit()) Fail(path, file);
}

QString RegisterPdfSuggestion(const QString& lastFolder, const QString& name) {
    if (!lastFolder.isEmpty() && QDir(lastFolder).exists()) {
        const QString there = QDir(lastFolder).filePath(name);
        if (FitsFileDialog(there)) return there;
    }
    return QDir(AppSeams().documentsFolder()).filePath(name);
}

QString RegisterPdfName(int year, int month, int day) {
    return QString::fromUtf8("Реестр платежей %1-%2-%3.pdf")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}
