// Writing a Windows .ico file whose entries are PNG-compressed pictures.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace ico {

// Writes the pictures (square, 1 to 256 pixels) into one icon file.
bool write(const QString &path, const QList<QImage> &pictures);

} // namespace ico
