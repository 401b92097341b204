// The picture store: its entries with names and picture bytes in global
// memory, and where a broken store stops.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gallery/officeart/bstore_parse_ex.h"
#include "gallery/officeart/result_codes.h"
#include "hostsim/hostsim.h"
#include "support/open_objects.h"
#include "support/record_builder.h"

namespace {

using hostsim::StorageServices;
using support::RecordBuilder;

// An entry's body: the fixed fields (a recognisable identifier, cbName) and what follows.
QByteArray entryBody(uint8_t nameLength, const QByteArray& rest) {
    RecordBuilder b;
    // The fixed fields take 2 + 16 + 2 + 3 * 4 + 4 = 36 bytes. The identifier starts at offset 2,
    // where the tests look for it, and the name length stands at offset 33. The size field counts
    // everything after the fixed fields, a name included.
    b.u8(5).u8(4).bytes(QByteArray(16, 'u')).u16(0xFF).u32(uint32_t(rest.size())).u32(1).u32(0);
    b.u8(0).u8(nameLength).u8(0).u8(0).bytes(rest);
    return b.data();
}

QByteArray utf16(const char16_t* s) {
    return QByteArray(reinterpret_cast<const char*>(s), int(2 * std::char_traits<char16_t>::length(s)));
}

struct Entry {
    uint32_t pictureType;
    QString name;  // null: none
    QByteArray data;
    bool hasStream;
};

struct StoreCase {
    const char* name;
    std::function<QByteArray()> bytes;
    HRESULT result;
    std::vector<Entry> entries;
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class PictureStoreTest : public ::testing::TestWithParam<StoreCase> {
protected:
    void TearDown() override {
        // Faults are cleared first, so that none is left for the next test in this process.
        StorageServices::instance().clearFaults();
        support::expectOpenAsBefore(atStart);
    }
    const support::OpenObjects atStart = support::OpenObjects::now();
};

QByteArray readAll(IStream* s) {
    // One Read from the stream's current position, up to 64 KB. The stream is not rewound, so a
    // second call would not give the same bytes.
    QByteArray out(64 * 1024, '\0');
    uint32_t n = 0;
    s->Read(out.data(), uint32_t(out.size()), &n);
    out.truncate(int(n));
    return out;
}

TEST_P(PictureStoreTest, ReadsTheEntries) {
    const StoreCase& c = GetParam();
    IStream* stream = support::memoryStream(c.bytes());
    auto* store = new ZBStoreParseEx;
    EXPECT_EQ(store->Parse(stream), c.result);
    // A failed parse keeps the entries read before the failure, so the count is checked whatever
    // the result was. It must match before the loop indexes the expected entries.
    ASSERT_EQ(store->count(), int(c.entries.size()));
    for (int i = 0; i < store->count(); ++i) {
        BlipEntry* e = nullptr;
        // The entry is borrowed: it is not released here and not used after the store's release.
        ASSERT_EQ(store->GetEntry(i, &e), 0);
        const Entry& want = c.entries[size_t(i)];
        EXPECT_EQ(e->pictureType, want.pictureType) << i;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(e->fbse + 2), 16), QByteArray(16, 'u')) << i;
        // fromUtf16 reads up to a terminator that the name's bytes do not have, so the store has
        // to add one.
        EXPECT_EQ(e->name ? QString::fromUtf16(e->name) : QString(), want.name) << i;
        EXPECT_EQ(e->name == nullptr, want.name.isNull()) << i;
        ASSERT_EQ(e->data != nullptr, want.hasStream) << i;
        if (e->data) {
            EXPECT_EQ(readAll(e->data), want.data) << i;
        }
    }
    BlipEntry* none = reinterpret_cast<BlipEntry*>(1);
    EXPECT_EQ(store->GetEntry(store->count(), &none), status::kInvalidArg);
    EXPECT_EQ(store->GetEntry(-1, &none), status::kInvalidArg);
    store->release();
    stream->Release();
}

// An embedded picture record, header and all.
QByteArray picture() { return RecordBuilder().atom(0xF01E, QByteArray("\x89PNG\r\n\x1a\n-bytes-", 16), 0x6E0).data(); }

