// The stand-in's compound files and global memory, as the library reaches
// them: StgOpenStorage, the storage calls, byte streams and their failures.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "host/global_memory.h"
#include "host/storage.h"
#include "hostsim/hostsim.h"
#include "support/open_objects.h"

namespace {

using hostsim::StorageServices;

// One instance serves the whole process, so its log, its injected faults and its open counts
// outlive a test. The fixture clears the first two and compares the last with a snapshot.
StorageServices& services() { return StorageServices::instance(); }

// Reads up to the terminating zero and copies the text, so the source may be freed right after.
QString u16(const char16_t* s) { return QString::fromUtf16(s); }

struct Element {
    QString name;
    uint32_t type;
    uint64_t size;
};

// Lists the direct children only. A failed enumeration gives an empty list, which a caller cannot
// tell from an empty storage.
std::vector<Element> elementsOf(IStorage* storage) {
    std::vector<Element> out;
    IEnumSTATSTG* list = nullptr;
    if (storage->EnumElements(0, nullptr, 0, &list) != 0) return out;
    STATSTG s;
    // One element is fetched at a time, so the fetched count may be null, and any status other
    // than S_OK_ ends the loop.
    while (list->Next(1, &s, nullptr) == status::S_OK_) {
        out.push_back({u16(s.pwcsName), s.type, s.cbSize.QuadPart});
        // The enumerator hands over each name as task memory that the caller must free.
        CoTaskMemFree(s.pwcsName);
    }
    list->Release();
    return out;
}

// Reads from the stream's current position, not from its start, which the clone tests depend on.
// The small buffer forces several reads: ten bytes arrive as 7 and 3, and a read of 0 ends the
// loop. Any non-negative status is accepted, so a short read reported as S_FALSE_ still adds its
// bytes.
QByteArray readAll(IStream* stream) {
    QByteArray out;
    char buffer[7];
    uint32_t n = 0;
    while (stream->Read(buffer, sizeof buffer, &n) >= 0 && n > 0) out.append(buffer, int(n));
    return out;
}

// Each test gets a freshly written compound file in its own temporary folder. SetUp records how
// many storages, streams and blocks are open, and TearDown expects the same numbers again, so a
// test must release everything it opens. The helpers storages(), streams() and blocks() count from
// that snapshot and are not disturbed by objects that were open earlier.
class CompoundStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before anything can be opened, as it is the baseline for the counts and for the
        // check in TearDown.
        atStart = support::OpenObjects::now();
        // The log of this test alone.
        services().log.clear();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("lib.rpk"));
        // A slash in a name makes nested storages, and a trailing one makes a storage without
        // children. The 5000-byte stream is above the compound format's 4096-byte limit for small
        // streams and the others are below it, so both ways of storing a stream occur.
        ASSERT_TRUE(hostsim::CompoundWriter::write(
            path, {{QStringLiteral("a"), QByteArray("lower")},
                   {QStringLiteral("Z"), QByteArray("upper")},
                   {QStringLiteral("\u00e9"), QByteArray(5000, 'x')},
                   {QStringLiteral("1.Cat/Category Icon"), QByteArray("icon")},
                   {QStringLiteral("1.Cat/1.Item/Office Drawing Shape Format"), QByteArray("0123456789")},
                   {QStringLiteral("empty/"), QByteArray()}}));
    }
    void TearDown() override {
        // Faults left over from a test would otherwise strike calls in the next one.
        services().clearFaults();
        support::expectOpenAsBefore(atStart);
    }
    // Opened by this test.
    int storages() const { return services().openStorages - atStart.storages; }
    int streams() const { return services().openStreams - atStart.streams; }
    int blocks() const { return services().openBlocks - atStart.blocks; }
    // Opens the file for reading and passes the reference to the caller, who must release it. A
    // failure is recorded without ending the test, and the result is then null.
    IStorage* open() {
        IStorage* root = nullptr;
        EXPECT_EQ(StgOpenStorage(reinterpret_cast<const char16_t*>(path.utf16()), nullptr, stgm::kTransacted,
                                 nullptr, 0, &root),
                  0);
        return root;
    }

    support::OpenObjects atStart;
    QTemporaryDir dir;
    QString path;
};

// The order is that of plain UTF-16 values: 1 is 0x31, Z is 0x5A, a is 0x61, e is 0x65 and the
// accented letter is 0xE9. Ignoring case would put a before Z, and sorting by length first would
// move 1.Cat behind the single letters.
TEST_F(CompoundStorageTest, ListsChildrenByCodeUnitsWithKindAndSize) {
    IStorage* root = open();
    ASSERT_TRUE(root);
    const std::vector<Element> got = elementsOf(root);
    const std::vector<Element> want = {{QStringLiteral("1.Cat"), STGTY_STORAGE, 0},
                                       {QStringLiteral("Z"), STGTY_STREAM, 5},
                                       {QStringLiteral("a"), STGTY_STREAM, 5},
                                       {QStringLiteral("empty"), STGTY_STORAGE, 0},
                                       {QStringLiteral("\u00e9"), STGTY_STREAM, 5000}};
    // Stops the test on a different count, because the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << i;
        EXPECT_EQ(got[i].type, want[i].type) << i;
        EXPECT_EQ(got[i].size, want[i].size) << i;
    }
    EXPECT_EQ(storages(), 1);
    root->Release();
}

