// The corpus drawings built into records with their converters: what the
// records carry, and that releasing them gives every string and buffer
// block back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "gallery/officeart/dg_io_source_impl_ex.h"
#include "gallery/officeart/record_walk.h"
#include "gallery/officeart/stream_reader.h"
#include "host/storage.h"
#include "hostsim/hostsim.h"
#include "support/corpus_dir.h"
#include "support/record_builder.h"

namespace {

using ioreader::ZRecordWalk;

struct Counts {
    int records = 0;
    int withVertices = 0;  // key 0x29
    int withPicture = 0;   // a blipIndex
};

void countRecords(const DgShapeNode* root, Counts& c) {
    std::vector<const DgShapeNode*> pending(root->children.begin(), root->children.end());
    while (!pending.empty()) {
        const DgShapeNode* r = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), r->children.begin(), r->children.end());
        ++c.records;
        if (vux::ZPropertyBag::findValue(r->properties, 0x29)) ++c.withVertices;
        if (r->blipIndex) ++c.withPicture;
    }
}

// Builds every drawing container of the bytes as a library loads one.
void buildDrawings(IStream* stream, const QByteArray& bytes, Counts& c) {
    for (uint64_t at : ZRecordWalk::findContainers(bytes)) {
        if (uint8_t(bytes[int(at) + 2]) != 0x02) continue;  // drawing containers only
        ioreader::ZStreamReader::seek(stream, at);
        auto* drawing = new ZDrawingContainerParseEx;
        drawing->Parse(stream);
        std::unique_ptr<DgShapeNode> root(createShapeNode());
        {
            ZDgIOSourceImplEx source;
            source.LoadDrawing(drawing, root.get());
        }
        drawing->release();
        countRecords(root.get(), c);
    }
}

QByteArray readAll(IStream* stream) {
    STATSTG s;
    if (stream->Stat(&s, STATFLAG_NONAME) != 0 || s.cbSize.QuadPart > (1u << 30)) return {};
    QByteArray bytes(int(s.cbSize.QuadPart), '\0');
    uint32_t n = 0;
    stream->Read(bytes.data(), uint32_t(bytes.size()), &n);
    bytes.truncate(int(n));
    return bytes;
}

void buildStorage(IStorage* storage, Counts& c) {
    IEnumSTATSTG* list = nullptr;
    if (storage->EnumElements(0, nullptr, 0, &list) != 0) return;
    STATSTG s;
    while (list->Next(1, &s, nullptr) == status::S_OK_) {
        if (s.type == STGTY_STORAGE) {
            IStorage* child = nullptr;
            if (storage->OpenStorage(s.pwcsName, nullptr, stgm::kShareExclusive, nullptr, 0, &child) == 0) {
                buildStorage(child, c);
                child->Release();
            }
        } else if (s.type == STGTY_STREAM) {
            IStream* stream = nullptr;
            if (storage->OpenStream(s.pwcsName, nullptr, stgm::kShareExclusive, 0, &stream) == 0) {
                buildDrawings(stream, readAll(stream), c);
                stream->Release();
            }
        }
        CoTaskMemFree(s.pwcsName);
    }
    list->Release();
}

Counts buildFile(const QString& path) {
    Counts c;
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("dat") || suffix == QLatin1String("officeart")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return c;
        const QByteArray bytes = file.readAll();
        IStream* stream = support::memoryStream(bytes);
        buildDrawings(stream, bytes, c);
        stream->Release();
        return c;
    }
    IStorage* root = nullptr;
    if (StgOpenStorage(reinterpret_cast<const char16_t*>(path.utf16()), nullptr, stgm::kTransacted, nullptr, 0,
                       &root) != 0 ||
        !root)
        return c;
    buildStorage(root, c);
    root->Release();
    return c;
}

TEST(ConvertCorpus, EveryDrawingBuildsAndGivesItsBlocksBack) {
    const QString dir = support::corpusFolder("drawings");
    if (dir.isEmpty()) GTEST_SKIP() << "no corpus";
    bool sawCustomGeometry = false;
    for (const QString& name : QDir(dir).entryList(QDir::Files)) {
        if (name.endsWith(QLatin1String(".md"))) continue;
        const int64_t counted = hostsim::PropertyBlocks::liveCounted();
        const int64_t bodies = hostsim::PropertyBlocks::liveBodies();
        const Counts c = buildFile(QDir(dir).absoluteFilePath(name));
        EXPECT_EQ(hostsim::PropertyBlocks::liveCounted(), counted) << name.toStdString();
        EXPECT_EQ(hostsim::PropertyBlocks::liveBodies(), bodies) << name.toStdString();
        if (name == QLatin1String("customGeo.ppt")) {
            sawCustomGeometry = true;
            EXPECT_GT(c.withVertices, 0);
            EXPECT_GT(c.withPicture, 0);
        }
    }
    EXPECT_TRUE(sawCustomGeometry);
}

}  // namespace
