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
#include "support/storage_streams.h"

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

void buildStorage(IStorage* storage, Counts& c) {
    support::forEachStream(storage, [&](IStream* stream) {
        buildDrawings(stream, support::readAll(stream), c);
        stream->Release();
    });
}

Counts buildFile(const QString& path) {
    Counts c;
    if (support::holdsBareRecords(path)) {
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
    const QStringList files = support::corpusFiles(support::corpusFolder("drawings"));
    if (files.isEmpty()) GTEST_SKIP() << "no drawing files under " << support::corpusRoot().toStdString();
    for (const QString& path : files) {
        const int64_t counted = hostsim::PropertyBlocks::liveCounted();
        const int64_t bodies = hostsim::PropertyBlocks::liveBodies();
        buildFile(path);
        EXPECT_EQ(hostsim::PropertyBlocks::liveCounted(), counted) << path.toStdString();
        EXPECT_EQ(hostsim::PropertyBlocks::liveBodies(), bodies) << path.toStdString();
    }
}

// What the shared corpus's files are known to build; a row whose file is not
// in the folder is skipped.
struct Built {
    const char* name;
    int records;              // shape records of all its drawings
    bool freeForms = false;   // some record has free-form vertices, checked when set
    bool pictures = false;    // some record has a picture, checked when set
};
void PrintTo(const Built& b, std::ostream* os) { *os << b.name; }

class ConvertCorpusFileTest : public ::testing::TestWithParam<Built> {};

TEST_P(ConvertCorpusFileTest, BuildsWhatTheFileHolds) {
    const Built& b = GetParam();
    const QString dir = support::corpusFolder("drawings");
    if (dir.isEmpty()) GTEST_SKIP() << "no corpus";
    const QString path = QDir(dir).absoluteFilePath(QLatin1String(b.name));
    if (!QFileInfo::exists(path)) GTEST_SKIP() << "not in the corpus: " << b.name;
    const Counts c = buildFile(path);
    EXPECT_EQ(c.records, b.records);
    if (b.freeForms) {
        EXPECT_GT(c.withVertices, 0);
    }
    if (b.pictures) {
        EXPECT_GT(c.withPicture, 0);
    }
}

const Built kBuilt[] = {
    {"customGeo.ppt", 365, true, true},
    {"42474-2.ppt", 1434},
    {"saved-by-table.doc", 35},
    // Nested groups whose children are placed by client anchors.
    {"missing-moveto.ppt", 302, true},
};

INSTANTIATE_TEST_SUITE_P(Files, ConvertCorpusFileTest, ::testing::ValuesIn(kBuilt),
                         [](const auto& info) { return support::rowName(info.param.name); });

}  // namespace
