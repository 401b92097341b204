// A changed picture keeps its frame: the crop that covers it.
#include <gtest/gtest.h>

#include <ostream>

#include <QImage>
#include <QTemporaryDir>

#include "commands/cmd_change_picture.h"
#include "bridges/open_save_dlg_params.h"
#include "commands/picture_fit.h"
#include "support/bring_up.h"
#include "hostsim/plain_msg_handler.h"
#include "support/shape_host_test.h"

namespace {

// The crop holds fractions of the new picture's own size, in the order left, top, right, bottom.
// In each row both rectangles share one centre.
struct FitCase {
    const char* name;
    QRectF oldFrame, newBounds;
    PictureCrop crop;
};
// The picture is scaled until it covers the old frame and the excess is cut equally from both
// sides. A 50x50 picture on a 100x50 frame grows to 100x100, so 25 of 100 goes at top and bottom,
// 0.25 each. A 100x25 picture on a 50x50 frame grows to 200x50, so 75 of 200 goes at left and
// right, 0.375 each.
const FitCase kFits[] = {
    {"SquareOnWideFrame", {0, 0, 100, 50}, {25, 0, 50, 50}, {0, 0.25, 0, 0.25}},
    {"WideOnSquareFrame", {0, 0, 50, 50}, {-25, 12.5, 100, 25}, {0.375, 0, 0.375, 0}},
    {"SameAspect", {10, 10, 40, 20}, {0, 5, 60, 30}, {0, 0, 0, 0}},
    {"ZeroWidthPicture", {0, 0, 100, 50}, {50, 0, 0, 50}, {}},
    {"ZeroHeightPicture", {0, 0, 100, 50}, {0, 25, 100, 0}, {}},
    // No size to fit into: the crop stays 0 rather than 0/0.
    {"ZeroSizeFrame", {40, 40, 0, 0}, {0, 0, 80, 80}, {}},
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PictureFitTest : public ::testing::TestWithParam<FitCase> {};

// The comparison allows for rounding but fails on a NaN, so the rows with a zero size also prove
// that no 0/0 gets through.
TEST_P(PictureFitTest, CropsToTheOldFrame) {
    const PictureCrop crop = pictureCropFor(GetParam().oldFrame, GetParam().newBounds);
    EXPECT_DOUBLE_EQ(crop.left, GetParam().crop.left);
    EXPECT_DOUBLE_EQ(crop.top, GetParam().crop.top);
    EXPECT_DOUBLE_EQ(crop.right, GetParam().crop.right);
    EXPECT_DOUBLE_EQ(crop.bottom, GetParam().crop.bottom);
}
INSTANTIATE_TEST_SUITE_P(Fits, PictureFitTest, ::testing::ValuesIn(kFits),
                         [](const ::testing::TestParamInfo<FitCase>& i) { return std::string(i.param.name); });

// The exported copy of a command's picture-source parameters into a dialog's:
// the button parameter reaches one dialog, the named path each of them.
TEST(AttachDlgJyorePictureParam, TheButtonParameterReachesOneDialogAndThePathEach) {
    hostsim::DataPump pump;
    // The two values sit in different stores of the pump, one a property and the other a named
    // entry, and both have to end up in the dialog's list.
    pump.setProperty("ShowJyorePictureBtnParam", QStringLiteral("jyore=1"));
    pump.named.insert("path", QStringLiteral("/lib/pictures"));
    // ValueOf hands over a string that the caller must free, so it is copied into a QString first.
    // Starting from null keeps the free harmless when nothing is written, since SysFreeString
    // accepts null.
    auto valueOf = [](ZOpenSaveDlgParams& params, const char16_t* key) {
        BSTR text = nullptr;
        params.ValueOf(key, &text);
        const QString value = qstringFromBstr(text);
        SysFreeString(text);
        return value;
    };
    ZOpenSaveDlgParams first, second;
    ZCmdChangePicture::AttachDlgJyorePictureParam(&pump, &first);
    // The same pump is used again on purpose: the first call uses up the button parameter, so this
    // list receives the path alone and counts 1 instead of 2.
    ZCmdChangePicture::AttachDlgJyorePictureParam(&pump, &second);
    uint32_t count = 0;
    ASSERT_EQ(0, first.Count(&count));
    EXPECT_EQ(2u, count);
    EXPECT_EQ(QStringLiteral("jyore=1"), valueOf(first, u"ShowJyorePictureBtnParam"));
    EXPECT_EQ(QStringLiteral("/lib/pictures"), valueOf(first, u"path"));
    ASSERT_EQ(0, second.Count(&count));
    EXPECT_EQ(1u, count);
    EXPECT_EQ(QStringLiteral("/lib/pictures"), valueOf(second, u"path"));
    // Neither without a pump or without a list to fill.
    ZCmdChangePicture::AttachDlgJyorePictureParam(nullptr, &second);
    // The count below is still 1, so neither of these two calls added an entry to the list or
    // replaced it with an empty one.
    ZCmdChangePicture::AttachDlgJyorePictureParam(&pump, nullptr);
    ASSERT_EQ(0, second.Count(&count));
    EXPECT_EQ(1u, count);
}

namespace st = hostsim::shapetype;

// Runs the picture commands against the simulated host with real image files. A test selects a
// shape, sets the file the dialog will answer with, calls run, and then reads the shape, the undo
// keys and the log.
class ChangePictureTest : public support::ShapeHostTest {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on with image paths
    // in a folder that does not exist.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString image(int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::blue);
        // The name comes from the size alone, so asking for the same size again rewrites the same
        // file and returns the same path. The old picture is 8x8 and the new one 40x40, which
        // keeps their paths apart.
        const QString path = dir.filePath(QStringLiteral("p%1x%2.png").arg(w).arg(h));
        EXPECT_TRUE(img.save(path));
        return path;
    }
    // Makes the new picture the only selected shape. Tests that call this in a loop leave the
    // earlier pictures in the model, unselected.
    int picture(const QRectF& frame) {
        const int id = add(st::kPicture, frame);
        shapeMut(id).props.insert("image", image(8, 8));
        host.model.selection = {id};
        return id;
    }
    // Gives write access to a shape in the model. An id that is not found yields the first shape,
    // so pass an id that add has just returned, and never call this on an empty model.
    hostsim::Shape& shapeMut(int id) {
        for (hostsim::Shape& s : host.model.shapes.edit())
            if (s.id == id) return s;
        return host.model.shapes.front();
    }
    // As the dispatcher runs it: the layer control stored first.
    template <class Cmd>
    HRESULT run(Cmd& cmd, uint32_t id, IDataPump* pump = nullptr) {
        cmd.SetContext(&host.layer);
        return cmd.Exec(nullptr, id, 0, pump, &host);
    }
    QTemporaryDir dir;
};

// The 40x40 image covers the 100x50 frame at 100x100, so a quarter of its height is cut at top and
// at bottom while the frame stays as it was.
TEST_F(ChangePictureTest, TheSquareImageKeepsTheFrameCroppedTopAndBottom) {
    const int id = picture(QRectF(0, 0, 100, 50));
    host.fileDialog.fileNames = QStringList{image(40, 40)};
    // Adding and selecting the shape may log lines of its own; clearing here leaves only what the
    // command writes for the exact comparisons below.
    host.log.clear();
    ASSERT_EQ(run(getCmdChangePicture(), 41148), 0);
    EXPECT_EQ(shape(id).frame, QRectF(0, 0, 100, 50));
    EXPECT_EQ(shape(id).props.value("file").toString(), host.fileDialog.fileNames.front());
    // The crop is kept on the picture fill of the core shape, not among the simulated shape's
    // properties, so it has to be read from there.
    const drawing::RelativeRectangle src = getCoreShape(host.shapeRef(id))->mutablePicture()->sourceRectangle();
    EXPECT_DOUBLE_EQ(src.left, 0);
    EXPECT_DOUBLE_EQ(src.top, 0.25);
    EXPECT_DOUBLE_EQ(src.right, 0);
    EXPECT_DOUBLE_EQ(src.bottom, 0.25);
    // Comparing the whole list also proves that changing the file, the frame and the crop makes a
    // single undo step.
    EXPECT_EQ(undoKeys(), QStringList{"DgUil_VUX_Cmd_ChangePicture \"Change Picture\""});
    EXPECT_EQ(logged("notify"), QStringList{"notify 16389 3 " + shape(id).name}) << "the changed picture";
}

// The button's click is reported by the pump's id, whatever the crop state.
TEST_F(ChangePictureTest, TheButtonsClickIsReported) {
    ASSERT_EQ(0, support::bringUpLayer(host));
    // The crop state decides whether the crop tool is asked for afterwards, so both paths are run
    // and each must report the click exactly once.
    for (const int cropState : {0, 1}) {
        const int id = picture(QRectF(0, 0, 100, 50));
        shapeMut(id).props.insert("cropstate", cropState);
        host.fileDialog.fileNames = QStringList{image(40, 40)};
        hostsim::DataPump pump;
        // The pump's id ends in Split, while the reported name goes straight from Tab to the
        // comma, so the ending is dropped before the click is reported.
        pump.setProperty("id", QStringLiteral("ChangePictureInPictureToolTabSplit"));
        host.log.clear();
        ASSERT_EQ(run(getCmdChangePicture(), 41148, &pump), 0) << cropState;
        ASSERT_EQ(1, logged("usage").size()) << cropState;
        EXPECT_TRUE(logged("usage").front().contains(QStringLiteral("ChangePictureInPictureToolTab,1")));
        EXPECT_TRUE(logged("usage").front().contains(QStringLiteral("duv")));
    }
}

// The file itself is a valid 40x40 image; the zero width comes from the bounds the host is told to
// report after the change. With no width to scale from, the old frame is not restored and the
// shape keeps the reported bounds.
TEST_F(ChangePictureTest, AZeroWidthImageGivesNoCropAndKeepsTheNewBounds) {
    const int id = picture(QRectF(0, 0, 100, 50));
    host.fileDialog.fileNames = QStringList{image(40, 40)};
    host.pictureChange.nextBounds = QRectF(50, 0, 0, 50);
    ASSERT_EQ(run(getCmdChangePicture(), 41148), 0);
    EXPECT_EQ(shape(id).frame, QRectF(50, 0, 0, 50));
    const drawing::RelativeRectangle src = getCoreShape(host.shapeRef(id))->mutablePicture()->sourceRectangle();
    EXPECT_EQ(src.left, 0);
    EXPECT_EQ(src.top, 0);
    EXPECT_EQ(src.right, 0);
    EXPECT_EQ(src.bottom, 0);
}

// The file exists and opens, so the failure can only come from its content. The old frame and the
// empty undo list show that the attempt was taken back, and the user gets a single message.
TEST_F(ChangePictureTest, AnUnreadableFileIsToldAndLeavesNoStep) {
    const int id = picture(QRectF(0, 0, 100, 50));
    const QString bad = dir.filePath("bad.png");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no picture");
    f.close();
    host.fileDialog.fileNames = QStringList{bad};
    host.log.clear();
    // A failed HRESULT is negative. The exact code is left open, unlike the refused steps further
    // down, which must return theirs unchanged.
    EXPECT_LT(run(getCmdChangePicture(), 41148), 0);
    EXPECT_EQ(shape(id).frame, QRectF(0, 0, 100, 50));
    EXPECT_TRUE(undoKeys().isEmpty());
    EXPECT_EQ(logged("message"), QStringList{"message DgUil_VUX_Invalid_Picture"});
}

// No file name is set, so each dialog ends without a pick and the command answers S_FALSE_. The
// parameter is used up when the first dialog opens, even though no picture was chosen there.
TEST_F(ChangePictureTest, ThePumpsPictureSourceReachesOneDialogOnly) {
    picture(QRectF(0, 0, 100, 50));
    hostsim::DataPump pump;
    pump.setProperty("ShowJyorePictureBtnParam", QStringLiteral("jyore=1"));
    EXPECT_EQ(run(getCmdChangePicture(), 41148, &pump), status::S_FALSE_);
    EXPECT_EQ(host.fileDialog.param("ShowJyorePictureBtnParam"), "jyore=1");
    EXPECT_EQ(run(getCmdChangePicture(), 41148, &pump), status::S_FALSE_);
    EXPECT_TRUE(host.fileDialog.param("ShowJyorePictureBtnParam").isNull());
    // Both runs did open a dialog, so the missing parameter above belongs to the second dialog and
    // is not left over from a run that never got that far.
    EXPECT_EQ(host.fileDialog.openCount, 2);
}

// On a picture this command takes the same path as Change Picture: the frame is kept and the undo
// step carries that command's name, not the one for filling.
TEST_F(ChangePictureTest, FillPictureOnAPictureChangesThePicture) {
    const int id = picture(QRectF(0, 0, 100, 50));
    host.fileDialog.fileNames = QStringList{image(40, 40)};
    ASSERT_EQ(run(getCmdFillPicture(), 41275), 0);
    EXPECT_EQ(shape(id).props.value("file").toString(), host.fileDialog.fileNames.front());
    EXPECT_EQ(shape(id).frame, QRectF(0, 0, 100, 50));
    EXPECT_EQ(undoKeys(), QStringList{"DgUil_VUX_Cmd_ChangePicture \"Change Picture\""});
}

TEST_F(ChangePictureTest, FillPictureGivesAShapeThePictureAsItsFillAndClearsItsDescription) {
    const int id = add(st::kRect, QRectF(0, 0, 100, 50));
    shapeMut(id).props.insert("description", "old");
    host.model.selection = {id};
    // A rectangle can be filled only when the range kind allows it. Kind 1 does and kind 4 does
    // not, as the state rows below show.
    host.drag.rangeKind = 1;
    host.fileDialog.fileNames = QStringList{image(40, 40)};
    ASSERT_EQ(run(getCmdFillPicture(), 41275), 0);
    EXPECT_EQ(shape(id).props.value("fillPicture").toString(), host.fileDialog.fileNames.front());
    // A null QString equals an empty one, so this holds whether the description is emptied or
    // removed. The old text described the shape before its new fill.
    EXPECT_EQ(shape(id).props.value("description").toString(), QString());
    EXPECT_EQ(undoKeys(), QStringList{"DgUil_VUX_Cmd_FillPicture \"Fill Picture\""});
}

// Without its undo step a change is no change: a transaction that does not
// open stops the command before it writes, a refused commit takes the change
// back; either is the answer, and no change is announced.
struct RefusedStepCase {
    const char* name;
    // The name of the host call that is made to fail, which picks the point where the undo step
    // breaks: at its start or at its commit.
    const char* op;
    bool fill;  // Fill Picture on a rectangle, else Change Picture on a picture
};
void PrintTo(const RefusedStepCase& c, std::ostream* os) { *os << c.name; }

class ChangePictureRefusedStep : public ChangePictureTest, public ::testing::WithParamInterface<RefusedStepCase> {};

TEST_P(ChangePictureRefusedStep, LeavesEverythingAsItWasAndIsTheAnswer) {
    const RefusedStepCase& c = GetParam();
    if (c.fill) {
        host.model.selection = {add(st::kRect, QRectF(0, 0, 100, 50), {{"description", "old"}})};
        host.drag.rangeKind = 1;
    } else {
        // A picture already cropped does not ask for the crop tool, so this row exercises the undo
        // step without that extra request.
        shapeMut(picture(QRectF(0, 0, 100, 50))).props.insert("cropstate", 1);
    }
    host.fileDialog.fileNames = QStringList{image(40, 40)};
    // The copy is taken after the setup and before the fault, so the comparison below covers every
    // shape and property the command could have touched.
    const QVector<hostsim::Shape> before = host.model.shapes;
    host.log.clear();
    host.faults.fail(QLatin1String(c.op));
    const HRESULT hr = c.fill ? run(getCmdFillPicture(), 41275) : run(getCmdChangePicture(), 41148);
    // The fault is lifted as soon as the command returns, so the checks that follow do not run
    // into it.
    host.faults.clear();
    EXPECT_EQ(status::kFail, hr);
    EXPECT_TRUE(host.model.shapes == before);
    EXPECT_TRUE(undoKeys().isEmpty());
    // A refused commit must still close its transaction; one left open would swallow the steps of
    // later commands.
    EXPECT_EQ(0, host.transactions.depth());
    EXPECT_TRUE(logged("notify").isEmpty());
    EXPECT_TRUE(logged("message").isEmpty()) << "a refused step is no unreadable picture";
}

const RefusedStepCase kRefusedSteps[] = {
    {"ChangeWithoutATransaction", "StartTrans", false},
    {"ChangeWithARefusedCommit", "CommitTrans", false},
    {"FillWithoutATransaction", "StartTrans", true},
    {"FillWithARefusedCommit", "CommitTrans", true},
};
INSTANTIATE_TEST_SUITE_P(Rows, ChangePictureRefusedStep, ::testing::ValuesIn(kRefusedSteps),
                         [](const ::testing::TestParamInfo<RefusedStepCase>& i) { return std::string(i.param.name); });

// The crop tool is asked for only on a picture not yet cropped.
class CommandRecorder : public hostsim::PlainMsgHandler<> {
public:
    // Answering that the command was not handled lets the hook watch without taking the command
    // away from the handlers behind it.
    HRESULT OnCommand(const GUID&, uint32_t id, OLECMDEXECOPT, IDataPump*) override {
        ids.push_back(id);
        return status::kNotHandled;
    }
    std::vector<uint32_t> ids;
};

TEST_F(ChangePictureTest, AnUncroppedPictureAsksTheLayerForTheCropTool) {
    CommandRecorder recorder;
    ASSERT_EQ(host.uil.PushHookFilterUil(&recorder), 0);
    for (const int cropState : {0, 1}) {
        const int id = picture(QRectF(0, 0, 100, 50));
        shapeMut(id).props.insert("cropstate", cropState);
        host.fileDialog.fileNames = QStringList{image(40, 40)};
        // One recorder serves both passes, so the ids of the uncropped pass must go before the
        // cropped one is expected to record none.
        recorder.ids.clear();
        ASSERT_EQ(run(getCmdChangePicture(), 41148), 0) << cropState;
        EXPECT_EQ(recorder.ids, cropState == 0 ? std::vector<uint32_t>{41121} : std::vector<uint32_t>{}) << cropState;
    }
    // The recorder is a local and dies before the fixture's host does, so the host has to let go
    // of it here.
    host.uil.releaseAll();
}

// A shape that is not a picture but shows one (SVG content) gets the new
// picture shown whole.
TEST_F(ChangePictureTest, FillPictureOnAShapeShowingAPictureReplacesItUncropped) {
    const int id = add(st::kRect, QRectF(0, 0, 100, 50));
    shapeMut(id).props.insert("svg", 1);
    shapeMut(id).props.insert("picture", 1);
    shapeMut(id).props.insert("cropstate", 1);
    host.model.selection = {id};
    host.drag.rangeKind = 1;
    // The pointer is fetched before the command and read after it, so the crop has to be reset on
    // this same fill object.
    drawing::Fill* fill = getCoreShape(host.shapeRef(id))->mutablePicture();
    ASSERT_NE(fill, nullptr);
    // A crop left untouched would add up to 1.0, so the sum of 0 below shows that the command
    // cleared it. On a picture shape the command would have computed a crop for the old frame
    // instead.
    fill->setSourceRectangle({0.1, 0.2, 0.3, 0.4});
    host.fileDialog.fileNames = QStringList{image(40, 40)};
    host.log.clear();
    ASSERT_EQ(run(getCmdFillPicture(), 41275), 0);
    EXPECT_EQ(logged("change-picture"), QStringList{"change-picture " + shape(id).name});
    const drawing::RelativeRectangle src = fill->sourceRectangle();
    EXPECT_EQ(src.left + src.top + src.right + src.bottom, 0);
    EXPECT_EQ(undoKeys(), QStringList{"DgUil_VUX_Cmd_FillPicture \"Fill Picture\""});
}

// A SmartArt node takes the picture under its shape tree's lock, and the
// graphic's data follows unless the node shows no geometry.
struct NodeFillCase {
    const char* name;
    int containerKind, geometryHidden;
    QStringList lines;  // the smartart and fill lines in order; %1 the node, %2 the file
};
// Must stay above the table: objects in one source file are initialised in order, and the rows
// copy this string while they are built.
const QString kUserPicture = QStringLiteral("fill %1 userPicture fillPicture=%2 fillType=7");
// The order of the lines is part of the expectation. The fill calls have to fall between lock and
// unlock, and the sync comes after the unlock. Hidden geometry drops only the sync, while a shape
// outside a shape tree gets the picture call alone, with no lock around it.
const NodeFillCase kNodeFills[] = {
    {"NodeInItsShapeTree", 5, 0,
     {"smartart lock %1 1", "fill %1 put_FillType fillType=4", kUserPicture, "fill %1 put_Visible fillVisible=-1",
      "smartart unlock %1", "smartart sync %1 0"}},
    {"NodeWithHiddenGeometry", 5, 1,
     {"smartart lock %1 1", "fill %1 put_FillType fillType=4", kUserPicture, "fill %1 put_Visible fillVisible=-1",
      "smartart unlock %1"}},
    {"SmartArtShapeElsewhere", 0, 0, {kUserPicture}},
};
void PrintTo(const NodeFillCase& c, std::ostream* os) { *os << c.name; }

class NodeFill : public ChangePictureTest, public ::testing::WithParamInterface<NodeFillCase> {};

TEST_P(NodeFill, LockedFilledAndSynced) {
    const NodeFillCase& c = GetParam();
    const int id = add(st::kRect, QRectF(0, 0, 100, 50));
    shapeMut(id).props.insert("shapekind", 8);
    shapeMut(id).props.insert("containerkind", c.containerKind);
    shapeMut(id).props.insert("geometryhidden", c.geometryHidden);
    shapeMut(id).props.insert("description", "node");
    host.model.selection = {id};
    host.drag.rangeKind = 5;
    const QString file = image(40, 40);
    host.fileDialog.fileNames = QStringList{file};
    host.log.clear();
    ASSERT_EQ(run(getCmdFillPicture(), 41275), 0);
    QStringList want, got;
    // Each line is taken by value, so filling in the placeholders leaves the shared row as it was.
    for (QString line : c.lines) want << line.replace("%1", shape(id).name).replace("%2", file);
    // Keeps the log's order and drops lines of other kinds, so an extra, missing or misplaced lock
    // or fill call makes the lists differ.
    for (const QString& line : host.log.lines())
        if (line.startsWith("smartart ") || line.startsWith("fill ")) got << line;
    EXPECT_EQ(got, want);
    EXPECT_EQ(shape(id).props.value("description").toString(), QString());
    EXPECT_EQ(undoKeys(), QStringList{"DgUil_VUX_Cmd_FillPicture \"Fill Picture\""});
}
INSTANTIATE_TEST_SUITE_P(Rows, NodeFill, ::testing::ValuesIn(kNodeFills),
                         [](const ::testing::TestParamInfo<NodeFillCase>& i) { return std::string(i.param.name); });

struct StateCase {
    const char* name;
    bool picture, shown;
    int32_t rangeKind;
    bool changeEnabled, changeVisible, fillEnabled, fillVisible;
};
// Enabling and showing are separate. A picture with the feature off stays enabled but is not
// shown, and a rectangle leaves Change Picture shown but disabled. The last two rows differ only
// in range kind: 1 lets the fill command work, while 4 makes it repeat the disabled state of
// Change Picture.
const StateCase kStates[] = {
    {"PictureShown", true, true, 4, true, true, true, true},
    {"PictureHidden", true, false, 4, true, false, true, false},
    {"ShapeInFillableRange", false, true, 1, false, true, true, true},
    {"ShapeInOtherRange", false, true, 4, false, true, false, true},
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class PictureCommandState : public ChangePictureTest, public ::testing::WithParamInterface<StateCase> {
protected:
    // The feature switch is stored in the process-wide runtime, so a row that turns it off would
    // otherwise hide the command in later tests.
    void TearDown() override { hostsim::Runtime::instance().reset(); }
};

// Fill Picture shows the change-picture state when it cannot fill.
TEST_P(PictureCommandState, EnabledAndVisibleAsTheSelectionAllows) {
    const StateCase& c = GetParam();
    if (c.picture)
        picture(QRectF(0, 0, 100, 50));
    else
        host.model.selection = {add(st::kRect, QRectF(0, 0, 100, 50))};
    host.drag.rangeKind = c.rangeKind;
    hostsim::Runtime::instance().features.insert(QStringLiteral("CommonShowChangePicture"), c.shown);
    hostsim::CommandItem change, fill;
    getCmdChangePicture().Get(41148, nullptr, &host, &change);
    getCmdFillPicture().Get(41275, nullptr, &host, &fill);
    EXPECT_EQ(change.enabled, c.changeEnabled);
    EXPECT_EQ(change.visible, c.changeVisible);
    EXPECT_EQ(fill.enabled, c.fillEnabled);
    EXPECT_EQ(fill.visible, c.fillVisible);
}
INSTANTIATE_TEST_SUITE_P(Rows, PictureCommandState, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<StateCase>& i) { return std::string(i.param.name); });

}  // namespace