// The expected picture type is the instance number in the entry's header, not the 5 and 4 in its
// body.
const StoreCase kStores[] = {
    {"fixed_fields_only",
     [] { return RecordBuilder().container(0xF001, RecordBuilder().atom(0xF007, entryBody(0, {}), 6), 1).data(); },
     status::S_OK_,
     {{6, QString(), {}, false}}},
    {"name_and_picture_kept_byte_for_byte",
     [] {
         // The name length counts UTF-16 units: 3 means 6 bytes, and what follows goes into the
         // stream together with the picture's own header.
         return RecordBuilder()
             .container(0xF001, RecordBuilder().atom(0xF007, entryBody(3, utf16(u"pic") + picture()), 6), 1)
             .data();
     },
     status::S_OK_,
     {{6, QStringLiteral("pic"), picture(), true}}},
    {"name_past_the_store",
     [] {
         RecordBuilder entries;
         // Twenty units need 40 bytes, but 2 follow the fixed fields and the store ends there. The
         // first entry stays.
         entries.atom(0xF007, entryBody(0, "one"), 2).header(2, 5, 0xF007, 40).bytes(entryBody(20, "ab"));
         return RecordBuilder().container(0xF001, entries, 2).data();
     },
     status::kFail,
     {{2, QString(), "one", true}}},
    {"other_record_between_entries",
     [] {
         RecordBuilder entries;
         // The entry after the foreign record is well formed, yet it is not reached: the parse
         // stops at the record of another type.
         entries.atom(0xF007, entryBody(0, {}), 2).atom(0xF00B, QByteArray(6, 'p')).atom(0xF007, entryBody(0, {}), 3);
         return RecordBuilder().container(0xF001, entries, 2).data();
     },
     officeart::kWrongRecordType,
     {{2, QString(), {}, false}}},
    // The fixed fields are read within the entry's own record, not from the next one.
    {"entry_shorter_than_its_fields",
     [] {
         RecordBuilder entries;
         // The first entry has 20 of its 36 bytes. The next record's 44 bytes would fill the gap
         // if the read were not bounded.
         entries.atom(0xF007, entryBody(0, {}).left(20), 2).atom(0xF007, entryBody(0, {}), 3);
         return RecordBuilder().container(0xF001, entries, 2).data();
     },
     status::kFail,
     {}},
    {"name_past_its_entry",
     [] {
         RecordBuilder entries;
         // Four units need 8 bytes and the entry has 2 left, so it is dropped whole.
         entries.atom(0xF007, entryBody(4, "ab"), 2).atom(0xF007, entryBody(0, {}), 3);
         return RecordBuilder().container(0xF001, entries, 2).data();
     },
     status::kFail,
     {}},
    {"not_a_store", [] { return RecordBuilder().container(0xF000, RecordBuilder()).data(); },
     officeart::kWrongRecordType, {}},
    {"short_header", [] { return QByteArray("\x0f\x00\x01\xf0", 4); }, officeart::kWrongRecordType, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, PictureStoreTest, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureStoreTest, AFailedAllocationKeepsTheEntryWithoutAStream) {
    RecordBuilder entries;
    entries.atom(0xF007, entryBody(0, "first"), 2).atom(0xF007, entryBody(0, "second"), 3);
    IStream* stream = support::memoryStream(RecordBuilder().container(0xF001, entries, 2).data());
    // The first entry's allocation fails and the second's does not. The five picture bytes of the
    // first must still be passed over, or the second header would be read from the wrong place.
    StorageServices::instance().fail(QStringLiteral("GblAlloc"), 1);
    auto* store = new ZBStoreParseEx;
    EXPECT_EQ(store->Parse(stream), status::S_OK_);
    ASSERT_EQ(store->count(), 2);
    BlipEntry* e = nullptr;
    store->GetEntry(0, &e);
    EXPECT_EQ(e->data, nullptr);
    store->GetEntry(1, &e);
    ASSERT_TRUE(e->data);
    EXPECT_EQ(readAll(e->data), QByteArray("second"));
    store->release();
    stream->Release();
}

TEST_F(PictureStoreTest, AShortPictureReadStopsTheParse) {
    RecordBuilder entries;
    entries.atom(0xF007, entryBody(0, {}), 2).atom(0xF007, entryBody(0, QByteArray(100, 'd')), 3);
    IStream* stream = support::memoryStream(RecordBuilder().container(0xF001, entries, 2).data());
    auto* store = new ZBStoreParseEx;
    // Reads: the store's header, the first entry's header and fields, the second's header and fields, its picture.
    StorageServices::instance().fail(QStringLiteral("StreamRead"), 6);
    EXPECT_EQ(store->Parse(stream), status::kFail);
    // The second entry's header and fields had been read, but an entry whose picture cannot be
    // read is not stored. A failed allocation, in contrast, keeps its entry.
    EXPECT_EQ(store->count(), 1);
    store->release();
    stream->Release();
}

}  // namespace
