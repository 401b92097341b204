// The shared corpus's folders, under the DGUIL_CORPUS_DIR setting of the build:
// empty when the folder is not there, so that tests skip.
#pragma once
#include <QDir>
#include <QFileInfo>
#include <QString>

namespace support {

inline QString corpusFolder(const char* sub) {
    const QString folder = QDir(QStringLiteral(DGUIL_CORPUS_DIR)).absoluteFilePath(QLatin1String(sub));
    return QFileInfo(folder).isDir() ? folder : QString();
}

}  // namespace support
