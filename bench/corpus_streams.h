// Every stream of the corpus presentations, opened once through the host's
// compound-file storage; none without the corpus.
#pragma once
#include <QDir>
#include <QString>

#include "host/storage.h"
#include "tests/support/corpus_dir.h"

namespace bench_corpus {

// Calls take(stream) for each stream; take owns the reference it is given.
template <class Take>
void forEachPresentationStream(Take&& take) {
    const QString dir = support::corpusFolder("drawings");
    if (dir.isEmpty()) return;
    for (const QString& name : QDir(dir).entryList({QStringLiteral("*.ppt")}, QDir::Files, QDir::Name)) {
        const QString path = QDir(dir).absoluteFilePath(name);
        IStorage* root = nullptr;
        if (StgOpenStorage(reinterpret_cast<const char16_t*>(path.utf16()), nullptr, stgm::kTransacted, nullptr, 0,
                           &root) != 0)
            continue;
        IEnumSTATSTG* list = nullptr;
        if (root->EnumElements(0, nullptr, 0, &list) == 0) {
            STATSTG element;
            while (list->Next(1, &element, nullptr) == 0) {
                IStream* stream = nullptr;
                if (element.type == STGTY_STREAM &&
                    root->OpenStream(element.pwcsName, nullptr, stgm::kShareExclusive, 0, &stream) == 0)
                    take(stream);
                CoTaskMemFree(element.pwcsName);
            }
            list->Release();
        }
        root->Release();  // the streams keep their bytes
    }
}

}  // namespace bench_corpus
