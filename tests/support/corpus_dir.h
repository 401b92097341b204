// The corpus folders under the DGUIL_CORPUS_DIR setting of the build (or
// the DGUIL_CORPUS_DIR environment variable, when it is set, for a run over
// another folder): empty when the folder is not there, so that tests skip.
#pragma once
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cctype>
#include <string>

#include "row_name.h"

namespace support {

inline QString corpusRoot() {
    const QString fromRun = qEnvironmentVariable("DGUIL_CORPUS_DIR");
    return fromRun.isEmpty() ? QStringLiteral(DGUIL_CORPUS_DIR) : fromRun;
}

inline QString corpusFolder(const char* sub) {
    const QString folder = QDir(corpusRoot()).absoluteFilePath(QLatin1String(sub));
    return QFileInfo(folder).isDir() ? folder : QString();
}

// Every file under the folder, those of its subfolders too, by path.
inline QStringList corpusFiles(const QString& folder) {
    QStringList out;
    if (folder.isEmpty()) return out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    out.sort();
    return out;
}

// Files of bare drawing records rather than compound files.
inline bool holdsBareRecords(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    return suffix == QLatin1String("dat") || suffix == QLatin1String("officeart");
}


}  // namespace support
