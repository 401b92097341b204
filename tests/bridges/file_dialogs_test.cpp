// The picture, sound and video dialogs: the filters and parameters the host's
// file dialog is handed, and the names it gives back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bridges/open_save_dlg_params.h"
#include "bridges/picture_dialogs.h"
#include "support/shape_host_test.h"

namespace {

// The patterns common to all rows of kFilters; each row appends those of its options.
const QString kDefaults =
    QStringLiteral("*.emf;*.wmf;*.jpg;*.jpeg;*.jpe;*.png;*.bmp;*.gif;*.tif;*.tiff;*.wdp");
// Each entry is a description and its patterns with a bar between. Bars also separate the entries,
// so a filter is a flat list read in pairs.
const QString kSvgEntry = QStringLiteral("Scalable Vector Graphics(*.svg)|*.svg");
const QString kCgmEntry = QStringLiteral("Computer Graphics Metafile(*.cgm)|*.cgm");
const QString kHeifEntry =
    QStringLiteral("High Efficiency Image File Format(*.heif;*.heic;*.hif)|*.heif;*.heic;*.hif");
const QString kTiffEntry = QStringLiteral("Tag Image File Format(*.tif;*.tiff)|*.tif;*.tiff");

struct FilterCase {
    // Also becomes the test's name, so it has to be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    bool withSvg, shortList, cgm, heif;
    QString joined;  // the "All Pictures" patterns ("" for the short list)
    QString tail;    // what the filter ends with
};

// Lets GoogleTest show the row's name in its messages instead of the raw bytes of the struct.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// The two orders differ: in EveryOption the joined patterns have cgm before svg, while the single
// entries have svg before cgm. The short list is false in every row and has its own test below.
const FilterCase kFilters[] = {
    {"SvgAlone", true, false, false, false, kDefaults + ";*.svg", "|" + kTiffEntry + "|" + kSvgEntry},
    {"EveryOption", true, false, true, true, kDefaults + ";*.cgm;*.svg;*.heif;*.heic;*.hif",
     "|" + kSvgEntry + "|" + kCgmEntry + "|" + kHeifEntry},
    {"HeifWithoutSvg", false, false, false, true, kDefaults + ";*.heif;*.heic;*.hif", "|" + kTiffEntry + "|" + kHeifEntry},
    {"NoOption", false, false, false, false, kDefaults, "|" + kTiffEntry},
};

class PictureFilterRow : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PictureFilterRow, JoinsThePatternsOnceAndListsTheSingleEntriesAfter) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(c.joined, pictureFilePatterns(c.withSvg, c.cgm, c.heif).join(';'));
    const QString f = pictureDialogFilter(c.withSvg, c.shortList, c.cgm, c.heif);
    // The joined patterns appear twice, once in the description's parentheses and once as the
    // patterns that filter.
    EXPECT_TRUE(f.startsWith("All Pictures(" + c.joined + ")|" + c.joined + "|Windows Enhanced Metafile(*.emf)|"))
        << f.toStdString();
    // Each tail starts with a bar, so it matches whole entries. NoOption ends with the TIFF entry,
    // which shows that options switched off add nothing after it.
    EXPECT_TRUE(f.endsWith(c.tail)) << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, PictureFilterRow, ::testing::ValuesIn(kFilters),
                         [](const ::testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

// All three options are on, yet no svg, cgm or heif shows up: the short list overrides them.
TEST(PictureFilter, TheShortListLeavesOutJpeAndTheRarerFormats) {
    EXPECT_EQ(QStringLiteral("All Pictures(*.jpg;*.jpeg;*.png;*.bmp;*.gif)|*.jpg;*.jpeg;*.png;*.bmp;*.gif"
                             "|JPEG File InterChange Format(*.jpg;*.jpeg)|*.jpg;*.jpeg"
                             "|Portable Network Graphics(*.png)|*.png|Windows Bitmap(*.bmp)|*.bmp"
                             "|Graphics Interchange Format(*.gif)|*.gif"),
              pictureDialogFilter(true, true, true, true));
}

// ---- the parameter list ----------------------------------------------------

QString joined(ZOpenSaveDlgParams& p) {
    // Join hands over a string that the caller frees, so the text is read into out first.
    BSTR s = nullptr;
    EXPECT_EQ(status::S_OK_, p.Join(&s));
    const QString out = qstringFromBstr(s);
    SysFreeString(s);
    return out;
}

TEST(OpenSaveDlgParams, JoinEndsEveryPairWithALineBreak) {
    ZOpenSaveDlgParams p;
    // An empty list joins to an empty text, without a lone line break.
    EXPECT_EQ(QString(), joined(p));
    p.AddParam(u"Title", u"Open");
    p.AddParam(u"FilterIndex", u"1");
    EXPECT_EQ(QStringLiteral("Title=Open\r\nFilterIndex=1\r\n"), joined(p));
}

TEST(OpenSaveDlgParams, IndexesStopAtTheCountAndLookupsTakeTheFirstExactKey) {
    ZOpenSaveDlgParams p;
    p.AddParam(u"Key", u"first");
    // A pair of nulls still takes a place, index 1, and reads back as empty text. That makes three
    // pairs, so index 3 is the first one out of range.
    p.AddParam(nullptr, nullptr);
    p.AddParam(u"Key", u"second");
    BSTR s = nullptr;
    EXPECT_EQ(status::kIndexOutOfRange, p.KeyAt(3, &s));
    EXPECT_EQ(status::kIndexOutOfRange, p.ValueAt(3, &s));
    ASSERT_EQ(status::S_OK_, p.KeyAt(1, &s));
    EXPECT_EQ(QString(), qstringFromBstr(s));
    SysFreeString(s);
    ASSERT_EQ(status::S_OK_, p.ValueOf(u"Key", &s));
    EXPECT_EQ(QStringLiteral("first"), qstringFromBstr(s));
    SysFreeString(s);
    // The string was freed just above, and this failing lookup gives no new one to free.
    EXPECT_EQ(status::kFail, p.ValueOf(u"key", &s)) << "keys match case-sensitively";
    // The empty key is found at index 1, hence 2 after the addition. A key that is not found gives
    // 0xFFFFFFFF, and "Ke" shows that a prefix does not count as a match.
    EXPECT_EQ(2u, p.IndexOf(u"") + 1);
    EXPECT_EQ(0xFFFFFFFFu, p.IndexOf(u"Ke"));
    // Item and Find refuse even an index and a key that exist; KeyAt, ValueAt and IndexOf are the
    // calls that work.
    EXPECT_EQ(status::kNotImpl, p.Item(0, &s));
    EXPECT_EQ(0xFFFFFFFFu, p.Find(u"Key"));
}

TEST(OpenSaveDlgParams, RecentTabIsHiddenOnlyByOptionBit24) {
    ZOpenSaveDlgParams p;
    // 0x1000010 is bit 24 (0x1000000) together with bit 4 (0x10). The whole joined text is
    // compared, so the order of the parameters is pinned too.
    p.InitOpenDialog(QString(), "bmp", "F", 1, nullptr, 0x1000010, "/pics", 1, 0);
    EXPECT_EQ(QStringLiteral("Title=Open\r\nOptions=0x1000010\r\nFilterIndex=1\r\nFileName=\r\nDefaultExt=bmp\r\n"
                             "Ctl3D=True\r\nFilter=F\r\nInitialDir=/pics\r\nCanCustom=False\r\n"
                             "IsShowRecentTab=false\r\n"),
              joined(p));
}

// ---- the dialogs through the host -------------------------------------------

class FileDialogs : public support::ShapeHostTest {
protected:
    void SetUp() override {
        // The runtime is one instance shared by all tests, and some tests change it, such as the
        // one that adds a feature. It is reset before and after each test so that nothing carries
        // over.
        hostsim::Runtime::instance().reset();
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("one.png");
        // Opening for writing creates the file, and it may stay empty: the tests need it to exist,
        // not to hold a picture.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void TearDown() override { hostsim::Runtime::instance().reset(); }
    // Keeps the order in which the parameters were handed over, which several tests compare.
    QStringList keys() const {
        QStringList k;
        for (const auto& p : host.fileDialog.lastParams) k << p.first;
        return k;
    }
    QString param(const char* key) const { return host.fileDialog.param(QLatin1String(key)); }
    // files null: the dialog frees the names itself.
    HRESULT picture(int insert, BSTR* files = nullptr, IDataPump* pump = nullptr) {
        return _DgPictureDialog(&host, u"Insert Picture", insert, files, 1, 0, pump);
    }

    // Removes the folder and the file in it when the fixture is destroyed.
    QTemporaryDir dir;
    QString file;
};

TEST_F(FileDialogs, ThePictureDialogHandsTheParametersInOrder) {
    BSTR files = nullptr;
    // Confirming with no file is a success with an empty string, which still has to be freed.
    ASSERT_EQ(status::S_OK_, picture(1, &files)) << "the stand-in's user confirms picking nothing";
    EXPECT_EQ(QString(), qstringFromBstr(files));
    SysFreeString(files);
    EXPECT_EQ(QStringList({"Title", "Options", "FilterIndex", "FileName", "DefaultExt", "Ctl3D", "Filter",
                           "InitialDir", "CanCustom", "BusinessFrom", "IsShowRecentTab", "SelectFilter"}),
              keys());
    // HEIF support is asked for at run time, so the expected filter holds with and without it.
    EXPECT_EQ(pictureDialogFilter(true, false, false, isHeifImageFormatSupported()), param("Filter"));
    EXPECT_EQ("Insert Picture", param("Title"));
    EXPECT_EQ("bmp", param("DefaultExt"));
    EXPECT_EQ("1", param("FilterIndex"));
    EXPECT_EQ("False", param("Ctl3D"));
    EXPECT_EQ("FD_Drawing_InsertObjectPicture", param("BusinessFrom"));
    EXPECT_EQ("0", param("IsShowRecentTab"));
    EXPECT_EQ("ImageType", param("SelectFilter"));
}

struct OptionsCase {
    const char* name;
    int flag;
    const char* options;
};

void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

// The two words differ in one bit, 0x40, which is set for insertion.
const OptionsCase kOptions[] = {{"Insertion", 1, "0x84246"}, {"Change", 0, "0x84206"}};

// FileDialogs already brings the GoogleTest base class, so the parameter comes through
// WithParamInterface; TestWithParam would bring that base a second time.
class PictureOptionsRow : public FileDialogs, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(PictureOptionsRow, TheFlagPicksTheOptionsWord) {
    picture(GetParam().flag);
    EXPECT_EQ(QLatin1String(GetParam().options), param("Options"));
}

INSTANTIATE_TEST_SUITE_P(Rows, PictureOptionsRow, ::testing::ValuesIn(kOptions),
                         [](const ::testing::TestParamInfo<OptionsCase>& i) { return std::string(i.param.name); });

TEST_F(FileDialogs, TheCgmFeatureAddsItsPatternAndEntry) {
    // Has to be set before the dialog opens, as the filter is built for that call.
    hostsim::Runtime::instance().featureStates.insert(0x1000082);
    picture(1);
    EXPECT_EQ(pictureDialogFilter(true, false, true, isHeifImageFormatSupported()), param("Filter"));
}

TEST_F(FileDialogs, SoundAndVideoHaveFixedFiltersAndNoPictureSource) {
    hostsim::DataPump pump;
    BSTR files = nullptr;
    ASSERT_EQ(status::S_OK_, _DgSoundDialog(&host, u"Insert Sound", 1, &files, 0));
    SysFreeString(files);
    EXPECT_EQ(soundDialogFilter(), param("Filter"));
    EXPECT_TRUE(param("Filter").startsWith("Sound Files (*.aif;"));
    EXPECT_TRUE(param("Filter").endsWith("Windows Media Audio File(wma) (*.wma;*.wax)|*.wma;*.wax|"));
    EXPECT_EQ("*", param("DefaultExt"));
    EXPECT_EQ("FD_Drawing_InsertObjectSound", param("BusinessFrom"));
    // Being last, it shows that the two keys the picture dialog puts after it, IsShowRecentTab and
    // SelectFilter, are absent here.
    EXPECT_EQ("BusinessFrom", keys().last());
    ASSERT_EQ(status::S_OK_, _DgVideoDialog(&host, u"Insert Movie", 1, &files, 0));
    SysFreeString(files);
    EXPECT_EQ("FD_Drawing_InsertObjectMovie", param("BusinessFrom"));
    EXPECT_TRUE(param("Filter").contains("*.wmv;*.flv)|*.asf;")) << "the first description lists no mkv";
    EXPECT_TRUE(param("Filter").contains(";*.flv;*.mkv|Windows Media File(asf)"));
    EXPECT_TRUE(param("Filter").endsWith("DVD Video File(*.vob)|*.vob|"));
}

TEST_F(FileDialogs, NoShellServiceFailsWithoutADialog) {
    host.dialogs.hasShellService = false;
    BSTR files = nullptr;
    EXPECT_EQ(status::kFail, picture(1, &files));
    EXPECT_EQ(status::kFail, _DgSoundDialog(&host, nullptr, 1, &files, 0));
    // The count shows that both calls failed before a dialog was opened, not after one was
    // dismissed.
    EXPECT_EQ(0, host.fileDialog.openCount);
}

struct AnswerCase {
    const char* name;
    // In the rows below, 1 is a confirmed dialog and 2 a cancelled one.
    int32_t state;
    QStringList names;  // "@" stands for the existing file
    bool scripted;  // through a scripted answer, else the dialog's own pick
    // The operation made to fail during the call under test; null for none.
    const char* failOp;
    HRESULT expected;
    // Whether the next dialog starts in the folder of the test's file instead of the earlier one.
    bool folderMoves;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// Missing and empty names are passed over when the folder is chosen but stay in the answer. If all
// are missing, the call still succeeds and the folder stays. A name containing a bar is refused,
// because the answer joins names with bars and could not be split again.
const AnswerCase kAnswers[] = {
    {"ExistingFileAfterAMissingOne", 1, {"/gone/a.png", "", "@"}, true, nullptr, status::S_OK_, true},
    {"PickedByTheDialog", 1, {"@"}, false, nullptr, status::S_OK_, true},
    {"AllMissingStillAnswers", 1, {"/gone/a.png", "/gone/b.png"}, true, nullptr, status::S_OK_, false},
    {"Cancelled", 2, {"@"}, true, nullptr, status::S_FALSE_, false},
    {"FailingLookup", 1, {"@"}, true, "FileNames", status::kFail, false},
    {"FailingRun", 1, {"@"}, false, "executeCommand", status::S_FALSE_, false},
    {"NameHoldingTheSeparatorIsRefused", 1, {"/a|b.png"}, false, nullptr, status::S_FALSE_, false},
};

class DialogAnswerRow : public FileDialogs, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DialogAnswerRow, GivesTheNamesBackAndFollowsTheFirstExistingOne) {
    const AnswerCase& c = GetParam();
    BSTR files = nullptr;
    // A first dialog, run just to learn which folder is handed over before the answer under test.
    picture(1);
    const QString before = param("InitialDir");
    QStringList names = c.names;
    // The real path is known only once the fixture has made its folder, so the rows carry a
    // placeholder.
    names.replaceInStrings("@", file);
    if (c.scripted) {
        hostsim::ScriptedAnswer a;
        a.command = 12295;
        a.state = c.state;
        a.values = {{"FileNames", names.join('|')}};
        ASSERT_TRUE(host.answers.queue(a));
    } else {
        host.fileDialog.fileNames = names;
    }
    if (c.failOp) host.faults.fail(c.failOp);
    // A recognizable non-null value that is compared but never read through or freed. A dialog
    // that fails yet writes to the out-parameter, even a null, is noticed.
    BSTR untouched = reinterpret_cast<BSTR>(&files);
    files = untouched;
    EXPECT_EQ(c.expected, picture(1, &files));
    // Lifted at once, so that the follow-up dialog below runs without the fault.
    if (c.failOp) host.faults.pass(c.failOp);
    if (c.expected == status::S_OK_) {
        EXPECT_EQ(names.join('|'), qstringFromBstr(files));
        SysFreeString(files);
    } else {
        EXPECT_EQ(untouched, files) << "a failed dialog leaves the out-parameter alone";
    }
    host.fileDialog.fileNames.clear();
    files = nullptr;
    // A folder change shows up in the next dialog's InitialDir, so one more is opened, this time
    // picking nothing.
    picture(1);
    EXPECT_EQ(c.folderMoves ? QDir(dir.path()).absolutePath() : before, param("InitialDir"));
}

INSTANTIATE_TEST_SUITE_P(Rows, DialogAnswerRow, ::testing::ValuesIn(kAnswers),
                         [](const ::testing::TestParamInfo<AnswerCase>& i) { return std::string(i.param.name); });

TEST_F(FileDialogs, ThePumpsPictureSourceReachesOneDialogOnly) {
    hostsim::DataPump pump;
    pump.setProperty("ShowJyorePictureBtnParam", QStringLiteral("jyore=1"));
    pump.named.insert("path", QStringLiteral("/lib/pictures"));
    picture(0, nullptr, &pump);
    EXPECT_EQ("jyore=1", param("ShowJyorePictureBtnParam"));
    EXPECT_EQ("/lib/pictures", param("path"));
    // The source stands two places before BusinessFrom, with one key between them.
    EXPECT_EQ(keys().indexOf("BusinessFrom") - 2, keys().indexOf("ShowJyorePictureBtnParam"));
    // The same pump again: the first dialog used up the property, while the named value is still
    // there.
    picture(0, nullptr, &pump);
    EXPECT_FALSE(keys().contains("ShowJyorePictureBtnParam"));
    EXPECT_EQ("/lib/pictures", param("path")) << "the named path stays with the pump";
    // Replaces the text with a number, which is left out instead of being converted to "7".
    pump.named.insert("path", 7);
    picture(0, nullptr, &pump);
    EXPECT_FALSE(keys().contains("path")) << "only a text is a path";
}

}  // namespace
