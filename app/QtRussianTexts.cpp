#include "app/QtRussianTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <cstring>

bool QtRussianTexts::Load() {
    const QString folders[] = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    for (const QString& folder : folders)
        if (load(QStringLiteral("qtbase_ru"), folder)) return true;
    return false;
}

QString QtRussianTexts::translate(const char* context, const char* sourceText, const char* disambiguation,
                                  int n) const {
    const QString found = QTranslator::translate(context, sourceText, disambiguation, n);
    // Qt 6 asks for the kinds of the file dialog's entries ("Folder", "File")
    // under a context of its own that the Russian translation of Qt 6.4 does
    // not have yet; the same words stand under the file dialog's context.
    if (found.isEmpty() && context && std::strcmp(context, "QAbstractFileIconProvider") == 0)
        return QTranslator::translate("QFileDialog", sourceText, disambiguation, n);
    return found;
}