TEST_F(CompoundStorageTest, OpensNestedStoragesAndStreams) {
    IStorage* root = open();
    IStorage* cat = nullptr;
    ASSERT_EQ(root->OpenStorage(u"1.Cat", nullptr, stgm::kShareExclusive, nullptr, 0, &cat), 0);
    STATSTG s;
    // Stat gives the storage's own name without its path, and with STATFLAG_DEFAULT that name is
    // allocated for the caller to free.
    ASSERT_EQ(cat->Stat(&s, STATFLAG_DEFAULT), 0);
    EXPECT_EQ(u16(s.pwcsName), QStringLiteral("1.Cat"));
    EXPECT_EQ(s.type, uint32_t(STGTY_STORAGE));
    CoTaskMemFree(s.pwcsName);
    IStorage* item = nullptr;
    ASSERT_EQ(cat->OpenStorage(u"1.Item", nullptr, stgm::kShareExclusive, nullptr, 0, &item), 0);
    IStream* stream = nullptr;
    ASSERT_EQ(item->OpenStream(u"Office Drawing Shape Format", nullptr, stgm::kShareExclusive, 0, &stream), 0);
    EXPECT_EQ(readAll(stream), QByteArray("0123456789"));
    // The root, 1.Cat and 1.Item are each open through a reference of their own.
    EXPECT_EQ(storages(), 3);
    EXPECT_EQ(streams(), 1);
    stream->Release();
    item->Release();
    cat->Release();
    root->Release();
}

// Two bytes of "lower" are read before cloning, so the clone starts at offset 2 and yields "wer".
// Reading it to the end must leave the first stream at 2, from where it yields "wer" as well.
TEST_F(CompoundStorageTest, ClonesAreIndependentCursors) {
    IStorage* root = open();
    IStream* stream = nullptr;
    ASSERT_EQ(root->OpenStream(u"a", nullptr, stgm::kShareExclusive, 0, &stream), 0);
    char two[2];
    uint32_t n = 0;
    ASSERT_EQ(stream->Read(two, 2, &n), 0);
    IStream* clone = nullptr;
    ASSERT_EQ(stream->Clone(&clone), 0);
    root->Release();  // the streams keep their bytes
    EXPECT_EQ(readAll(clone), QByteArray("wer"));
    ULARGE_INTEGER at{0};
    // Moving by 0 from the current position changes nothing and only reports where the stream
    // stands.
    ASSERT_EQ(stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_CUR, &at), 0);
    EXPECT_EQ(at.QuadPart, 2u);
    EXPECT_EQ(readAll(stream), QByteArray("wer"));
    clone->Release();
    stream->Release();
}

struct Refusal {
    const char* name;
    const char16_t* element;  // opened as a stream of the root; null: the file itself
    uint32_t mode;
    HRESULT want;
};

// Makes googletest print the row's name in failures instead of the raw bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// The fixture already derives from Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class StorageRefusalTest : public CompoundStorageTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(StorageRefusalTest, FailsWithAStatusAndNothingOpen) {
    const Refusal& r = GetParam();
    if (!r.element) {
        // Starts as a non-null value that is never dereferenced, so the check for null proves that
        // the failing call itself cleared the pointer.
        IStorage* root = reinterpret_cast<IStorage*>(1);
        EXPECT_EQ(StgOpenStorage(reinterpret_cast<const char16_t*>(path.utf16()), nullptr, r.mode, nullptr, 0, &root),
                  r.want);
        EXPECT_EQ(root, nullptr);
        return;
    }
    IStorage* root = open();
    IStream* stream = reinterpret_cast<IStream*>(1);
    EXPECT_EQ(root->OpenStream(r.element, nullptr, r.mode, 0, &stream), r.want);
    EXPECT_EQ(stream, nullptr);
    root->Release();
}

