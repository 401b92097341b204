// Every corpus drawing file, opened as the library would open it and walked
// record by record: compound files through StgOpenStorage (each stream
// scanned for drawing containers), bare record files as one run of records.
// Every drawing container found is also parsed and built into shape records.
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
#include "support/record_builder.h"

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

QByteArray readAll(IStream* stream) {
    STATSTG s;
    if (stream->Stat(&s, STATFLAG_NONAME) != 0 || s.cbSize.QuadPart > (1u << 30)) return {};
    QByteArray bytes(int(s.cbSize.QuadPart), '\0');
    uint32_t n = 0;
    stream->Read(bytes.data(), uint32_t(bytes.size()), &n);
    bytes.truncate(int(n));
    return bytes;
}

// Walks every stream of the storage and of the storages inside it.
void walkStorage(IStorage* storage, ZRecordWalk& walk, int& containers, int& drawings) {
    IEnumSTATSTG* list = nullptr;
    ASSERT_EQ(storage->EnumElements(0, nullptr, 0, &list), 0);
    STATSTG s;
    while (list->Next(1, &s, nullptr) == status::S_OK_) {
        if (s.type == STGTY_STORAGE) {
            IStorage* child = nullptr;
            if (storage->OpenStorage(s.pwcsName, nullptr, stgm::kShareExclusive, nullptr, 0, &child) == 0) {
                walkStorage(child, walk, containers, drawings);
                child->Release();
            }
        } else if (s.type == STGTY_STREAM) {
            IStream* stream = nullptr;
            if (storage->OpenStream(s.pwcsName, nullptr, stgm::kShareExclusive, 0, &stream) == 0) {
                const QByteArray bytes = readAll(stream);
                for (uint64_t at : ZRecordWalk::findContainers(bytes)) {
                    HRESULT group = 0;
                    const HRESULT hr = walk.walkContainerAt(stream, at, ioreader::ZStreamReader::kNoLimit, &group);
                    EXPECT_TRUE(kGroupResults.count(group)) << std::hex << group;
                    EXPECT_TRUE(kWalkResults.count(hr)) << std::hex << hr;
                    ++containers;
                }
                drawings += buildDrawings(stream, bytes);
                stream->Release();
            }
        }
        CoTaskMemFree(s.pwcsName);
    }
    list->Release();
}

struct CorpusFile {
    const char* name;
    bool opens;
    std::vector<int> groupPictures;  // entries of each drawing group's picture store; empty: not checked
    bool drawings = true;            // holds drawing containers
};

void PrintTo(const CorpusFile& f, std::ostream* os) { *os << f.name; }

class CorpusWalkTest : public ::testing::TestWithParam<CorpusFile> {
protected:
    void TearDown() override {
        EXPECT_EQ(StorageServices::instance().openStorages, 0);
        EXPECT_EQ(StorageServices::instance().openStreams, 0);
        EXPECT_EQ(StorageServices::instance().openBlocks, 0);
    }
};

TEST_P(CorpusWalkTest, OpensAndWalksEveryContainer) {
    const CorpusFile& f = GetParam();
    const QString dir = support::corpusFolder("drawings");
    if (dir.isEmpty()) GTEST_SKIP() << "no corpus";
    const QString path = QDir(dir).absoluteFilePath(QString::fromLatin1(f.name));
    if (!QFileInfo::exists(path)) GTEST_SKIP() << "not in the corpus: " << f.name;

    ZRecordWalk walk(ZRecordWalk::kTables | ZRecordWalk::kStores);
    int containers = 0;
    int drawings = 0;
    const int64_t bodies = hostsim::PropertyBlocks::liveBodies();
    const int64_t blocks = hostsim::PropertyBlocks::liveBlocks();
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("dat") || suffix == QLatin1String("officeart")) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        IStream* stream = support::memoryStream(bytes);
        ASSERT_TRUE(stream);
        EXPECT_TRUE(kWalkResults.count(walk.walkRun(stream)));
        drawings = buildDrawings(stream, bytes);
        stream->Release();
        containers = int(walk.counts().groupPictures.size());
    } else {
        IStorage* root = nullptr;
        const int refusedBefore = StorageServices::instance().log.count(QStringLiteral("stg refused "));
        const HRESULT hr = StgOpenStorage(reinterpret_cast<const char16_t*>(path.utf16()), nullptr,
                                          stgm::kTransacted, nullptr, 0, &root);
        ASSERT_EQ(SUCCEEDED(hr), f.opens) << std::hex << hr;
        if (!root) {
            EXPECT_EQ(StorageServices::instance().log.count(QStringLiteral("stg refused ")) - refusedBefore, 1);
            return;
        }
        walkStorage(root, walk, containers, drawings);
        root->Release();
        EXPECT_GT(containers, 0);
    }
    EXPECT_GT(walk.counts().records, 0u);
    EXPECT_EQ(drawings > 0, f.drawings) << drawings;
    EXPECT_EQ(hostsim::PropertyBlocks::liveBodies(), bodies);
    EXPECT_EQ(hostsim::PropertyBlocks::liveBlocks(), blocks);
    if (!f.groupPictures.empty()) {
        EXPECT_EQ(walk.counts().groupPictures, f.groupPictures);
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

std::string rowName(const char* file) {
    std::string s(file);
    for (char& c : s)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusWalkTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return rowName(info.param.name); });

// Every file of the folder has its row, so that a file added is walked too.
TEST(CorpusWalkListTest, EveryDrawingFileHasARow) {
    const QString dir = support::corpusFolder("drawings");
    if (dir.isEmpty()) GTEST_SKIP() << "no corpus";
    std::set<QString> listed;
    for (const CorpusFile& f : kFiles) listed.insert(QString::fromLatin1(f.name));
    for (const QString& name : QDir(dir).entryList(QDir::Files)) {
        if (name.endsWith(QLatin1String(".md"))) continue;
        EXPECT_TRUE(listed.count(name)) << name.toStdString();
    }
}

}  // namespace
