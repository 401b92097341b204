// Transfer data held in host streams: the format names a secured document
// offers, the text and the encrypted bytes handed out, and the link source's
// descriptor, whose bytes come from outside.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"
#include "data/vux_data_stream.h"
#include "data/vux_mime_data.h"

namespace {

using hostsim::MimeSecurity;

// Returns void because ASSERT_TRUE needs it; a failure there leaves only this helper, and the
// calling test goes on.
void put(VuxMimeData& data, const char* format, const QByteArray& bytes) {
    VuxDataStream* stream = data.createFormatStream(QString::fromLatin1(format));
    ASSERT_TRUE(stream);
    uint32_t written = 0;
    stream->Write(bytes.constData(), uint32_t(bytes.size()), &written);
}

QByteArray utf16z(const QString& text) {
    // size() counts UTF-16 units, hence two bytes for each: "abc" gives 6 bytes, and 8 with the
    // two-byte NUL.
    QByteArray out(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return out.append(2, '\0');
}

// An object descriptor: the source-of-copy offset at byte 48, the string at 56.
QByteArray descriptor(const QString& source, uint32_t offset = 56) {
    QByteArray out(56, '\0');
    // Lowest byte first: 56 is written as 38 00 00 00 in hex, and 0x7FFFFFF0 as F0 FF FF 7F.
    for (int i = 0; i < 4; ++i) out[48 + i] = char((offset >> (8 * i)) & 0xFF);
    return out + utf16z(source);
}

TEST(VuxMimeData, CopySecurityHidesTheEmbeddingFormatsFromTheListOnly) {
    MimeSecurity::instance().encryptNames = true;
    MimeSecurity::instance().copySecurity = true;
    VuxMimeData data;
    put(data, "Embedded Object", "x");
    put(data, "Embed Source", "y");
    put(data, "text/plain", utf16z("t"));
    // The listed name carries the "enc:" mark, while hasFormat below is asked with clear names and
    // still finds the two hidden formats.
    EXPECT_EQ(QStringList{"enc:text/plain"}, data.formats());
    EXPECT_TRUE(data.hasFormat("Embedded Object"));
    EXPECT_TRUE(data.hasFormat("Embed Source"));
}

TEST(VuxMimeData, PlainTextComesBackAsTheStringBeforeItsNul) {
    VuxMimeData data;
    // The "zz" makes one more UTF-16 unit after the NUL, which the text must not include.
    put(data, "text/plain", utf16z("abc") + QByteArray("zz"));
    EXPECT_EQ(QString("abc"), data.text());
    // A format that was never put gives an invalid QVariant, not an empty byte array.
    EXPECT_FALSE(data.streamData("absent", QVariant::ByteArray).isValid());
}

TEST(VuxMimeData, APayloadIsEncryptedOnceUntilTheContextChanges) {
    VuxMimeData data;
    put(data, "shapes", "abc");
    put(data, "Quillora Document Security Describe", "clear");
    data.setSecurityContext("key");
    MimeSecurity& security = MimeSecurity::instance();
    // The simulated encryption reverses the bytes and puts "enc:" before them, so "abc" reads
    // "enc:cba".
    EXPECT_EQ(QByteArray("enc:cba"), data.data("shapes"));
    EXPECT_EQ(QByteArray("enc:cba"), data.data("shapes"));
    // Two reads but one encryption: the second was answered from the kept result.
    EXPECT_EQ(1, security.encryptions);
    data.setSecurityContext("other");
    // The result is not needed; the read is there to make the new context encrypt again.
    data.data("shapes");
    EXPECT_EQ(2, security.encryptions);
    // The security description is handed out in clear although a context is set, and the count
    // stays at 2.
    EXPECT_EQ(QByteArray("clear"), data.data("Quillora Document Security Describe"));
    EXPECT_EQ(2, security.encryptions);

    security.encryptionFails = true;
    put(data, "more", "q");
    EXPECT_TRUE(data.data("more").isEmpty());
    security.encryptionFails = false;
    EXPECT_EQ(QByteArray("enc:q"), data.data("more")) << "a failure is not cached";
}

TEST(VuxMimeData, TheLinkSourceMatchesItsDocumentPartInAnyCase) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* asked;
        bool matches;
    };
    // The document part is what stands before the "!". Offset 0 matches nothing although the
    // string is present at 56, and 0x7FFFFFF0 lies far past the end. Twenty bytes do not reach the
    // offset field at 48, and even an empty name must not match them.
    const Case cases[] = {
        {"document part", descriptor("D:\\a.doc!obj"), "d:\\A.DOC", true},
        {"whole string", descriptor("D:\\a.doc!obj"), "D:\\a.doc!obj", true},
        {"other document", descriptor("D:\\a.doc!obj"), "D:\\b.doc", false},
        {"offset 0", descriptor("D:\\a.doc", 0), "D:\\a.doc", false},
        {"offset past the bytes", descriptor("D:\\a.doc", 0x7FFFFFF0), "D:\\a.doc", false},
        {"too short", QByteArray(20, '\x01'), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VuxMimeData data;
        put(data, "Link Source Descriptor", c.bytes);
        EXPECT_EQ(c.matches, data.isLinkSourceOf(QString::fromLatin1(c.asked)));
    }
}

TEST(VuxMimeData, ReadingAStreamsDataKeepsItsPosition) {
    VuxMimeData data;
    put(data, "shapes", "abcdef");
    VuxDataStream* stream = data.formatStream("shapes");
    // Origin 0 counts from the start, so the position is 2 before the whole payload is read.
    stream->Seek(2, 0, nullptr);
    EXPECT_EQ(QByteArray("abcdef"), data.data("shapes"));
    uint64_t position = 0;
    // Origin 1 with a move of 0 changes nothing and only reports where the stream stands.
    stream->Seek(0, 1, &position);
    EXPECT_EQ(2u, position);
    data.removeFormatStream("shapes");
    EXPECT_FALSE(data.hasFormat("shapes"));
    EXPECT_EQ(nullptr, data.formatStream("shapes"));
}

}  // namespace
