// The handler that follows the pointer across the web extensions of the
// drawing layer: the extension the pointer leaves is told so, once.
#include <gtest/gtest.h>

#include "hostsim/hostsim.h"
#include "webext/webext_exports.h"

namespace {

// Sends mouse events to the handler made by _Dg_CreateOsrGlobalUil and reads back what each
// extension object recorded. The handler keeps one reference on the extension under the pointer.
// When a move lands elsewhere, it sends the held extension a leave event and drops that reference.
// The tests therefore check calls and refs together, after moves over two webext shapes, a plain
// shape and empty page.
TEST(OsrGlobalHandler, ANullOutPointerIsAnInvalidArgument) {
    hostsim::Host host;
    EXPECT_EQ(status::kInvalidArg, _Dg_CreateOsrGlobalUil(&host.layer, nullptr));
}

struct Pointer : ::testing::Test {
    hostsim::Host host;
    int a = 0, b = 0, plain = 0;
    zv_comptr<IZMsgHandler> handler;

    int add(const char* name, QRectF frame, bool webext) {
        hostsim::Shape s;
        s.name = QString::fromLatin1(name);
        s.frame = frame;
        if (webext) s.props.insert(QStringLiteral("kind"), QStringLiteral("webext"));
        return host.model.add(s).id;
    }
    void SetUp() override {
        a = add("a", QRectF(0, 0, 3000, 1500), true);
        b = add("b", QRectF(4500, 0, 3000, 1500), true);
        plain = add("p", QRectF(0, 3000, 3000, 1500), false);
        IZMsgHandler* made = nullptr;
        ASSERT_EQ(0, _Dg_CreateOsrGlobalUil(&host.layer, &made));
        handler = zv_comptr<IZMsgHandler>::adopt(made);
    }
    hostsim::WebExtensionObject& ext(int id) { return host.webExtensions.layer(id)->object; }
    // Empties the record as it reads it, so each check sees only the calls made since the one
    // before.
    QStringList take(int id) {
        QStringList c = ext(id).calls;
        ext(id).calls.clear();
        return c;
    }
    // The tests expect kNotHandled back even when a leave was sent: the handler watches moves
    // without consuming them.
    HRESULT moveTo(int x, int y, VUX_ShiftState ss = 0) { return handler->OnMouse(mouse::kMove, ss, x, y); }
};

TEST_F(Pointer, TheExtensionLeftIsToldOnce) {
    EXPECT_EQ(status::kNotHandled, moveTo(100, 100));
    EXPECT_EQ(1, ext(a).refs);
    EXPECT_EQ(status::kNotHandled, moveTo(200, 200));  // still over a: nothing to tell
    EXPECT_TRUE(take(a).isEmpty());

    // The leave carries this move's shift state (0x1) but 0,0 in place of the pointer's position.
    EXPECT_EQ(status::kNotHandled, moveTo(5000, 100, shift::kShift));
    EXPECT_EQ(QStringList{"webext a mouse 0xffff0103 0x1 0,0 leave"}, take(a));
    EXPECT_EQ(0, ext(a).refs);
    EXPECT_EQ(1, ext(b).refs);

    EXPECT_EQ(status::kNotHandled, moveTo(100, 3100));  // onto a plain shape
    EXPECT_EQ(QStringList{"webext b mouse 0xffff0103 0x0 0,0 leave"}, take(b));
    EXPECT_EQ(0, ext(b).refs);
    EXPECT_EQ(status::kNotHandled, moveTo(9000, 9000));  // empty page: none held, none told
    EXPECT_TRUE(take(a).isEmpty());
    EXPECT_TRUE(take(b).isEmpty());
}

TEST_F(Pointer, OnlyMovesAreFollowed) {
    // The point lies over a, so a handler that followed these events would raise its refs to 1.
    for (VUX_MouseEvent ev : {mouse::kLButtonDown, mouse::kLButtonUp, mouse::kDragStart, mouse::kRButtonDown}) {
        EXPECT_EQ(status::kNotHandled, handler->OnMouse(ev, 0, 100, 100)) << ev;
        EXPECT_EQ(0, ext(a).refs) << ev;
    }
}

TEST_F(Pointer, AnObjectWithoutExtensionCountsAsNone) {
    moveTo(100, 100);
    // The shape is still hit at 5000,100, but with no extension to hold, a is told and b gains no
    // reference.
    ext(b).hasExtension = false;
    moveTo(5000, 100);
    EXPECT_EQ(QStringList{"webext a mouse 0xffff0103 0x0 0,0 leave"}, take(a));
    EXPECT_TRUE(take(b).isEmpty());
    EXPECT_EQ(0, ext(b).refs);
}

TEST_F(Pointer, AFailedHitTestLetsTheHeldOneGo) {
    moveTo(100, 100);
    host.faults.fail(QStringLiteral("hitTest"));
    moveTo(5000, 100);
    EXPECT_EQ(QStringList{"webext a mouse 0xffff0103 0x0 0,0 leave"}, take(a));
}

TEST_F(Pointer, TheHandlerLetsItsExtensionGoWhenItGoes) {
    moveTo(100, 100);
    ASSERT_EQ(1, ext(a).refs);
    handler.reset();
    EXPECT_EQ(0, ext(a).refs);
    EXPECT_TRUE(take(a).isEmpty());  // going is not leaving
}

}  // namespace
