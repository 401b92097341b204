// The set-transparent-colour tool as the host runs it: command 41122 pushes
// it; a click on a picture makes the clicked colour transparent, Shift-click
// takes it away, each in one "Format Object" step.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "host/command_ids.h"
#include "hostsim/hostsim.h"
#include "support/bring_up.h"
#include "support/gesture.h"
#include "tools/color_change_effect.h"
#include "tools/set_transparent_color.h"

using hostsim::Host;
using hostsim::Shape;

namespace {

// Each test selects a picture in the simulated host, runs the command and then clicks or types,
// reading the outcome from the picture's effects list and the undo stack. The running tool is
// found as the top modal filter, so a null result from the lookup means that it has ended. A
// normal pick is made at the button down while the tool itself stays until the button up; the
// keep-armed option leaves it on for more clicks. The two colours are what the generated test
// image shows towards its top-left and bottom-right corners.
constexpr QRgb kTopLeft = qRgb(200, 40, 40), kBottomRight = qRgb(230, 200, 40);

struct SetTransparentColor : ::testing::Test {
    Host host;
    // The gesture is built from the host, so the host has to be declared before it.
    support::Gesture gesture{host};

    void SetUp() override { ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers)); }
    // The image is either a size such as 100x80, for which the simulated host makes a picture, or
    // the path of an image file.
    int addPicture(const QRectF& frame, const QString& image) {
        Shape s;
        s.type = hostsim::shapetype::kPicture;
        s.frame = frame;
        s.props.insert(QStringLiteral("image"), image);
        return host.model.add(s).id;
    }
    // The pointer is borrowed from the host and can dangle once the tool ends; a test that needs
    // it longer takes its own reference.
    ZSetTransparentColor* tool() const {
        const auto& modals = host.uil.modalFilters();
        return modals.empty() ? nullptr : dynamic_cast<ZSetTransparentColor*>(modals.back());
    }
    QVariantList effects(int id) const { return host.model.find(id)->props.value(QStringLiteral("effects")).toList(); }
    // With an empty effects list the chain of value calls falls through to 0 instead of crashing,
    // so a missing effect shows up as a wrong colour.
    QRgb picked(int id) const { return QRgb(effects(id).value(0).toMap().value(QStringLiteral("from")).toUInt()); }
};

TEST_F(SetTransparentColor, AClickAddsOneColourChangeAndEndsAtTheButtonUp) {
    const int id = addPicture(QRectF(1500, 1500, 1000, 800), QStringLiteral("100x80"));
    host.model.selection = {id};
    ASSERT_EQ(0, host.exec(cmdid::kSetTransparentColor));
    ASSERT_NE(nullptr, tool());
    gesture.press(QPointF(1700, 1700));
    // The press has already picked the colour, but the tool has to stay on to receive the matching
    // release.
    ASSERT_NE(nullptr, tool());
    gesture.release(QPointF(1700, 1700));
    EXPECT_EQ(nullptr, tool());
    ASSERT_EQ(1, effects(id).size());
    EXPECT_EQ(drawing::ColorChangeEffect::kType, effects(id)[0].toMap().value(QStringLiteral("type")).toInt());
    EXPECT_EQ(kTopLeft, picked(id));
    ASSERT_EQ(1, host.transactions.undoStack().size());
    EXPECT_EQ(QStringLiteral("DgUil_VUX_Cmd_FormatObject"), host.transactions.undoStack().front().key);
    // Shift-click takes it away again; on a picture without one the step is empty.
    for (int round = 0; round < 2; ++round) {
        // The previous click ended the tool, so it has to be started again in each round.
        ASSERT_EQ(0, host.exec(cmdid::kSetTransparentColor));
        gesture.click(QPointF(1700, 1700), shift::kShift);
        EXPECT_TRUE(effects(id).isEmpty());
        // The second round changes nothing and still adds a step: the stack grows to 2 and then to
        // 3.
        EXPECT_EQ(2 + round, host.transactions.undoStack().size());
    }
}

TEST_F(SetTransparentColor, StayingOnEachPictureIsSampledOnItsOwnAndLargeOnesScaledDown) {
    // The directory is deleted together with this object, so it has to live as long as the picture
    // may still be read from it.
    QTemporaryDir dir;
    QImage solid(8, 8, QImage::Format_ARGB32);
    solid.fill(qRgb(10, 200, 220));
    const QString file = dir.filePath(QStringLiteral("solid.png"));
    ASSERT_TRUE(solid.save(file));
    // 20000 x 15000 layer units: far over 640 x 480 device pixels at 100 %.
    const int big = addPicture(QRectF(0, 0, 20000, 15000), QStringLiteral("200x150"));
    // It starts at x 21000, beyond the big picture's right edge at 20000, so that each click hits
    // exactly one picture.
    const int other = addPicture(QRectF(21000, 0, 1500, 1500), file);
    host.model.selection = {big};
    ASSERT_EQ(0, host.exec(cmdid::kSetTransparentColor, QVariant(), cmdopt::kKeepArmed));
    gesture.click(QPointF(19000, 14000));
    // At 15 units a pixel the picture would be about 1333 x 1000, so it is cut to 640 x 480 in the
    // same 4:3 proportion. The size is read before the next click, which samples another picture.
    EXPECT_EQ(640, tool()->sample().width());
    EXPECT_EQ(480, tool()->sample().height());
    gesture.click(QPointF(21700, 700));
    ASSERT_NE(nullptr, tool());
    EXPECT_EQ(kBottomRight, picked(big));
    EXPECT_EQ(qRgb(10, 200, 220), picked(other));
}

// Result and ends are separate because neither follows from the other: Delete ends the tool but is
// passed on, while Space is consumed and leaves it on.
struct KeyRow {
    const char* name;
    uint32_t key;
    HRESULT result;
    bool ends;
};
// GoogleTest finds this overload by argument lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const KeyRow& r, std::ostream* os) { *os << r.name; }

