// The RTF files of the corpus folder, written by other programs: each reads
// whole, and the phrases the shared corpus's files are known to hold come
// out. Without the folder the tests are skipped.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <string>

#include "gallery/rtf/rtf_reader.h"
#include "support/corpus_dir.h"

namespace {

QString rtfFolder() { return support::corpusFolder("rtf"); }

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString textOf(const QByteArray& bytes, HRESULT* result) {
    QString text;
    uint32_t size = 0;
    *result = readRtfText(reinterpret_cast<const uint8_t*>(bytes.constData()), uint32_t(bytes.size()), &text, &size);
    return text;
}

// Whatever files the folder holds: each reads whole, into no more UTF-16
// units than it has bytes.
TEST(RtfCorpusTest, EveryFileReadsWhole) {
    const QStringList files = support::corpusFiles(rtfFolder());
    if (files.isEmpty()) GTEST_SKIP() << "no RTF files under " << support::corpusRoot().toStdString();
    for (const QString& path : files) {
        const QByteArray bytes = contents(path);
        HRESULT result = -1;
        const QString text = textOf(bytes, &result);
        EXPECT_EQ(status::S_OK_, result) << path.toStdString();
        EXPECT_LE(text.size(), bytes.size()) << path.toStdString();
    }
}

// What the shared corpus's files are known to say, and what no reader of them
// sees; a row whose file is not in the folder is skipped.
struct Phrase {
    const char* file;
    const char16_t* phrase;
    const char16_t* absent = nullptr;
};
void PrintTo(const Phrase& p, std::ostream* os) { *os << p.file; }

const Phrase kPhrases[] = {
    {"RTF-Spec-1.7.rtf", u"Rich Text Format (RTF) Specification", u"Times New Roman;"},
    // A bullet of the Symbol font in a group of its own, its fall-back byte skipped.
    {"RTF-Spec-1.7.rtf", u"\uf0b7\u0009Separating control information from plain text.", u"\uf0b7\u00b7"},
    {"RTF-Spec-1.7.rtf", u"The reader of an RTF stream is concerned with the following:\r", u"HYPERLINK"},
    // A mail body whose picture group's hex digits are no text.
    {"message.rtf", u"These are five files.\r", u"0000"},
    {"testTextConversion.rtf", u"Lorem ipsum dolor sit amet"},
    {"testDefaultEncodingParse.rtf", u"Test1"},
    {"testEncodingParse.rtf", u"Test1", u"Msftedit"},
    {"testHex.rtf", u"ABC"},
    {"testSpecialChars.rtf", u"Tab A\u0009B"},
    {"testSpecialChars.rtf", u"CR A\rB\rLF A\rB\rThis is a line break.\u000bHere is the new line.\r"},
    {"testSpecialChars.rtf", u"Emdash: \u2014\rEndash: \u2013\rEmspace: \u2003\rEnspace: \u2002\rQmspace: \u2005\r"
                             u"Bullet: \u2022\rLquote: \u2018\rRquote: \u2019\rLdblquote: \u201c\rRdblquote: \u201d"},
    {"testUnicode.rtf", u"Johann Strau\u00df"},
    {"testUnicode.rtf", u"\u0531\u0580\u0561\u0574\r", u"?"},
    {"test950Encoding.rtf", u"Test Text"},
    {"testKoreanEncoding.rtf", u"MS Project Addin ProjectPlus"},
    {"testStyles.rtf", u"Test 3 - bold."},
    {"testStyles.rtf", u"Test 1 - normal.\rTest 2 - italic.\rTest 3 - bold.\r"},
    {"testGreekEncoding.rtf", u"\u20ac\u03a9"},
    {"testMultiByteHex.rtf", u"\u304a\u5143\u6c17\u3067\u3059\u304b\uff1f"},
    {"testNegativeUnicode.rtf", u"\uf700"},
};

class RtfCorpusPhraseTest : public ::testing::TestWithParam<Phrase> {};

TEST_P(RtfCorpusPhraseTest, AppearsInTheText) {
    const Phrase& p = GetParam();
    if (rtfFolder().isEmpty()) GTEST_SKIP() << "no corpus at " << support::corpusRoot().toStdString();
    const QString path = rtfFolder() + QLatin1Char('/') + QLatin1String(p.file);
    if (!QFile::exists(path)) GTEST_SKIP() << "not in the corpus: " << p.file;
    HRESULT result = -1;
    const QString text = textOf(contents(path), &result);
    ASSERT_EQ(status::S_OK_, result);
    EXPECT_TRUE(text.contains(QString::fromUtf16(p.phrase))) << text.left(400).toStdString();
    if (p.absent) {
        EXPECT_FALSE(text.contains(QString::fromUtf16(p.absent))) << text.left(400).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RtfCorpusPhraseTest, ::testing::ValuesIn(kPhrases),
                         [](const ::testing::TestParamInfo<Phrase>& info) {
                             return support::rowName(info.param.file) + "_" + std::to_string(info.index);
                         });

}  // namespace
