// The RTF files of the shared corpus, written by other programs: each reads
// whole, and the phrases they are known to hold come out. Without the corpus
// folder the tests are skipped.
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

TEST(RtfCorpusTest, EveryFileReadsWhole) {
    if (rtfFolder().isEmpty()) GTEST_SKIP() << "no corpus at " DGUIL_CORPUS_DIR;
    int files = 0;
    QDirIterator it(rtfFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray bytes = contents(path);
        QString text;
        uint32_t size = 0;
        EXPECT_EQ(status::S_OK_, readRtfText(reinterpret_cast<const uint8_t*>(bytes.constData()), uint32_t(bytes.size()),
                                             &text, &size))
            << path.toStdString();
        EXPECT_LE(text.size(), bytes.size()) << path.toStdString();
        ++files;
    }
    EXPECT_GT(files, 0);
}

struct Phrase {
    const char* file;
    const char16_t* phrase;
};
void PrintTo(const Phrase& p, std::ostream* os) { *os << p.file; }

constexpr Phrase kPhrases[] = {
    {"RTF-Spec-1.7.rtf", u"Rich Text Format (RTF) Specification"},
    {"testTextConversion.rtf", u"Lorem ipsum dolor sit amet"},
    {"testDefaultEncodingParse.rtf", u"Test1"},
    {"testEncodingParse.rtf", u"Test1"},
    {"testHex.rtf", u"ABC"},
    {"testSpecialChars.rtf", u"Tab A\u0009B"},
    {"testUnicode.rtf", u"Johann Strau\u00df"},
    {"test950Encoding.rtf", u"Test Text"},
    {"testKoreanEncoding.rtf", u"MS Project Addin ProjectPlus"},
    {"testStyles.rtf", u"Test 3 - bold."},
    {"testGreekEncoding.rtf", u"\u20ac\u03a9"},
    {"testMultiByteHex.rtf", u"\u304a\u5143\u6c17\u3067\u3059\u304b\uff1f"},
    {"testNegativeUnicode.rtf", u"\uf700"},
};

class RtfCorpusPhraseTest : public ::testing::TestWithParam<Phrase> {};

TEST_P(RtfCorpusPhraseTest, AppearsInTheText) {
    if (rtfFolder().isEmpty()) GTEST_SKIP() << "no corpus at " DGUIL_CORPUS_DIR;
    const Phrase& p = GetParam();
    const QString path = rtfFolder() + QLatin1Char('/') + QLatin1String(p.file);
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    const QByteArray bytes = contents(path);
    QString text;
    uint32_t size = 0;
    ASSERT_EQ(status::S_OK_,
              readRtfText(reinterpret_cast<const uint8_t*>(bytes.constData()), uint32_t(bytes.size()), &text, &size));
    EXPECT_TRUE(text.contains(QString::fromUtf16(p.phrase))) << text.left(400).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, RtfCorpusPhraseTest, ::testing::ValuesIn(kPhrases),
                         [](const ::testing::TestParamInfo<Phrase>& info) {
                             std::string name;
                             for (const char* c = info.param.file; *c && *c != '.'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
