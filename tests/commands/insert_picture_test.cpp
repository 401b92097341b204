// Pictures, movies and sounds inserted from files, and the co-editing refusals.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "commands/cmd_insert_picture.h"
#include "commands/insert_media.h"
#include "support/shape_host_test.h"

namespace {

namespace st = hostsim::shapetype;

// Base for the media tests. Real files are written to a temporary folder and passed to
// insertMediaFiles, and the outcome is read from the host's model, its log and the record of
// attempted adds.
class InsertPictureTest : public support::ShapeHostTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The host looks for its placeholder images in the same folder as the test files, so the
        // two images below must exist under exactly these names. Their sizes fix the frames
        // expected for media: 40 by 30 pixels become 600 by 450 units, at 15 units to a pixel.
        host.gallery.resourceFolder = dir.path();
        image(QStringLiteral("movie.bmp"), 40, 30);
        image(QStringLiteral("sound.png"), 20, 20);
    }
    // Qt picks the image format from the file's suffix, so the name also decides the encoding. The
    // path is returned even if saving failed; the failure is then reported by the EXPECT.
    QString image(const QString& name, int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(img.save(path));
        return path;
    }
    // Makes a file that exists but can't be decoded as an image. It serves as the bad picture in a
    // list and also as a movie or sound clip, whose content isn't decoded. The QFile closes at the
    // end of the scope, so the text is on disk before the path is used.
    QString unreadable(const QString& name) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        return path;
    }
    // The list travels as one string with '|' between the paths, so an empty list arrives as an
    // empty string. The handled flag is a fixture member and keeps its value between calls within
    // a test.
    HRESULT insert(const QStringList& files, int32_t kind = mediakind::kPicture) {
        return insertMediaFiles(&host, &host.layer, &handled, kind, files.join('|'));
    }
    // The three differ in size and format, so a frame can be traced back to its file and a
    // mixed-up order is noticed.
    QStringList threePictures() {
        return {image("a.png", 10, 10), image("b.bmp", 20, 10), image("c.jpg", 10, 20)};
    }
    // Returns picture shapes in model order, which the tests take as insertion order. Shapes of
    // other types, such as the rectangle some test adds first, are left out.
    QVector<int> addedIds() const {
        QVector<int> ids;
        for (const hostsim::Shape& s : host.model.shapes)
            if (s.type == st::kPicture) ids << s.id;
        return ids;
    }
    // Deletes the folder with its files when the fixture is destroyed, so the paths handed out
    // above are good only until the test ends.
    QTemporaryDir dir;
    bool handled = false;
};

TEST_F(InsertPictureTest, ThreeFilesAreOneStepAllSelectedOneNotification) {
    const int old = add(st::kRect, QRectF(0, 0, 100, 100));
    // Selecting an older shape first shows that the insertion replaces the selection instead of
    // adding to it.
    host.model.selection = {old};
    // Cleared after the setup so that the exact log comparisons below see only what the insertion
    // wrote.
    host.log.clear();
    EXPECT_EQ(insert(threePictures()), 0);
    const QVector<int> ids = addedIds();
    ASSERT_EQ(ids.size(), 3);
    EXPECT_EQ(host.model.selection, ids);
    EXPECT_EQ(undoKeys(), QStringList{"DgUil_VUX_Cmd_InsertPictureFromFile \"Insert Picture\""});
    EXPECT_EQ(logged("notify"), QStringList{"notify 16389 1 " + shape(ids.last()).name}) << "the last picture";
    EXPECT_EQ(logged("invalidate"), QStringList{"invalidate all"});
    EXPECT_TRUE(handled);
    // Each add gets the values the shape before it gave.
    ASSERT_EQ(host.pictureFiles.adds.size(), 3);
    // The first add has no shape before it and gets -1. Later ones get the previous frame's
    // position divided by 20, so a left edge of 300 units would be passed on as 15.
    EXPECT_EQ(host.pictureFiles.adds[0].place1, -1.0f);
    EXPECT_EQ(host.pictureFiles.adds[1].place1, float(shape(ids[0]).frame.left() / 20));
    EXPECT_EQ(host.pictureFiles.adds[2].place2, float(shape(ids[1]).frame.top() / 20));
    // The second picture is 20 by 10 pixels, which at 15 units to a pixel gives 300 by 150.
    EXPECT_EQ(QSizeF(shape(ids[1]).frame.size()), QSizeF(300, 150));
}

