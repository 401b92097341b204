// Every stream of the corpus's compound files (.ppt, .doc, .xls), opened once
// through the host's compound-file storage, those of nested storages too;
// none without the corpus. And the corpus's RTF files, read into memory.
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <vector>

#include "host/storage.h"
#include "tests/support/corpus_dir.h"
#include "tests/support/storage_streams.h"

namespace bench_corpus {

// Calls take(stream) for each stream of the corpus's compound files; take
// owns the reference it is given.
template <class Take>
void forEachDrawingFileStream(Take&& take) {
    const QString dir = support::corpusFolder("drawings");
    if (dir.isEmpty()) return;
    const QStringList kinds = {QStringLiteral("*.ppt"), QStringLiteral("*.doc"), QStringLiteral("*.xls")};
    for (const QString& name : QDir(dir).entryList(kinds, QDir::Files, QDir::Name)) {
        const QString path = QDir(dir).absoluteFilePath(name);
        IStorage* root = nullptr;
        if (StgOpenStorage(reinterpret_cast<const char16_t*>(path.utf16()), nullptr, stgm::kTransacted, nullptr, 0,
                           &root) != 0)
            continue;
        support::forEachStream(root, take);
        root->Release();  // the streams keep their bytes
    }
}

// The bytes of every file under the corpus's rtf/ folder, by path.
inline std::vector<QByteArray> rtfFiles() {
    std::vector<QByteArray> out;
    for (const QString& path : support::corpusFiles(support::corpusFolder("rtf"))) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) out.push_back(file.readAll());
    }
    return out;
}

}  // namespace bench_corpus
