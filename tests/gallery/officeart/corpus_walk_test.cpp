// Every file of the corpus's drawings/ folder, opened as the library would
// open it and walked record by record: compound files through StgOpenStorage
// (each stream scanned for drawing containers), bare record files as one run
// of records. Every drawing container found is also parsed and built into
// shape records.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <set>

#include "support/corpus_dir.h"
#include "gallery/officeart/dg_io_source_impl_ex.h"
#include "gallery/officeart/record_walk.h"
#include "gallery/officeart/result_codes.h"
#include "host/storage.h"
#include "hostsim/hostsim.h"
#include "support/open_objects.h"
#include "support/record_builder.h"
#include "support/storage_streams.h"

namespace {

using hostsim::StorageServices;
using ioreader::ZRecordWalk;

const std::set<HRESULT> kGroupResults = {status::S_OK_, officeart::kWrongRecordType, status::kFail};
const std::set<HRESULT> kWalkResults = {status::S_OK_, status::kFail};
const std::set<HRESULT> kDrawingResults = {status::S_OK_, status::kFail, officeart::kWrongRecordType,
                                           officeart::kNoContainerHeader};

// Parses and builds each drawing container of the bytes as a library loads
// one; the number built.
int buildDrawings(IStream* stream, const QByteArray& bytes) {
    int built = 0;
    for (uint64_t at : ZRecordWalk::findContainers(bytes)) {
        if (uint8_t(bytes[int(at) + 2]) != 0x02) continue;  // anything but a drawing container
        ioreader::ZStreamReader::seek(stream, at);
        auto* drawing = new ZDrawingContainerParseEx;
        EXPECT_TRUE(kDrawingResults.count(drawing->Parse(stream))) << at;
        DgShapeNode* root = createShapeNode();
        {
            ZDgIOSourceImplEx source;
            EXPECT_EQ(source.LoadDrawing(drawing, root), 0);
        }
        drawing->release();
        delete root;
        ++built;
    }
    return built;
}

// Walks every stream of the storage and of the storages inside it.
void walkStorage(IStorage* storage, ZRecordWalk& walk, int& containers, int& drawings) {
    support::forEachStream(storage, [&](IStream* stream) {
        const QByteArray bytes = support::readAll(stream);
        for (uint64_t at : ZRecordWalk::findContainers(bytes)) {
            HRESULT group = 0;
            const HRESULT hr = walk.walkContainerAt(stream, at, ioreader::ZStreamReader::kNoLimit, &group);
            EXPECT_TRUE(kGroupResults.count(group)) << std::hex << group;
            EXPECT_TRUE(kWalkResults.count(hr)) << std::hex << hr;
            ++containers;
        }
        drawings += buildDrawings(stream, bytes);
        stream->Release();
    });
}

struct FileWalk {
    bool opened = false;
    int containers = 0;
    int drawings = 0;  // drawing containers parsed and built
    ZRecordWalk::Counts counts;
};

// Opens the file as the library would and walks it; the checks that hold
// for every file, whatever it holds, are made on the way.
FileWalk walkFile(const QString& path) {
    FileWalk w;
    ZRecordWalk walk(ZRecordWalk::kTables | ZRecordWalk::kStores);
    const int64_t bodies = hostsim::PropertyBlocks::liveBodies();
    const int64_t blocks = hostsim::PropertyBlocks::liveBlocks();
    if (support::holdsBareRecords(path)) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        IStream* stream = support::memoryStream(bytes);
        EXPECT_TRUE(stream);
        if (!stream) return w;
        w.opened = true;
        EXPECT_TRUE(kWalkResults.count(walk.walkRun(stream)));
        w.drawings = buildDrawings(stream, bytes);
        stream->Release();
        w.containers = int(walk.counts().groupPictures.size());
    } else {
        IStorage* root = nullptr;
        const int refusedBefore = StorageServices::instance().log.count(QStringLiteral("stg refused "));
        const HRESULT hr = StgOpenStorage(reinterpret_cast<const char16_t*>(path.utf16()), nullptr,
                                          stgm::kTransacted, nullptr, 0, &root);
        w.opened = SUCCEEDED(hr) && root;
        if (!w.opened) {
            // Refused with a failure, and said so once.
            EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
            EXPECT_EQ(StorageServices::instance().log.count(QStringLiteral("stg refused ")) - refusedBefore, 1);
        } else {
            walkStorage(root, walk, w.containers, w.drawings);
            root->Release();
        }
    }
    w.counts = walk.counts();
    EXPECT_EQ(hostsim::PropertyBlocks::liveBodies(), bodies);
    EXPECT_EQ(hostsim::PropertyBlocks::liveBlocks(), blocks);
    return w;
}