// Both rounds use the same host, so pictures from the first are still in the model during the
// second. The recorded requests are therefore cleared at the start of each round.
TEST_F(InsertPictureTest, CompressionAdviceListsTheShapesUnlessTheHostSkipsIt) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        hostsim::Host& h = host;
        h.dialogs.extensions.requests.clear();
        h.dialogs.extensions.requestAnswers[2] = 0;
        h.pictureFiles.skipAdvice = skip;
        ASSERT_EQ(insert(threePictures()), 0);
        const auto& requests = h.dialogs.extensions.requests;
        if (skip) {
            EXPECT_EQ(requests.size(), 0);
            continue;
        }
        // Three pictures lead to four requests, and the last one covers the whole insertion. The
        // count is asserted because requests[3] is read next.
        ASSERT_EQ(requests.size(), 4);
        const auto& whole = requests[3];
        EXPECT_EQ(whole.mode, 1);
        EXPECT_EQ(whole.params.value("from").toString(), "insert");
        EXPECT_TRUE(whole.params.value("shapeRange").value<IUnknown*>());
        const QVariantList listed = whole.params.value("needCompressShapeList").toList();
        ASSERT_EQ(listed.size(), 3);
        // Compares against the newest three picture ids, in order, so pictures left by an earlier
        // round wouldn't disturb the match.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(hostsim::Host::shapeIdOf(listed[i].value<IUnknown*>()), addedIds().mid(addedIds().size() - 3)[i]);
    }
}

// The failure comes in the middle of the list: the first picture stays and keeps its undo step,
// the second is attempted and reported, and the third is never tried. That is why two adds are
// recorded for one shape. The layer is not refreshed on this path.
TEST_F(InsertPictureTest, AnUnreadableFileStopsTheListKeepingWhatWentIn) {
    const QStringList files{image("a.png", 10, 10), unreadable("b.png"), image("c.png", 10, 10)};
    host.log.clear();
    EXPECT_EQ(insert(files), status::kFail);
    EXPECT_EQ(addedIds().size(), 1);
    EXPECT_EQ(host.pictureFiles.adds.size(), 2);
    EXPECT_EQ(logged("message"), QStringList{"message DgUil_VUX_Invalid_Picture"});
    EXPECT_EQ(undoKeys(), QStringList{"DgUil_VUX_Cmd_InsertPictureFromFile \"Insert Picture\""});
    EXPECT_TRUE(logged("invalidate").isEmpty());
}

// Shapes outside the undo history could not be taken back: without the step
// nothing goes in, and a refused commit takes the shapes back; the failure is
// the answer and no insertion is announced.
TEST_F(InsertPictureTest, WithoutItsStepNothingIsInserted) {
    for (const char* op : {"StartTrans", "CommitTrans"}) {
        SCOPED_TRACE(op);
        host.log.clear();
        host.faults.fail(QLatin1String(op));
        const HRESULT hr = insert(threePictures());
        // Cleared before the next round, so that the CommitTrans round fails at the commit and not
        // already at the StartTrans fault set earlier.
        host.faults.clear();
        EXPECT_EQ(status::kFail, hr);
        EXPECT_TRUE(addedIds().isEmpty());
        EXPECT_TRUE(undoKeys().isEmpty());
        // A refused start or commit must leave no transaction open, or later edits would be nested
        // in it.
        EXPECT_EQ(0, host.transactions.depth());
        EXPECT_TRUE(logged("notify").isEmpty());
    }
}

// Unlike a failure later in the list, nothing has gone in yet, so no empty entry may appear in the
// undo history.
TEST_F(InsertPictureTest, TheFirstFileFailingLeavesNoStep) {
    EXPECT_EQ(insert({unreadable("b.png")}), status::kFail);
    EXPECT_TRUE(undoKeys().isEmpty());
}

// An empty list counts as success and still refreshes the layer, although it adds neither a shape
// nor an undo entry.
TEST_F(InsertPictureTest, AnEmptyListInsertsNothingAndRefreshes) {
    host.log.clear();
    EXPECT_EQ(insert({}), 0);
    EXPECT_TRUE(addedIds().isEmpty());
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_EQ(logged("invalidate"), QStringList{"invalidate all"});
}

