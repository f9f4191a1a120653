// The Qt resource list that lets the program load every picture by name.
#pragma once

#include <QString>

namespace qrcfile {

// The text of resources.qrc; paths are relative to the resources folder.
QString text();

} // namespace qrcfile