// Whatever files the folder holds: each opens or is refused, every walk ends
// with one of its results, and nothing stays open.
TEST(CorpusWalkTest, EveryFileOpensOrIsRefusedAndEveryWalkEnds) {
    const QStringList files = support::corpusFiles(support::corpusFolder("drawings"));
    if (files.isEmpty()) GTEST_SKIP() << "no drawing files under " << support::corpusRoot().toStdString();
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const support::OpenObjects before = support::OpenObjects::now();
        walkFile(path);
        support::expectOpenAsBefore(before);
    }
}

// What is known of the shared corpus's files; a row whose file is not in the
// folder is skipped.
struct CorpusFile {
    const char* name;
    bool opens;
    std::vector<int> groupPictures;  // entries of each drawing group's picture store; empty: not checked
    bool drawings = true;            // holds drawing containers
};

void PrintTo(const CorpusFile& f, std::ostream* os) { *os << f.name; }

class CorpusWalkFileTest : public ::testing::TestWithParam<CorpusFile> {
protected:
    void TearDown() override { support::expectOpenAsBefore(atStart); }
    const support::OpenObjects atStart = support::OpenObjects::now();
};

TEST_P(CorpusWalkFileTest, OpensAndWalksEveryContainer) {
    const CorpusFile& f = GetParam();
    const QString dir = support::corpusFolder("drawings");
    if (dir.isEmpty()) GTEST_SKIP() << "no corpus";
    const QString path = QDir(dir).absoluteFilePath(QString::fromLatin1(f.name));
    if (!QFileInfo::exists(path)) GTEST_SKIP() << "not in the corpus: " << f.name;

    const FileWalk w = walkFile(path);
    ASSERT_EQ(w.opened, f.opens);
    if (!w.opened) return;
    if (!support::holdsBareRecords(path)) {
        EXPECT_GT(w.containers, 0);
    }
    EXPECT_GT(w.counts.records, 0u);
    EXPECT_EQ(w.drawings > 0, f.drawings) << w.drawings;
    if (!f.groupPictures.empty()) {
        EXPECT_EQ(w.counts.groupPictures, f.groupPictures);
    }
}

const CorpusFile kFiles[] = {
    {"customGeo.ppt", true, {30}},
    {"pictures.ppt", true, {5}},
    {"42474-2.ppt", true, {10}},
    {"49541_symbol_map.ppt", true, {}},
    {"missing-moveto.ppt", true, {}},
    {"57272_corrupted_usereditatom.ppt", true, {}},
    {"backgrounds.ppt", true, {}},
    {"text_shapes.ppt", true, {}},
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-5018229722382336.ppt", false, {}},
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-6360479850954752.ppt", false, {}},
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-5018229722382336.officeart", true, {}},
    {"clusterfuzz-testcase-minimized-POIHSLFFuzzer-6360479850954752.officeart", true, {}},
    {"WithArtShapes.doc", true, {}},
    {"saved-by-table.doc", true, {}},
    {"clusterfuzz-testcase-minimized-POIHWPFFuzzer-5440721166139392.doc", true, {}},
    {"SolverContainerAfterSPGR.xls", true, {}},
    {"DrawingContinue.xls", true, {}},
    {"37376.xls", true, {}},
    {"Container.dat", true, {}, false},  // a drawing group alone
};

INSTANTIATE_TEST_SUITE_P(Files, CorpusWalkFileTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return support::rowName(info.param.name); });

}  // namespace
