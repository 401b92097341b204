// The RTF tokenizer's byte reader: refills, push-back over a window's start
// and a stream that cannot be moved back.
#include <gtest/gtest.h>

#include <vector>

#include "gallery/rtf/byte_reader.h"
#include "unseekable_stream.h"
#include "gallery/rtf/s_read_stream.h"
#include "gallery/rtf/zfc_exception.h"

namespace {

// Bytes whose value tells their offset apart across windows.
std::vector<uint8_t> pattern(size_t n) {
    std::vector<uint8_t> v(n);
    // The i / 251 term breaks the 256-byte period of i * 7: byte 0 is 0, while byte 256 is 1792 +
    // 1 = 1793, which masks to 1, so a reader that lands 256 bytes off gives a wrong value.
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t((i * 7 + i / 251) & 0xFF);
    return v;
}

constexpr uint32_t kWindow = zfc::ZByteReader::kWindow;

TEST(ByteReaderTest, SteppingBackOverTheWindowStartGivesTheByteBeforeIt) {
    const std::vector<uint8_t> bytes = pattern(5000);
    zfc::ZSReadStream stream(bytes.data(), bytes.data() + bytes.size());
    zfc::ZByteReader reader(&stream);
    for (uint32_t i = 0; i < kWindow; ++i) ASSERT_EQ(bytes[i], reader.getByte());
    EXPECT_EQ(bytes[kWindow], reader.peekByte());  // the next window is in
    // The peek has already loaded the second window, so this step leaves it and needs a seek; the
    // reads below show that no byte is lost or doubled by the reload.
    reader.ungetByte();
    EXPECT_EQ(bytes[kWindow - 1], reader.getByte());
    EXPECT_EQ(bytes[kWindow], reader.getByte());
    for (size_t i = kWindow + 1; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], reader.getByte());
    EXPECT_EQ(-1, reader.getByte());
    EXPECT_EQ(-1, reader.peekByte());
}

TEST(ByteReaderTest, SteppingBackAtTheStartDoesNothing) {
    const uint8_t bytes[] = {'a', 'b'};
    zfc::ZSReadStream stream(bytes, bytes + 2);
    zfc::ZByteReader reader(&stream);
    EXPECT_EQ('a', reader.peekByte());
    // Peeking consumed nothing, so the reader still stands at offset 0 and 'a' must come just
    // once.
    reader.ungetByte();
    EXPECT_EQ('a', reader.getByte());
    EXPECT_EQ('b', reader.getByte());
}

TEST(ByteReaderTest, SteppingBackAfterWholeWindowsWereReadGivesTheLastByteRead) {
    const std::vector<uint8_t> bytes = pattern(3 * kWindow + 100);
    zfc::ZSReadStream stream(bytes.data(), bytes.data() + bytes.size());
    zfc::ZByteReader reader(&stream);
    EXPECT_EQ(bytes[0], reader.getByte());
    std::vector<uint8_t> got(2 * kWindow + 10);
    ASSERT_EQ(got.size(), reader.readBytes(got.data(), got.size()));
    EXPECT_TRUE(std::equal(got.begin(), got.end(), bytes.begin() + 1));
    reader.ungetByte();
    // One byte was read before the bulk read, so its last byte has offset got.size(), not
    // got.size() - 1.
    EXPECT_EQ(bytes[got.size()], reader.getByte());
    std::vector<uint8_t> rest(kWindow * 2);
    // kWindow + 89 bytes are left, fewer than asked for, so the count returned is the short one.
    EXPECT_EQ(bytes.size() - got.size() - 1, reader.readBytes(rest.data(), rest.size()));
}

TEST(ByteReaderTest, AStreamThatCannotMoveBackRaisesTheSeeksResult) {
    const std::vector<uint8_t> bytes = pattern(kWindow + 10);
    Unseekable stream(bytes.data(), bytes.data() + bytes.size());
    zfc::ZByteReader reader(&stream);
    // Reads kWindow + 1 bytes, which leaves the reader one byte into the second window: the first
    // step back stays inside, the second needs the refused seek.
    for (uint32_t i = 0; i <= kWindow; ++i) reader.getByte();
    reader.ungetByte();  // inside the window: no seek
    try {
        reader.ungetByte();
        FAIL() << "no exception";
    } catch (const zfc::ZfcException& e) {
        EXPECT_EQ(status::kAccessDenied, e.result());
        EXPECT_STREQ("zfc - disk io error", e.what());
    }
}

}  // namespace