struct SetTransparentColorKeys : SetTransparentColor, ::testing::WithParamInterface<KeyRow> {};

TEST_P(SetTransparentColorKeys, KeyEndsOrPasses) {
    const KeyRow& row = GetParam();
    host.model.selection = {addPicture(QRectF(1500, 1500, 1000, 800), QStringLiteral("100x80"))};
    ASSERT_EQ(0, host.exec(cmdid::kSetTransparentColor));
    ZSetTransparentColor* t = tool();
    // The key may end the tool and drop the host's reference, so the test holds one of its own
    // until it has finished with the pointer.
    t->AddRef();
    EXPECT_EQ(row.result, t->OnKeyboard(keyev::kKeyDown, row.key, 0));
    EXPECT_EQ(row.ends, tool() == nullptr);
    t->Release();
}

// The row names become part of the test names, so they must be unique and contain letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Rows, SetTransparentColorKeys,
                         ::testing::Values(KeyRow{"Left", vk::kLeft, status::kNotHandled, false},
                                           KeyRow{"Down", vk::kDown, status::kNotHandled, false},
                                           KeyRow{"Escape", vk::kEscape, status::S_OK_, true},
                                           KeyRow{"Enter", vk::kReturn, status::S_OK_, true},
                                           KeyRow{"Delete", vk::kDelete, status::kNotHandled, true},
                                           KeyRow{"Space", vk::kSpace, status::S_OK_, false},
                                           KeyRow{"LetterA", 'A', status::S_OK_, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The button shows pressed while the tool is on (its own answer to kinds
// 0x203 and 0x213) and unpressed otherwise (the selection handler's rule),
// whatever the item showed before.
TEST_F(SetTransparentColor, TheButtonIsCheckedExactlyWhileTheToolIsOn) {
    const int id = addPicture(QRectF(1500, 1500, 1000, 800), QStringLiteral("100x80"));
    host.model.selection = {id};
    auto checked = [this](uint32_t kind, bool before) {
        hostsim::CommandItem item;
        // The item mostly starts opposite to the expected answer, so a handler that left it alone
        // would be noticed.
        item.checked = before;
        host.state(cmdid::kSetTransparentColor, kind, &item);
        return item.checked;
    };
    EXPECT_FALSE(checked(cmdkind::kExec, true));
    ASSERT_EQ(0, host.exec(cmdid::kSetTransparentColor));
    ASSERT_NE(nullptr, tool());
    EXPECT_TRUE(checked(cmdkind::kExec, false));
    EXPECT_TRUE(checked(0x213, false));
    EXPECT_FALSE(checked(cmdkind::kToggle, false)) << "another kind is not the tool's";
    // Escape goes through the host here, not straight to the tool, so the host's own key routing
    // is covered too.
    host.uil.OnKeyboard(keyev::kKeyDown, vk::kEscape, 0);
    ASSERT_EQ(nullptr, tool());
    EXPECT_FALSE(checked(cmdkind::kExec, true));
}

TEST_F(SetTransparentColor, APictureThatCannotBeRecolouredEndsTheTool) {
    const int id = addPicture(QRectF(1500, 1500, 1000, 800), QStringLiteral("100x80"));
    host.model.find(id)->props.insert(QStringLiteral("norecolor"), 1);
    host.model.selection = {id};
    // Keep-armed would normally leave the tool on after a click, so its end here comes from the
    // refused recolouring.
    ASSERT_EQ(0, host.exec(cmdid::kSetTransparentColor, QVariant(), cmdopt::kKeepArmed));
    gesture.press(QPointF(1700, 1700));
    // The refusal ends the tool at the press already, unlike a successful pick, and the release
    // that follows must do no harm.
    EXPECT_EQ(nullptr, tool());
    gesture.release(QPointF(1700, 1700));
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
}

}  // namespace

// The tool takes no drag of its own: every mouse event but the host's two
// queries is its own (0); the queries are answered 0 once a pick has ended it.
TEST_F(SetTransparentColor, AnswersEveryMouseEventAsAClickTool) {
    const int id = addPicture(QRectF(1500, 1500, 1000, 800), QStringLiteral("100x80"));
    host.model.selection = {id};
    ASSERT_EQ(0, host.exec(cmdid::kSetTransparentColor));
    // No reference is taken, so the pointer is not used again after the button up that ends the
    // tool.
    ZSetTransparentColor* on = tool();
    ASSERT_NE(nullptr, on);
    const struct {
        VUX_MouseEvent ev;
        HRESULT answer;
    } cases[] = {
        {mouse::kDragQuery, 0},      {mouse::kRDragQuery, 0},   {mouse::kDragStart, 0},
        {mouse::kMove, 0},           {mouse::kDragEnd, 0},      {mouse::kLDoubleClick, 0},
        {0xFFFF0108u, status::kNotHandled}, {0xFFFF0109u, status::kNotHandled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ev);
        EXPECT_EQ(c.answer, on->OnMouse(c.ev, 0, 1700, 1700));
    }
    EXPECT_TRUE(host.transactions.undoStack().isEmpty());
    // Picked: the host's queries hear the tool is done until the button up.
    EXPECT_EQ(0, on->OnMouse(mouse::kLButtonDown, 0, 1700, 1700));
    // The same query got kNotHandled in the table above; the colour picked by the press is what
    // changes the answer to 0.
    EXPECT_EQ(0, on->OnMouse(0xFFFF0108u, 0, 1700, 1700));
    EXPECT_EQ(0, on->OnMouse(mouse::kLButtonUp, 0, 1700, 1700));
    EXPECT_EQ(nullptr, tool());
}
