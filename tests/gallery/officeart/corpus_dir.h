// The test corpus's drawings folder: the DGUIL_CORPUS_DIR setting when the
// build or the environment gives one, else ../shared/corpus beside the
// project root. Empty when it is not there.
#pragma once
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdlib>

namespace officeart_test {

inline QString corpusDrawingsDir() {
    QString root;
#ifdef DGUIL_CORPUS_DIR
    root = QStringLiteral(DGUIL_CORPUS_DIR);
#endif
    if (root.isEmpty()) root = QString::fromLocal8Bit(std::getenv("DGUIL_CORPUS_DIR"));
    if (root.isEmpty()) {
        // This file sits in tests/gallery/officeart/ of the project.
        QDir project = QFileInfo(QStringLiteral(__FILE__)).absoluteDir();
        project.cd(QStringLiteral("../../.."));
        root = project.absoluteFilePath(QStringLiteral("../shared/corpus"));
    }
    const QString drawings = QDir(root).absoluteFilePath(QStringLiteral("drawings"));
    return QFileInfo(drawings).isDir() ? drawings : QString();
}

}  // namespace officeart_test
