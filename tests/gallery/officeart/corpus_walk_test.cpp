// Every corpus drawing file, opened as the library would open it and walked
// record by record: compound files through StgOpenStorage (each stream
// scanned for drawing containers), bare record files as one run of records.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <set>

#include "support/corpus_dir.h"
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
void walkStorage(IStorage* storage, ZRecordWalk& walk, int& containers) {
    IEnumSTATSTG* list = nullptr;
    ASSERT_EQ(storage->EnumElements(0, nullptr, 0, &list), 0);
    STATSTG s;
    while (list->Next(1, &s, nullptr) == status::S_OK_) {
        if (s.type == STGTY_STORAGE) {
            IStorage* child = nullptr;
            if (storage->OpenStorage(s.pwcsName, nullptr, stgm::kShareExclusive, nullptr, 0, &child) == 0) {
                walkStorage(child, walk, containers);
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
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("dat") || suffix == QLatin1String("officeart")) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        IStream* stream = support::memoryStream(file.readAll());
        ASSERT_TRUE(stream);
        EXPECT_TRUE(kWalkResults.count(walk.walkRun(stream)));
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
        walkStorage(root, walk, containers);
        root->Release();
        EXPECT_GT(containers, 0);
    }
    EXPECT_GT(walk.counts().records, 0u);
    if (!f.groupPictures.empty()) EXPECT_EQ(walk.counts().groupPictures, f.groupPictures);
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
    {"Container.dat", true, {}},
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