// One media kind with the placeholder picture it must use and the frame that follows from that
// picture's size. Changing an image size in SetUp means changing the frame here as well.
struct MediaCase {
    const char* name;
    int32_t kind;
    const char* placeholder;
    QSizeF frame;
};
constexpr MediaCase kMedia[] = {
    {"Movie", mediakind::kMovie, "movie.bmp", {600, 450}},
    {"Sound", mediakind::kSound, "sound.png", {300, 300}},
};

class MediaTest : public InsertPictureTest, public ::testing::WithParamInterface<MediaCase> {};
void PrintTo(const MediaCase& c, std::ostream* os) { *os << c.name; }

// The clip's content is no image, yet the insertion succeeds, because the frame comes from the
// placeholder: 20 by 20 pixels give 300 by 300 for a sound. The file must still exist, as the last
// call shows.
TEST_P(MediaTest, AnExistingFileIsFramedByItsPlaceholder) {
    const QString file = unreadable("clip.bin");
    EXPECT_EQ(insert({file}, GetParam().kind), 0);
    ASSERT_EQ(addedIds().size(), 1);
    EXPECT_EQ(shape(addedIds()[0]).frame.size(), GetParam().frame);
    EXPECT_EQ(host.pictureFiles.adds[0].placeholder, dir.filePath(GetParam().placeholder));
    EXPECT_EQ(insert({dir.filePath("missing.bin")}, GetParam().kind), status::kFail);
}
INSTANTIATE_TEST_SUITE_P(Kinds, MediaTest, ::testing::ValuesIn(kMedia),
                         [](const ::testing::TestParamInfo<MediaCase>& i) { return std::string(i.param.name); });

// The file is a good picture, so only the unsupported kind can be the cause. The answer is S_FALSE
// and no add is attempted.
TEST_F(InsertPictureTest, AnotherKindShowsNothing) {
    EXPECT_EQ(insert({image("a.png", 10, 10)}, 1), status::S_FALSE_);
    EXPECT_TRUE(host.pictureFiles.adds.isEmpty());
}

// With the state set, the reset is asked for once per file and not once per list: three files,
// three resets.
TEST_F(InsertPictureTest, TheShapesStateAsksForAResetAfterEachFile) {
    host.pictureFiles.state = 1;
    ASSERT_EQ(insert(threePictures()), 0);
    EXPECT_EQ(host.pictureFiles.resets, 3);
}

// ---- through the dialog ----------------------------------------------------------------

TEST_F(InsertPictureTest, TheCommandInsertsTheFilesTheDialogGives) {
    host.fileDialog.fileNames = threePictures();
    EXPECT_EQ(_DgCmdInsertPicture(41100, 0, nullptr, &host, &host.layer, nullptr), 0);
    EXPECT_EQ(addedIds().size(), 3);
    EXPECT_EQ(host.fileDialog.param("BusinessFrom"), "FD_Drawing_InsertObjectPicture");
    EXPECT_EQ(undoKeys(), QStringList{"DgUil_VUX_Cmd_InsertPictureFromFile \"Insert Picture\""});
}

// The checked state is a static member that is 1 only while the dialog runs, so it can't be seen
// from outside before or after Exec. The hook reads it from within the run, and the starting value
// of -1 would reveal that the hook was never called.
TEST_F(InsertPictureTest, TheInsertPictureCommandShowsCheckedWhileItsDialogIsOpen) {
    host.fileDialog.fileNames = threePictures();
    int32_t checkedDuringRun = -1;
    host.dialogs.onRun = [&](uint32_t, IUnknown*, IUnknown*) { checkedDuringRun = ZCmdInsertPicture::s_bChecked; };
    ZCmdInsertPicture& cmd = getCmdInsertPicture();
    cmd.SetContext(&host.layer);
    EXPECT_EQ(cmd.Exec(&cmdgroup::kShape, 41100, 0, nullptr, &host), 0);
    EXPECT_EQ(checkedDuringRun, 1);
    EXPECT_EQ(ZCmdInsertPicture::s_bChecked, 0);
    EXPECT_EQ(addedIds().size(), 3);
}

