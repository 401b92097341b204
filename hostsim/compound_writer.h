// Writes compound files for tests through libgsf's writer, so that only the
// stand-in links it.
#pragma once
#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

namespace hostsim {

class CompoundWriter {
public:
    // Each entry is a stream "storage/.../name" with its bytes, or a storage
    // of its own when the path ends in "/". False when the file cannot be written.
    static bool write(const QString& path, const QVector<QPair<QString, QByteArray>>& entries);
};

}  // namespace hostsim
