// The picture-placeholder handler of a SmartArt node: which events open the
// picture dialog, the dialog's parameters, the refusals that leave no
// transaction, and the picture that fills the node in one step.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <QImage>
#include <QTemporaryDir>

#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "smartart/smart_art_picture_place_holder_handler.h"
#include "support/smart_art_stage.h"

namespace {

using drawing::smartart::ZSmartArtPicturePlaceHolderHandler;

// Presses and taps on the second node of a simulated graphic go to the control that the host finds
// at that point, and the tests follow them through the file dialog and the loading of the picture
// to the fill of the node. Scripted answers take the place of the user, so one has to be queued
// before each event that opens the dialog. The placeholder mark on node 2 is what brings its
// events to this control. It is set before the graphic is activated, survives each refusal and is
// gone after a successful fill.
class SmartArtPlaceholderTest : public ::testing::Test {
protected:
    void SetUp() override {
        hostsim::Runtime::instance().reset();
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&host.controlFactory));
        ASSERT_TRUE(support::makeSmartArt(host, QRectF(1500, 1500, 6000, 3000), 3, &graphicId));
        node(2)->props.insert(QStringLiteral("placeholder"), 1);
        ASSERT_EQ(0, host.smartArts.activate(graphicId, 5));
        ASSERT_TRUE(dir.isValid());
        // A real file, because the handler gets only a path and has to read the picture from disk.
        picture = dir.filePath(QStringLiteral("photo.png"));
        ASSERT_TRUE(QImage(8, 6, QImage::Format_RGB32).save(picture));
        // Empties the log of what the set-up wrote, so that later searches find only the events of
        // the test.
        host.log.take();
    }
    // The runtime is shared by the whole process, so it is reset after the test as well as before
    // it.
    void TearDown() override { hostsim::Runtime::instance().reset(); }
    hostsim::Shape* node(int i) { return support::smartArtNode(host, i); }
    // The placeholder's control, as the host hands node 2's events to it (node layer 2200,600,1600,1500).
    LayerUilControl* placeholder() { return host.smartArts.placeholderControlAt(QPointF(2500, 1000)); }
    // The point 2500, 1000 lies in node 2's frame, which runs from 2200 to 3800 and from 600 to
    // 2100. The control is looked up for each event and is null once the node is filled, so no
    // event may be sent through here after that.
    HRESULT mouse(VUX_MouseEvent ev) { return placeholder()->OnMouse(ev, 0, 2500, 1000); }
    void answer(int32_t state, const QString& names) {
        hostsim::ScriptedAnswer a;
        a.command = 12295;
        a.state = state;
        // Only state 1, a choice, carries file names. The tests cancel with state 2, for which
        // names is ignored.
        if (state == 1) a.values = {{"FileNames", names}};
        ASSERT_TRUE(host.answers.queue(a));
    }
    int undoSteps() const { return host.transactions.undoStack().size(); }

    hostsim::Host host;
    int graphicId = 0;
    QTemporaryDir dir;
    QString picture;
};

TEST_F(SmartArtPlaceholderTest, APressOpensTheInsertPictureDialogWithItsParameters) {
    answer(2, QString());
    // A cancelled dialog answers kFail, just as an unreadable picture does, so the result alone
    // does not tell the two apart.
    EXPECT_EQ(status::kFail, mouse(mouse::kLButtonDown));
    ASSERT_EQ(1, host.fileDialog.openCount);
    const hostsim::FileDialog& d = host.fileDialog;
    EXPECT_EQ(QStringLiteral("Insert Picture"), d.param(QStringLiteral("Title")));
    // The parameters are compared as text, the options in hex and the filter index in decimal.
    EXPECT_EQ(QStringLiteral("0x84206"), d.param(QStringLiteral("Options")));
    EXPECT_EQ(QStringLiteral("1"), d.param(QStringLiteral("FilterIndex")));
    EXPECT_EQ(QStringLiteral("bmp"), d.param(QStringLiteral("DefaultExt")));
    EXPECT_EQ(QStringLiteral(""), d.param(QStringLiteral("FileName")));
    EXPECT_EQ(ZSmartArtPicturePlaceHolderHandler::picturesFolder(), d.param(QStringLiteral("InitialDir")));
    EXPECT_EQ(QStringLiteral("FD_Duv_AddPictureToSmartArt"), d.param(QStringLiteral("BusinessFrom")));
    EXPECT_EQ(QStringLiteral("BusinessFrom"), d.lastParams.last().first);
    // The filter is a chain of labels and patterns divided by bars. Only its two ends are checked;
    // the first entry separates its patterns by semicolons, the last by a space.
    const QString filter = d.param(QStringLiteral("Filter"));
    EXPECT_TRUE(filter.startsWith(QStringLiteral(
        "All Pictures (*.emf;*.wmf;*.jpg;*.jpeg;*.jpe;*.png;*.bmp;*.gif;*.tif;*.tiff)|"
        "*.emf;*.wmf;*.jpg;*.jpeg;*.jpe;*.png;*.bmp;*.gif;*.tif;*.tiff|Windows Enhanced Metafile (*.emf)|*.emf|")))
        << filter.toStdString();
    EXPECT_TRUE(filter.endsWith(QStringLiteral("Tag Image File Format (*.tif;*.tiff)|*.tif *.tiff"))) << filter.toStdString();
    // Made once: the same text object every time.
    EXPECT_EQ(&ZSmartArtPicturePlaceHolderHandler::pictureFilter(), &ZSmartArtPicturePlaceHolderHandler::pictureFilter());
    // Cancelled: no transaction was opened, nothing changed.
    EXPECT_EQ(0, host.faults.calls(QStringLiteral("StartTrans")));
    // These two checks would also hold after a transaction that was opened and rolled back. The
    // count of StartTrans calls above is what shows that none was opened.
    EXPECT_EQ(0, host.transactions.depth());
    EXPECT_EQ(0, undoSteps());
    EXPECT_EQ(1, node(2)->props.value(QStringLiteral("placeholder")).toInt());
}