// Write access is refused for the file and for a stream that exists. Asking for a storage as a
// stream gives the same status as an unknown name, while an empty name has a status of its own.
constexpr Refusal kRefusals[] = {
    {"file_for_writing", nullptr, stgm::kReadWrite | stgm::kTransacted, status::kStgAccessDenied},
    {"stream_for_writing", u"a", stgm::kWrite | stgm::kShareExclusive, status::kStgAccessDenied},
    {"unknown_stream", u"b", stgm::kShareExclusive, status::kStgFileNotFound},
    {"storage_as_stream", u"1.Cat", stgm::kShareExclusive, status::kStgFileNotFound},
    {"empty_name", u"", stgm::kShareExclusive, status::kStgInvalidName},
};
INSTANTIATE_TEST_SUITE_P(Cases, StorageRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompoundStorageTest, RefusesWhatIsNoCompoundFileIntoTheLog) {
    const QString bad = dir.filePath(QStringLiteral("bad.rpk"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Long enough to hold a compound file header of 512 bytes, so the refusal comes from the
    // content and not from the size.
    f.write(QByteArray(1024, 'z'));
    f.close();
    IStorage* root = nullptr;
    EXPECT_EQ(StgOpenStorage(reinterpret_cast<const char16_t*>(bad.utf16()), nullptr, 0, nullptr, 0, &root),
              status::kStgInvalidHeader);
    // Checked before the missing file is tried, so the count covers the bad file alone.
    EXPECT_EQ(services().log.count(QStringLiteral("stg refused ")), 1);
    const QString missing = dir.filePath(QStringLiteral("none.rpk"));
    EXPECT_EQ(StgOpenStorage(reinterpret_cast<const char16_t*>(missing.utf16()), nullptr, 0, nullptr, 0, &root),
              status::kStgFileNotFound);
    EXPECT_EQ(root, nullptr);
}

// libgsf reports the broken block table as a critical of its own, which goes
// to the stand-in's log instead of stopping the process.
TEST_F(CompoundStorageTest, ATruncatedFileIsRefusedWithLibgsfsMessagesLogged) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    IStorage* root = nullptr;
    // Cutting the end leaves the header intact, so the damage shows only when the block table is
    // followed. Opening from bytes involves no path, and the log entry says "bytes" instead.
    EXPECT_EQ(StorageServices::openStorageOnBytes(bytes.left(bytes.size() - 1024), &root), status::kStgInvalidHeader);
    EXPECT_EQ(root, nullptr);
    // At least one, since libgsf decides how many messages it emits for one broken file.
    EXPECT_GE(services().log.count(QStringLiteral("gsf critical: ")), 1);
    EXPECT_EQ(services().log.count(QStringLiteral("stg refused bytes: ")), 1);
}

// A fault with a count of 1 strikes once: the first seek fails and the same seek then succeeds.
// The failing read is a short one, which returns 2 of the 4 bytes asked for with S_FALSE_, a
// status that SUCCEEDED would accept, so callers have to look at the byte count.
TEST_F(CompoundStorageTest, InjectedStreamFailures) {
    IStorage* root = open();
    IStream* stream = nullptr;
    ASSERT_EQ(root->OpenStream(u"a", nullptr, stgm::kShareExclusive, 0, &stream), 0);
    root->Release();
    services().fail(QStringLiteral("StreamRead"), 1);
    services().fail(QStringLiteral("StreamSeek"), 1);
    services().fail(QStringLiteral("StreamClone"));
    char buffer[4];
    // Starts at 9 so that the 2 checked below must have been written by the read.
    uint32_t n = 9;
    EXPECT_EQ(stream->Read(buffer, 4, &n), status::S_FALSE_);
    EXPECT_EQ(n, 2u);  // short
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr), status::kStgSeekError);
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_SET, nullptr), 0);
    IStream* clone = reinterpret_cast<IStream*>(1);
    EXPECT_EQ(stream->Clone(&clone), status::kStgInsufficientMemory);
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(services().faults.calls(QStringLiteral("StreamRead")), 1);
    stream->Release();
}

TEST_F(CompoundStorageTest, GlobalBlockStreamOwnsItsBlock) {
    // The zero fill matters later: only three bytes are written, and the stream is expected to
    // give "pic" followed by three zeros.
    HGLOBAL block = _XGblAlloc(gmem::kMoveable | gmem::kZeroInit, 6);
    ASSERT_TRUE(block);
    auto* bytes = static_cast<char*>(_XGblLock(block));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(QByteArray(bytes, 6), QByteArray(6, '\0'));
    std::memcpy(bytes, "pic", 3);
    _XGblUnlock(block);
    IStream* stream = nullptr;
    // The second argument, 1, gives the block to the stream, so the test does not free it. The
    // clone shares that ownership, and the block goes away with the last of the two.
    ASSERT_EQ(_XCreateStreamOnHGBL(block, 1, &stream), 0);
    IStream* clone = nullptr;
    ASSERT_EQ(stream->Clone(&clone), 0);
    stream->Release();
    EXPECT_EQ(blocks(), 1);  // the clone keeps it
    EXPECT_EQ(readAll(clone), QByteArray("pic\0\0\0", 6));
    clone->Release();
    EXPECT_EQ(blocks(), 0);

    // Fails just the next allocation, which must give null and leave no block open for TearDown to
    // find.
    services().fail(QStringLiteral("GblAlloc"), 1);
    EXPECT_EQ(_XGblAlloc(gmem::kMoveable, 6), nullptr);
}

TEST_F(CompoundStorageTest, OpensFromBytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    IStorage* root = nullptr;
    ASSERT_EQ(StorageServices::openStorageOnBytes(f.readAll(), &root), 0);
    // Five top-level elements: what lies inside 1.Cat is not counted.
    EXPECT_EQ(elementsOf(root).size(), 5u);
    root->Release();
    EXPECT_EQ(StorageServices::openStorageOnBytes(QByteArray("short"), &root), status::kStgInvalidHeader);
}

}  // namespace
