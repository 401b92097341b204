// The read-only memory stream, as a reader of stored records uses it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gallery/rtf/s_read_stream.h"

namespace {

// Each byte is the digit of its own offset, so the bytes a read returns tell where it began.
const uint8_t kTen[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};

uint64_t position(IStream& s) {
    // The all-ones start value is no valid position, so a Seek that fails to report one cannot
    // pass for a correct answer.
    ULARGE_INTEGER pos{~0ull};
    s.Seek(LARGE_INTEGER{0}, STREAM_SEEK_CUR, &pos);
    return pos.QuadPart;
}

TEST(SReadStreamTest, ReadPastTheEndReportsWhatWasLeft) {
    zfc::ZSReadStream s(kTen, kTen + 10);
    ASSERT_EQ(status::S_OK_, s.Seek(LARGE_INTEGER{6}, STREAM_SEEK_SET, nullptr));
    uint8_t buf[10] = {};
    uint32_t got = 99;
    // A short read still succeeds: from offset 6 only 4 of the 10 bytes asked for exist. At the
    // end the result is S_OK_ with a count of 0, so a caller has to go by the count, not the
    // result.
    EXPECT_EQ(status::S_OK_, s.Read(buf, 10, &got));
    EXPECT_EQ(4u, got);
    EXPECT_EQ(0, std::memcmp(buf, "6789", 4));
    EXPECT_EQ(10u, position(s));
    EXPECT_EQ(status::S_OK_, s.Read(buf, 10, &got));
    EXPECT_EQ(0u, got);
}

// start is set first from the beginning of the stream, then move is applied relative to origin; a
// refused move must leave position equal to start.
struct SeekCase {
    const char* name;
    int64_t start;
    int64_t move;
    uint32_t origin;
    HRESULT result;
    uint64_t position;  // afterwards
};
void PrintTo(const SeekCase& c, std::ostream* os) { *os << c.name; }

// The valid positions run from 0 to 10, the end included: 10 - 3 = 7 is taken, 10 + 1 = 11 and 4 -
// 5 = -1 are refused. The INT64_MIN row has the most negative move there is, and origin 3 is one
// past STREAM_SEEK_END.
constexpr SeekCase kSeeks[] = {
    {"BackFromTheEnd", 0, -3, STREAM_SEEK_END, status::S_OK_, 7},
    {"PastTheEndIsRefused", 4, 1, STREAM_SEEK_END, status::kAccessDenied, 4},
    {"BeforeTheStartIsRefused", 4, -5, STREAM_SEEK_CUR, status::kAccessDenied, 4},
    {"ForwardFromHere", 2, 5, STREAM_SEEK_CUR, status::S_OK_, 7},
    {"ToTheEndExactly", 0, 10, STREAM_SEEK_SET, status::S_OK_, 10},
    {"FarNegativeFromTheStart", 3, INT64_MIN, STREAM_SEEK_SET, status::kAccessDenied, 3},
    {"UnknownOrigin", 3, 0, 3, status::kInvalidArg, 3},
};

class SReadStreamSeekTest : public ::testing::TestWithParam<SeekCase> {};

TEST_P(SReadStreamSeekTest, MovesOrKeepsThePosition) {
    const SeekCase& c = GetParam();
    zfc::ZSReadStream s(kTen, kTen + 10);
    ASSERT_EQ(status::S_OK_, s.Seek(LARGE_INTEGER{c.start}, STREAM_SEEK_SET, nullptr));
    ULARGE_INTEGER reported{~0ull};
    EXPECT_EQ(c.result, s.Seek(LARGE_INTEGER{c.move}, c.origin, &reported));
    // The reported position is checked only after success; for refusals the stream is asked again
    // below.
    if (c.result == status::S_OK_) {
        EXPECT_EQ(c.position, reported.QuadPart);
    }
    EXPECT_EQ(c.position, position(s));
}

INSTANTIATE_TEST_SUITE_P(Cases, SReadStreamSeekTest, ::testing::ValuesIn(kSeeks),
                         [](const ::testing::TestParamInfo<SeekCase>& info) { return std::string(info.param.name); });

TEST(SReadStreamTest, AnswersOnlyItsOwnInterfaces) {
    zfc::ZSReadStream s(kTen, kTen + 10);
    void* out = nullptr;
    EXPECT_EQ(status::S_OK_, s.QueryInterface(iids::IUnknown, &out));
    EXPECT_EQ(static_cast<IStream*>(&s), out);
    EXPECT_EQ(status::S_OK_, s.QueryInterface(iids::IStream, &out));
    EXPECT_EQ(static_cast<IStream*>(&s), out);
    // Set to something other than null, so the check shows that the refusal itself clears the
    // pointer. ISequentialStream is refused although it is IStream's base in COM.
    out = &s;
    EXPECT_EQ(status::kNoInterface, s.QueryInterface(iids::ISequentialStream, &out));
    EXPECT_EQ(nullptr, out);
    // It lives on its owner's stack: counting does nothing.
    EXPECT_EQ(0u, s.AddRef());
    EXPECT_EQ(1u, s.Release());
}

TEST(SReadStreamTest, RefusesEveryChange) {
    zfc::ZSReadStream s(kTen, kTen + 10);
    uint32_t n = 0;
    EXPECT_EQ(status::kNotImpl, s.Write("x", 1, &n));
    EXPECT_EQ(status::kNotImpl, s.SetSize(ULARGE_INTEGER{1}));
    EXPECT_EQ(status::kNotImpl, s.Revert());
    EXPECT_EQ(status::kNotImpl, s.LockRegion(ULARGE_INTEGER{0}, ULARGE_INTEGER{1}, 0));
    EXPECT_EQ(status::kNotImpl, s.UnlockRegion(ULARGE_INTEGER{0}, ULARGE_INTEGER{1}, 0));
    EXPECT_EQ(status::S_OK_, s.Commit(0));
    STATSTG st;
    // Starts non-zero so that the check shows Stat writes this field itself.
    st.type = 7;
    EXPECT_EQ(status::S_OK_, s.Stat(&st, 0));
    EXPECT_EQ(10u, st.cbSize.QuadPart);
    EXPECT_EQ(0u, st.type);
}

TEST(SReadStreamTest, CloneIsCountedAndStartsWhereTheOriginalIs) {
    zfc::ZSReadStream s(kTen, kTen + 10);
    s.Seek(LARGE_INTEGER{3}, STREAM_SEEK_SET, nullptr);
    IStream* clone = nullptr;
    ASSERT_EQ(status::S_OK_, s.Clone(&clone));
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(2u, clone->AddRef());
    void* again = nullptr;
    // This takes a reference too: the count goes from 2 to 3, and so the next two releases answer
    // 2 and 1.
    EXPECT_EQ(status::S_OK_, clone->QueryInterface(iids::IStream, &again));
    EXPECT_EQ(2u, clone->Release());
    EXPECT_EQ(1u, clone->Release());
    uint8_t b = 0;
    uint32_t got = 0;
    clone->Read(&b, 1, &got);
    EXPECT_EQ('3', b);
    EXPECT_EQ(3u, position(s));  // the original did not move
    // The last reference goes here; the clone must not be used afterwards.
    EXPECT_EQ(0u, clone->Release());
}

// A target that keeps what it is given and answers as it is told.
class Sink final : public zbase::ZNonAddRefReleaseUnknown<IStream> {
public:
    HRESULT QueryInterface(const GUID&, void**) override { return status::kNoInterface; }
    HRESULT Read(void*, uint32_t, uint32_t*) override { return status::kNotImpl; }
    HRESULT Write(const void* b, uint32_t cb, uint32_t* w) override {
        // room limits each call and is not used up by it; bytes beyond it are dropped and w tells
        // the shorter count.
        const uint32_t n = cb < room ? cb : room;
        bytes.append(static_cast<const char*>(b), n);
        if (w) *w = n;
        return answer;
    }
    HRESULT Seek(LARGE_INTEGER, uint32_t, ULARGE_INTEGER*) override { return status::kNotImpl; }
    HRESULT SetSize(ULARGE_INTEGER) override { return status::kNotImpl; }
    HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return status::kNotImpl; }
    HRESULT Commit(uint32_t) override { return 0; }
    HRESULT Revert() override { return status::kNotImpl; }
    HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) override { return status::kNotImpl; }
    HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, uint32_t) override { return status::kNotImpl; }
    HRESULT Stat(STATSTG*, uint32_t) override { return status::kNotImpl; }
    HRESULT Clone(IStream**) override { return status::kNotImpl; }

    std::string bytes;
    uint32_t room = 1000;
    HRESULT answer = status::S_OK_;
};

TEST(SReadStreamTest, CopyToHandsOnTheRestAndTheTargetsAnswer) {
    zfc::ZSReadStream s(kTen, kTen + 10);
    s.Seek(LARGE_INTEGER{7}, STREAM_SEEK_SET, nullptr);
    Sink sink;
    sink.room = 2;
    sink.answer = status::S_FALSE_;
    ULARGE_INTEGER read{0}, written{0};
    // From offset 7 only 3 of the 100 bytes asked for exist. The sink takes 2, so read and written
    // differ, and the source still ends at 10: the byte the sink dropped is not given back.
    EXPECT_EQ(status::S_FALSE_, s.CopyTo(&sink, ULARGE_INTEGER{100}, &read, &written));
    EXPECT_EQ(3u, read.QuadPart);
    EXPECT_EQ(2u, written.QuadPart);
    EXPECT_EQ("78", sink.bytes);
    EXPECT_EQ(10u, position(s));
}

}  // namespace