TEST_F(SmartArtPlaceholderTest, OnlyTheFourPressesOpenTheDialogOtherEventsAreSwallowed) {
    struct Row {
        VUX_MouseEvent ev;
        bool opens;
    };
    // The opening events form two pairs that differ by 0x10000: 0x101 with 0x10101, and 0x105 with
    // 0x10105.
    constexpr Row kRows[] = {{0x101, true}, {0x105, true}, {0x10101, true}, {0x10105, true},
                             {0x102, false}, {0x103, false}, {0x10102, false}, {0x106, false}};
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.ev);
        const int before = host.fileDialog.openCount;
        // An answer is queued only where the dialog opens; otherwise it would be left in the queue
        // for a later row.
        if (row.opens) answer(2, QString());
        const HRESULT hr = mouse(row.ev);
        EXPECT_EQ(row.opens ? 1 : 0, host.fileDialog.openCount - before);
        // Events that open nothing answer S_OK_ and not kNotHandled, which is what keeps them from
        // being passed on.
        EXPECT_EQ(row.opens ? status::kFail : status::S_OK_, hr);
    }
    EXPECT_EQ(0, undoSteps());
}

TEST_F(SmartArtPlaceholderTest, ATapOpensTheDialogOtherTouchesDoNothing) {
    tagVUX_TouchGesture g;
    g.x = 2500;
    g.y = 1000;
    // A tap is kind 1 together with phase 1. The first two gestures each get one of the two wrong
    // and must not open the dialog.
    g.kind = 1;
    g.phase = 2;
    EXPECT_EQ(status::S_OK_, placeholder()->OnTouchGesture(g));
    g.kind = 0;
    g.phase = 1;
    EXPECT_EQ(status::S_OK_, placeholder()->OnTouchGesture(g));
    EXPECT_EQ(0, host.fileDialog.openCount);
    // phase is still 1 from the gesture before, so this completes the tap.
    g.kind = 1;
    answer(2, QString());
    EXPECT_EQ(status::kFail, placeholder()->OnTouchGesture(g));
    EXPECT_EQ(1, host.fileDialog.openCount);
}

TEST_F(SmartArtPlaceholderTest, AReadablePictureFillsTheNodeInOneStepAnUnreadableOneLeavesNone) {
    // The dialog itself succeeds here and the failure comes from the path, which names no file.
    answer(1, dir.filePath(QStringLiteral("missing.png")));
    EXPECT_EQ(status::kFail, mouse(mouse::kLButtonDown));
    EXPECT_EQ(0, undoSteps());
    EXPECT_EQ(0, host.transactions.depth());
    EXPECT_EQ(1, node(2)->props.value(QStringLiteral("placeholder")).toInt());

    // A file that is not a picture.
    const QString junk = dir.filePath(QStringLiteral("junk.png"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Both the name and the first bytes look like a PNG, so the refusal shows that the picture has
    // to be decoded in full.
    f.write("\x89PNG not really");
    f.close();
    answer(1, junk);
    EXPECT_EQ(status::kFail, mouse(mouse::kLButtonDown));
    EXPECT_EQ(0, undoSteps());

    // Nothing loaded: the node's visual keeps its geometry.
    EXPECT_FALSE(host.log.take().contains(QStringLiteral("visual geometry-dirty SA.2")));

    // The two failures have left the placeholder in place, so the same node can still be filled.
    answer(1, picture);
    EXPECT_EQ(status::S_OK_, mouse(mouse::kLButtonDown));
    // The node's visual hears that its geometry is to be made anew before the fill goes in.
    const QStringList log = host.log.take();
    const int dirty = log.indexOf(QStringLiteral("visual geometry-dirty SA.2"));
    EXPECT_GE(dirty, 0) << log.join(QLatin1Char('\n')).toStdString();
    // indexOf gives -1 for a line that is not there. As dirty is at least 0, the comparison also
    // fails when no fill was logged.
    EXPECT_LT(dirty, log.indexOf(QRegularExpression(QStringLiteral("smartart fill SA\\.2 picture .*"))));
    // The two failed attempts have added nothing, so this one step is the successful fill.
    ASSERT_EQ(1, undoSteps());
    EXPECT_EQ(QStringLiteral("_vux_SmartArtChangePicture"), host.transactions.undoStack().last().key);
    EXPECT_FALSE(node(2)->props.contains(QStringLiteral("placeholder")));
    EXPECT_EQ(1, node(2)->props.value(QStringLiteral("stretched")).toInt());
    EXPECT_TRUE(node(2)->props.contains(QStringLiteral("picturefill")));
    // The edit lock must be back at 0 once the fill is done.
    EXPECT_EQ(0, host.smartArtEdits.lockDepth);
    // The placeholder is gone: the host no longer hands the node's events to its layer.
    EXPECT_EQ(nullptr, placeholder());
}

}  // namespace
