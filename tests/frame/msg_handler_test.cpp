// Defaults and layer services of the message-handler base.
#include <gtest/gtest.h>

#include "frame/shape_edit.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"

namespace {
using Edit = zbase::ZComObject<ZShapeEdit>;

// A null layer skips Init and leaves the handler unbound, the state that the tests without a host
// rely on.
zv_comptr<Edit> makeEdit(AbstractLayerControl* layer) {
    Edit* raw = nullptr;
    EXPECT_EQ(0, Edit::CreateInstance(&raw));
    auto p = zv_comptr<Edit>::adopt(raw);
    if (layer) p->Init(layer);
    return p;
}
}  // namespace

TEST(MsgHandler, ANewHandlerPassesEveryEventOn) {
    hostsim::Host host;
    auto h = makeEdit(&host.layer);
    GUID group{};
    tagVUX_PaintStruct ps;
    tagVUX_TouchGesture g;
    EXPECT_FALSE(h->HitControlHandleTypeUil(mouse::kLButtonDown, 0, QPointF(1, 1)));
    EXPECT_FALSE(h->HitCoverTypeUil(mouse::kLButtonDown, 0, QPointF(1, 1)));
    EXPECT_FALSE(h->needLockTextBoxByKeyBoard());
    EXPECT_TRUE(h->calcUilDirtyRect(nullptr).isNull());
    // Gathers the answers first so that one loop can hold them all to the same value. Keyboard
    // translation stays out of the list because its default is kNotImpl, not kNotHandled.
    const HRESULT results[] = {
        h->OnAutoTestNotify(1, 2, 3),      h->OnPaint(nullptr, &ps),
        // The selection handler has keys and touch of its own: the base's answer.
        h->OnMouse(mouse::kLButtonDown, 0, 5, 5), h->ZSelectionUil::OnKeyboard(keyev::kKeyDown, vk::kReturn, 0),
        h->ZSelectionUil::OnWideChar('a'), h->OnCommand(group, 41000, 0, nullptr),
        h->OnNotify(810, 0, 0),            h->Get(group, 41000, nullptr, nullptr),
        h->ZSelectionUil::OnTouchGesture(g), h->OnRawInput(0, nullptr),
    };
    for (HRESULT r : results) EXPECT_EQ(status::kNotHandled, r);
    EXPECT_EQ(status::kNotImpl, h->_vux_TranslateKeyboard(keyev::kKeyDown, vk::kReturn, 0, nullptr));
}

TEST(MsgHandler, AnswersItsOwnInterfacesOnly) {
    auto h = makeEdit(nullptr);
    void* out = nullptr;
    EXPECT_EQ(0, h->QueryInterface(iids::IZMsgHandler, &out));
    // The cast yields the address of the interface part of the object, which may differ from the
    // address of the object itself.
    EXPECT_EQ(static_cast<IZMsgHandler*>(h.get()), out);
    static_cast<IUnknown*>(out)->Release();
    EXPECT_EQ(0, h->QueryInterface(iids::IUnknown, &out));
    static_cast<IUnknown*>(out)->Release();
    // `out` still holds the pointer from the query before, so the null check that follows shows
    // that the refusal cleared it.
    EXPECT_EQ(status::kNoInterface, h->QueryInterface(iids::IZMouseLocalUil, &out));
    EXPECT_EQ(nullptr, out);
}

TEST(MsgHandler, SetCursorWithNoHitUsesTheCursorOfHitCodeZero) {
    hostsim::Host host;
    ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers));
    // A number that stands out, so seeing 7 in the view can only come from this registration.
    host.uil.localUils()->RegisterCursor(0, 7);
    auto h = makeEdit(&host.layer);
    // Empties the log, otherwise the entries of the bring-up would be compared as well.
    host.log.take();
    // The page has no shapes yet, so this point hits nothing and resolves to code 0.
    EXPECT_EQ(0, h->_vux_SetCursor(100, 100, 0));
    EXPECT_EQ(7, host.view.cursor);
    EXPECT_EQ(QStringList{"cursor 7"}, host.log.take());

    // Over a shape body the registered cursor of 0x50000 shows.
    hostsim::Shape s;
    // Covers (1500, 1500), the centre, which is far from the edges and so counts as body.
    s.frame = QRectF(0, 0, 3000, 3000);
    host.model.add(s);
    EXPECT_EQ(0, h->_vux_SetCursor(1500, 1500, 0));
    EXPECT_EQ(1, host.view.cursor);
}

TEST(MsgHandler, AFailingCursorTranslationIsReturnedAndSetsNothing) {
    hostsim::Host host;
    auto h = makeEdit(&host.layer);
    host.faults.fail("translateCursor");
    // Cleared just before the call, so an empty log afterwards means that no cursor reached the
    // view.
    host.log.take();
    EXPECT_EQ(status::kFail, h->_vux_SetCursor(0u, 0u));
    EXPECT_TRUE(host.log.take().isEmpty());
}

TEST(MsgHandler, UnboundHandlersFailInsteadOfReachingForALayer) {
    auto h = makeEdit(nullptr);
    VUX_HitTest hit;
    // With no layer there is no control to ask, so the calls below that need one return kFail, and
    // the two coop calls, which return nothing, simply do no work.
    EXPECT_EQ(nullptr, h->GetUilControl());
    EXPECT_EQ(status::kFail, h->_vux_HitTest(1, 1, 0, &hit));
    EXPECT_EQ(status::kFail, h->_vux_EnterLocalUil(mouse::kLButtonDown, 0, 1, 1));
    EXPECT_EQ(status::kFail, h->_vux_Invalidate(nullptr));
    h->EnterCoopFilterUil();  // nothing to block, no error
    h->LeaveCoopFilterUil();
}

TEST(MsgHandler, CoopBlockingGoesThroughTheControl) {
    hostsim::Host host;
    auto h = makeEdit(&host.layer);
    h->EnterCoopFilterUil();
    // The blocked state is read from the host's control, not from the handler, which shows where
    // it is kept.
    EXPECT_TRUE(host.uil.coopBlocked());
    h->LeaveCoopFilterUil();
    EXPECT_FALSE(host.uil.coopBlocked());
}

TEST(MsgHandler, HitTestResolvesThroughTheRegistry) {
    hostsim::Host host;
    // The two frames overlap from 1500 to 3000 both ways, so (2000, 2000) lies in both and the
    // shape added later, which is on top, must win.
    hostsim::Shape a, b;
    a.frame = QRectF(0, 0, 3000, 3000);
    b.frame = QRectF(1500, 1500, 3000, 3000);
    host.model.add(a);
    const int later = host.model.add(b).id;
    // No bring-up has run, so hit testing works while the registry has no tool to enter.
    auto h = makeEdit(&host.layer);
    VUX_HitTest hit;
    EXPECT_EQ(0, h->_vux_HitTest(2000, 2000, 0, &hit));
    EXPECT_EQ(0x50000u, hit.code);
    EXPECT_EQ(later, host.shapeIdOf(hit.object));
    // Entering a tool where none is registered fails.
    EXPECT_EQ(status::kFail, h->_vux_EnterLocalUil(mouse::kLButtonDown, 0, 2000, 2000));
    EXPECT_FALSE(host.uil.IsInLocalUil());
}