// File names are supplied even though the dialog is cancelled, which shows that they are ignored.
// In contrast to an empty list, the answer is S_FALSE and the layer is not refreshed.
TEST_F(InsertPictureTest, ACancelledDialogOpensNoStep) {
    host.fileDialog.fileNames = threePictures();
    host.dialogs.resultState = 0;
    host.log.clear();
    EXPECT_EQ(_DgCmdInsertSound(0, 0, nullptr, &host, &host.layer, nullptr), status::S_FALSE_);
    EXPECT_TRUE(addedIds().isEmpty());
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_TRUE(logged("invalidate").isEmpty());
}

// ---- co-editing refusals ------------------------------------------------------------------

TEST_F(InsertPictureTest, UnsupportedExtensionsListTheFirstThreeAndSoOn) {
    // An arbitrary button value; the function returns 0 as its result and hands this one back
    // through the answer parameter.
    host.messageDialog.answer = 7;
    int32_t answer = 0;
    // The picture count of 5 is independent of the four extensions. The message names bmp, gif and
    // tif, while wdp, although given first, is covered by "and so on".
    EXPECT_EQ(CoopInsertPicUnsupportExtMsg(&host.dialogs.shell, {"wdp", "tif", "gif", "bmp"}, 5, answer), 0);
    EXPECT_EQ(answer, 7);
    ASSERT_EQ(host.messageDialog.shown.size(), 1);
    const auto& shown = host.messageDialog.shown[0];
    EXPECT_EQ(shown.text,
              "5 count of pictureFailed to insert pictures, The pictures format of "
              "Unsupported Format of bmp by coop-edit mode.Unsupported Format of gif by coop-edit mode."
              "Unsupported Format of tif by coop-edit mode.and so on are not supported by coop-edit mode. "
              "Please reselect.");
    EXPECT_EQ(shown.caption, "Insert Picture Failed");
    EXPECT_EQ(QVector<int32_t>({shown.buttons, shown.defaultButton, shown.icon, shown.options}),
              QVector<int32_t>({5, 0, 1, 0}));
}

struct OutSizeCase {
    const char* name;
    int32_t count;
    HRESULT result;
    const char* text;  // null: nothing shown
};
// The count is put in front of the text only from two pictures on. A count of zero is an invalid
// argument and must not open a message.
constexpr OutSizeCase kOutSize[] = {
    {"One", 1, 0, "Failed to insert picture, the size exceeds 20M, Please compress the image and try again."},
    {"Two", 2, 0,
     "2 count of pictureFailed to insert picture, the size exceeds 20M, Please compress the image and try again."},
    {"None", 0, status::kInvalidArg, nullptr},
};

class OutSizeTest : public InsertPictureTest, public ::testing::WithParamInterface<OutSizeCase> {};
void PrintTo(const OutSizeCase& c, std::ostream* os) { *os << c.name; }

TEST_P(OutSizeTest, ShowsTheSizeText) {
    int32_t answer = -1;
    EXPECT_EQ(CoopInsertPicOutSizeMsg(&host.dialogs.shell, GetParam().count, answer), GetParam().result);
    // A null text marks the row where no dialog may appear. Returning here keeps the test from
    // reading shown[0] of an empty list.
    if (!GetParam().text) {
        EXPECT_EQ(host.messageDialog.shown.size(), 0);
        return;
    }
    ASSERT_EQ(host.messageDialog.shown.size(), 1);
    EXPECT_EQ(host.messageDialog.shown[0].text, GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Counts, OutSizeTest, ::testing::ValuesIn(kOutSize),
                         [](const ::testing::TestParamInfo<OutSizeCase>& i) { return std::string(i.param.name); });

// Covers two separate preconditions: a null shell with a valid count, and a valid shell with an
// empty list of extensions. Both are answered with kInvalidArg.
TEST_F(InsertPictureTest, RefusalsWithoutAShellAreInvalid) {
    int32_t answer = 0;
    EXPECT_EQ(CoopInsertPicUnsupportFormatMsg(nullptr, 1, answer), status::kInvalidArg);
    EXPECT_EQ(CoopInsertPicUnsupportExtMsg(&host.dialogs.shell, {}, 1, answer), status::kInvalidArg);
}

}  // namespace
