#include "ui/base/Accelerators.h"

#include <QSet>

QStringList WithAccelerators(const QStringList& captions) {
    QSet<QChar> taken;
    for (const QString& caption : captions) {
        const int marked = caption.indexOf(QLatin1Char('&'));
        if (marked >= 0 && marked + 1 < caption.size()) taken.insert(caption[marked + 1].toLower());
    }
    QStringList marked;
    for (const QString& caption : captions) {
        if (caption.contains(QLatin1Char('&'))) {
            marked << caption;
            continue;
        }
        QString withKey = caption;
        for (int i = 0; i < caption.size(); ++i) {
            const QChar letter = caption[i].toLower();
            if (!letter.isLetter() || taken.contains(letter)) continue;
            taken.insert(letter);
            withKey.insert(i, QLatin1Char('&'));
            break;
        }
        marked << withKey;
    }
    return marked;
}
