#pragma once
#include <QTranslator>

// Qt's own texts (the file dialog, the context menus of text fields, the
// standard buttons) in Russian, from Qt's translations.
class QtRussianTexts : public QTranslator {
public:
    // Loads them: on Linux from the platform's Qt (Debian's
    // qt6-translations-l10n), on Windows from the "translations" folder that
    // is deployed beside the executable. False where neither has them; those
    // texts then stay English and the program works all the same.
    bool Load();

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};
