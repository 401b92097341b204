// The crop tool as the host runs it: command 41121 pushes it over the selected
// picture; crop handles, the crop options and keys change or end cropping.
#include <gtest/gtest.h>

#include <QPainterPath>
#include <set>

#include "host/auto_test_recorder.h"
#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"
#include "tools/crop_picture.h"
#include "tools/picture_image_effects.h"

using hostsim::Host;
using hostsim::Shape;

namespace {

// The middle of the right edge is (2500, 1900), where the drags below take hold of a crop handle.
// The width of 1000 makes a move of 200 a crop of 0.2.
const QRectF kFrame(1500, 1500, 1000, 800);

struct CropPicture : ::testing::Test {
    Host host;
    support::Gesture gesture{host};
    int id = 0;

    void SetUp() override {
        ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
        Shape s;
        s.type = hostsim::shapetype::kPicture;
        s.frame = kFrame;
        // The image has the same 5:4 ratio as the frame, so the uncropped picture fills it without
        // distortion.
        s.props.insert(QStringLiteral("image"), QStringLiteral("100x80"));
        id = host.model.add(s).id;
        host.model.selection = {id};
    }
    // Looks at the topmost modal filter and gives null when there is none or when it is another
    // tool. Tests use this to see whether cropping is still on.
    ZCropPicture* tool() const {
        const auto& modals = host.uil.modalFilters();
        return modals.empty() ? nullptr : dynamic_cast<ZCropPicture*>(modals.back());
    }
    // Read from the model on each call, so it shows what was committed rather than the state of a
    // running drag.
    drawing::RelativeRectangle source() const { return hostsim::PictureFill::sourceOf(*host.model.find(id)); }
    void start() {
        ASSERT_EQ(0, host.exec(cmdid::kCropPicture));
        ASSERT_NE(nullptr, tool());
    }
    // Sends the key down and up but returns the result of the down event, the one that the tests
    // check.
    HRESULT key(uint32_t code) {
        const HRESULT hr = host.uil.OnKeyboard(keyev::kKeyDown, code, 0);
        host.uil.OnKeyboard(keyev::kKeyUp, code, 0);
        return hr;
    }
};

// The four values are the shares of the picture cut off at the left, top, right and bottom; 0.2 at
// the right hides its last fifth.
void expectSource(const drawing::RelativeRectangle& s, double l, double t, double r, double b) {
    EXPECT_NEAR(l, s.left, 1e-9);
    EXPECT_NEAR(t, s.top, 1e-9);
    EXPECT_NEAR(r, s.right, 1e-9);
    EXPECT_NEAR(b, s.bottom, 1e-9);
}

TEST_F(CropPicture, HandleDragCommitsOneCropStepAndAClickNothing) {
    start();
    // Moving the right edge from 2500 to 2300 cuts 200 of 1000, hence 0.2 on the right and nothing
    // elsewhere.
    gesture.drag(QPointF(2500, 1900), QPointF(2300, 1900));
    expectSource(source(), 0, 0, 0.2, 0);
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(QStringLiteral("DgUil_VUX_Cmd_CropPicture"), host.transactions.undoStack().front().key);
    EXPECT_EQ(QStringLiteral("Crop"), host.transactions.undoStack().front().text);
    // A click on the handle at its new place has no movement, so it must add no undo step and must
    // leave the tool running.
    gesture.click(QPointF(2300, 1900));
    EXPECT_EQ(1, host.transactions.undoStack().size());
    EXPECT_NE(nullptr, tool());
}

// The crop is the drag as its last move showed it: a release elsewhere (as a
// touch's end may come) crops the same.
TEST_F(CropPicture, TheReleasePointLeavesTheCropOfTheLastMove) {
    start();
    gesture.press(QPointF(2500, 1900));
    gesture.moveTo(QPointF(2500, 1900), QPointF(2300, 1900), 0, 2);
    // Were the release point used, the right edge would land at 2100 and the crop would be 0.4.
    gesture.release(QPointF(2100, 2100));
    expectSource(source(), 0, 0, 0.2, 0);
    EXPECT_EQ(1, host.transactions.undoStack().size());
}

// A crop tool whose press state a test sets.
struct PressedCrop : ZCropPicture {
    void press(int32_t handle, VUX_ShiftState ss) { m_dragHandle = handle, m_session.trackModifiers(ss); }
};

TEST(CropResize, AKeepAspectCornerDragFromAFrameWithoutAreaSkipsTheAspect) {
    zbase::ZComObject<PressedCrop>* tool = nullptr;
    ASSERT_EQ(0, zbase::ZComObject<PressedCrop>::CreateInstance(&tool));
    // Handle 14 is the bottom right corner, and Shift asks for the aspect to be kept.
    tool->press(14, shift::kShift);
    QRectF out;
    // With a width of 0 there is no relative change to compute, so both offsets are added as they
    // are: 0 + 300 and 800 + 100.
    tool->_CalcResizeRect(QRectF(0, 0, 0, 800), 300, 100, &out);
    EXPECT_EQ(QRectF(0, 0, 300, 900), out);
    // With area the larger relative change wins: the width follows the height.
    tool->_CalcResizeRect(QRectF(0, 0, 1000, 800), 100, 400, &out);
    EXPECT_EQ(QRectF(0, 0, 1500, 1200), out);
    tool->Release();
}

TEST_F(CropPicture, OptionsCropToARatioAndToAPresetShape) {
    start();
    // The two words of the argument are the sides of the ratio, here 1:1. A height of 800 leaves a
    // width of 800, so 200 of the 1000 are cut, 0.1 on each side.
    EXPECT_EQ(0, host.exec(cmdid::kCropToAspect, 0x00010001));
    expectSource(source(), 0.1, 0, 0.1, 0);
    // A zero word has no ratio: nothing changes.
    EXPECT_EQ(0, host.exec(cmdid::kCropToAspect, 0x00000003));
    EXPECT_EQ(0, host.exec(cmdid::kCropToAspect, 0x00030000));
    EXPECT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(0, host.exec(cmdid::kCropToShape, 5));
    EXPECT_EQ(5, host.model.find(id)->props.value(QStringLiteral("geometry")).toInt());
    // One entry, although the crop to a ratio ran before: it is the preset shape that is recorded
    // for repeating, with its number as argument 1.
    ASSERT_EQ(1, int(host.repeatRecorder.entries.size()));
    EXPECT_EQ(2, host.repeatRecorder.entries.first().kind);
    EXPECT_EQ(5, host.repeatRecorder.entries.first().args.value(1).toInt());
    // Without a shape number the geometry becomes 4.
    EXPECT_EQ(0, host.exec(cmdid::kCropToShape));
    EXPECT_EQ(4, host.model.find(id)->props.value(QStringLiteral("geometry")).toInt());
    // One step for the ratio and one for each of the two shapes; the ratios with a zero word added
    // none.
    EXPECT_EQ(3, host.transactions.undoStack().size());
}

TEST_F(CropPicture, KeysAndCommandsDuringADragAndAtRest) {
    start();
    gesture.press(QPointF(2500, 1900));
    gesture.moveTo(QPointF(2500, 1900), QPointF(2300, 1900));
    // During a drag both Esc and the shape command report success but do nothing. The tool stays,
    // the geometry is not set, and the release still commits the crop.
    EXPECT_EQ(0, key(vk::kEscape));
    EXPECT_EQ(0, host.exec(cmdid::kCropToShape, 5));
    EXPECT_FALSE(host.model.find(id)->props.contains(QStringLiteral("geometry")));
    ASSERT_NE(nullptr, tool());
    gesture.release(QPointF(2300, 1900));
    EXPECT_EQ(1, host.transactions.undoStack().size());
    // With no drag running, the same key ends cropping and switches the layer's crop mode off.
    EXPECT_EQ(0, key(vk::kEscape));
    EXPECT_EQ(nullptr, tool());
    EXPECT_FALSE(host.layer.cropMode);
    start();
    // Delete ends cropping and still reaches the host.
    ZCropPicture* t = tool();
    // The tool takes itself off the modal filters inside the call, so the test holds a reference
    // to keep the object alive until the call has returned.
    t->AddRef();
    EXPECT_EQ(status::kNotHandled, t->OnKeyboard(keyev::kKeyDown, vk::kDelete, 0));
    EXPECT_EQ(nullptr, tool());
    t->Release();
}

// Covers a single shape that is no picture and a picture selected together with another shape. In
// both cases the command fails and no tool stays behind on the modal filters.
TEST_F(CropPicture, WithoutExactlyOnePictureTheToolLeavesAtOnce) {
    Shape other;
    other.frame = QRectF(0, 0, 500, 500);
    const int rect = host.model.add(other).id;
    host.model.selection = {rect};
    EXPECT_EQ(status::kFail, host.exec(cmdid::kCropPicture));
    EXPECT_EQ(nullptr, tool());
    host.model.selection = {rect, id};
    EXPECT_EQ(status::kFail, host.exec(cmdid::kCropPicture));
    EXPECT_EQ(nullptr, tool());
}

TEST_F(CropPicture, HoverOverHandleTenOfATurnedOrMirroredPictureShowsTheCursorOfTwelve) {
    Shape& s = *host.model.find(id);
    // A square frame keeps its outline when turned by 90 degrees, so both passes have the same
    // corners in the layer.
    s.frame = QRectF(3000, 3000, 1000, 1000);
    for (const auto& [rot, flipH] : {std::pair{90.0, false}, std::pair{0.0, true}}) {
        s.rot = rot;
        s.flipH = flipH;
        start();
        // A point 10 units inside the shape's own top left corner. Both the turn and the mirroring
        // bring (3010, 3010) to (3990, 3010), the top right corner as the user sees it, which is
        // why both expect the same cursor.
        const QPointF corner = hostsim::shapeToLayer(s).map(s.frame.topLeft() + QPointF(10, 10));
        host.uil.OnMouse(mouse::kMove, 0, int(corner.x()), int(corner.y()));
        EXPECT_EQ(35, host.view.cursor) << rot;
        // Ends cropping, so that the next pass can start the tool anew with the changed shape.
        key(vk::kEscape);
    }
}

TEST_F(CropPicture, TestAutomationFindsWhereAClickReachesAHitCode) {
    start();
    VuxAutoTestHitRequest request;
    request.hitCode = hit::make(hit::kFamilyShape, 13);
    QPoint at;
    // The request and the result point travel as integers in the two message arguments. Handle 13
    // is the middle of the right edge, so the answer is (2500, 1900).
    EXPECT_EQ(0, tool()->OnAutoTestNotify(autotest::kHitPointRequest, uint64_t(&request), int64_t(&at)));
    EXPECT_EQ(QPoint(2500, 1900), at);
    request.hitCode = hit::make(ZCropPictureBase::kFamilyPicture, 0);
    // The centre of the frame. Asking for the picture itself gives S_FALSE_ rather than a plain
    // success, and a null result pointer gives a failure.
    at = QPoint(2000, 1900);
    EXPECT_EQ(status::S_FALSE_, tool()->OnAutoTestNotify(autotest::kHitPointRequest, uint64_t(&request), int64_t(&at)));
    EXPECT_EQ(status::kFail, tool()->OnAutoTestNotify(autotest::kHitPointRequest, uint64_t(&request), 0));
}

struct HandleRow {
    const char* name;
    int w, h;
    // Handle numbers run clockwise from 10 at the top left corner to 17 in the middle of the left
    // side.
    std::set<int> handles;
};
void PrintTo(const HandleRow& r, std::ostream* os) { *os << r.name; }

struct CropHandles : ::testing::TestWithParam<HandleRow> {};

TEST_P(CropHandles, FrameOffersTheHandlesItHasRoomFor) {
    const HandleRow& row = GetParam();
    const QRect frame(0, 0, row.w, row.h);
    // One probe for each possible handle, in clockwise order and 5 units inside the frame.
    const QPoint probes[8] = {{5, 5}, {row.w / 2, 5}, {row.w - 5, 5}, {row.w - 5, row.h / 2},
                              {row.w - 5, row.h - 5}, {row.w / 2, row.h - 5}, {5, row.h - 5}, {5, row.h / 2}};
    std::set<int> found;
    for (const QPoint& p : probes) {
        int index = -1;
        // The reported index counts from 0, so 10 is added to get the handle number. Collecting
        // the reported handles, not the probe positions, also catches a probe that hits the wrong
        // handle.
        if (ZCropPicture::_HitTestCropHandle(p, frame, 0, oldapi::kVuxFalse, oldapi::kVuxFalse, 1.0, &index))
            found.insert(index + 10);
    }
    EXPECT_EQ(row.handles, found);
}

// The 400 square keeps just two opposite corners. At 600 by 1000 all corners and the two side
// handles fit, but 11 and 15 are missing because the top and bottom edges are too short for a
// middle handle. At 1000 by 800 all eight fit.
INSTANTIATE_TEST_SUITE_P(Rows, CropHandles,
                         ::testing::Values(HandleRow{"Square400", 400, 400, {10, 14}},
                                           HandleRow{"Tall600x1000", 600, 1000, {10, 12, 13, 14, 16, 17}},
                                           HandleRow{"Roomy1000x800", 1000, 800, {10, 11, 12, 13, 14, 15, 16, 17}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CropCursor, HandleTenShowsWhatTheUserSeesOfATurnedOrMirroredShape) {
    const uint32_t ten = hit::make(hit::kFamilyShape, 10);
    EXPECT_EQ(33, ZCropPicture::cropCursor(ZCropPicture::GetCropHandle(ten, 0, false, false)));
    EXPECT_EQ(35, ZCropPicture::cropCursor(ZCropPicture::GetCropHandle(ten, 90, false, false)));
    EXPECT_EQ(35, ZCropPicture::cropCursor(ZCropPicture::GetCropHandle(ten, 0, true, false)));
    // -270 degrees is the same turn as 90, so a negative angle must be normalized before the
    // handle is chosen.
    EXPECT_EQ(35, ZCropPicture::cropCursor(ZCropPicture::GetCropHandle(ten, -270, false, false)));
}

struct FixedRow {
    const char* name;
    double value;
    // In 16.16 fixed point, 65536 stands for 1.0.
    int32_t brightness, contrast;
};
void PrintTo(const FixedRow& r, std::ostream* os) { *os << r.name; }

struct ImageEffectsFixed : ::testing::TestWithParam<FixedRow> {};

TEST_P(ImageEffectsFixed, BrightnessAndContrastInSixteenDotSixteen) {
    EXPECT_EQ(GetParam().brightness, brightnessToFixed(GetParam().value));
    EXPECT_EQ(GetParam().contrast, contrastToFixed(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Rows, ImageEffectsFixed,
                         ::testing::Values(FixedRow{"Neutral", 0.0, 0, 65536}, FixedRow{"Lowest", -1.0, -32766, 0},
                                           FixedRow{"Highest", 1.0, 32768, INT32_MAX},
                                           FixedRow{"Quarter", -0.5, -16382, 32768},
                                           FixedRow{"ThreeQuarters", 0.5, 16384, 131072},
                                           FixedRow{"OutOfRange", 7.0, 32768, INT32_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageEffects, NeutralPropertiesGiveBrightnessZeroAndContrastOne) {
    drawing::BlipProperty p;
    p.hasBrightnessContrast = true;
    const QImageEffects fx = toImageEffects(p, false);
    EXPECT_EQ(0.0f, fx.brightness());
    EXPECT_EQ(1.0f, fx.contrast());
    EXPECT_FALSE(fx.hasColorKey());
    // A colour key needs both flags: that the property is there and that it is enabled.
    p.hasTransparentColor = p.transparentColorEnabled = true;
    EXPECT_EQ(16, toImageEffects(p, true).colorKeyTolerance());
}

TEST(CropGeometry, EmptyBoundsAndZeroSidesChangeNothing) {
    QPainterPath flat;
    // A line has bounds of zero height, so there is no area to scale onto a grid and the result is
    // an empty path.
    flat.moveTo(0, 0);
    flat.lineTo(100, 0);
    EXPECT_TRUE(subtractPathOnGrid(flat, QPainterPath()).isEmpty());
    QPainterPath a, b;
    a.addRect(0, 0, 100, 100);
    b.addRect(0, 0, 50, 100);
    // Taking the left half from the square leaves x from 50 to 100, so the probe at 75 is inside
    // and the one at 25 is not.
    const QPainterPath rest = subtractPathOnGrid(a, b);
    EXPECT_TRUE(rest.contains(QPointF(75, 50)));
    EXPECT_FALSE(rest.contains(QPointF(25, 50)));
    QRectF r(10, 10, 0, 0);
    // A scale of zero and sides of zero must not lead to a division; the rectangle comes back as
    // it was.
    ZCropPictureBase::_AdjustBoundsByScaleOpt(0.0, r);
    EXPECT_EQ(QRectF(10, 10, 0, 0), r);
}

}  // namespace
