// Bring-up of a drawing layer through the exported functions, as the host does it.
#include <gtest/gtest.h>

#include <QStringList>

#include "frame/select_tool.h"
#include "frame/shape_edit.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"

using hostsim::classNameOf;

namespace {

// Names come out in the order hookFilters() returns the handlers, so one list comparison checks
// which filters are installed and in what order.
QStringList hookNames(const hostsim::Host& host) {
    QStringList names;
    for (IZMsgHandler* h : host.uil.hookFilters()) names << classNameOf(h);
    return names;
}

// A fatal assertion compiles only in a function returning void, and a failure leaves this helper,
// not the calling test, which then runs on against a partly built host.
void bringUp(hostsim::Host& host) { ASSERT_EQ(0, support::bringUpLayer(host)); }

}  // namespace

TEST(BringUp, InstallsHandlersInTheHostsOrder) {
    hostsim::Host host;
    bringUp(host);
    EXPECT_EQ("ZShapeEdit", classNameOf(host.uil.selectionHandler()));
    // The nine names from ZCommonCreateFilter on are the share of the creation export, which the
    // next test calls alone. The format painter and the select tool stand before them.
    const QStringList expected = {"ZFormatPainter",        "ZSelectTool",         "ZCommonCreateFilter",
                                  "ZCreatePolygonFilter",  "ZCreateFreeCurveFilter", "ZCreateCurveFilter",
                                  "ZCreateTextboxFilter",  "ZCreateConnectorFilter", "ZCreateLineFilter",
                                  "ZCreateCalloutFilter",  "ZAddSignatureFilter"};
    EXPECT_EQ(expected, hookNames(host));
    EXPECT_TRUE(host.uil.modalFilters().empty());
}

TEST(BringUp, CreationFiltersPushExactlyNineWithTheSignatureFilterLast) {
    hostsim::Host host;
    EXPECT_EQ(0, _Dg_RegisterCreateHookFilter(&host.hostLayer, &host.uil));
    // Fatal, because back() on an empty list would be undefined.
    ASSERT_EQ(9u, host.uil.hookFilters().size());
    EXPECT_EQ("ZAddSignatureFilter", classNameOf(host.uil.hookFilters().back()));

    // The result is the status of the last push.
    hostsim::Host failing;
    // Makes the ninth push fail. The eight filters pushed before it stay on the host, so a failed
    // call is not rolled back.
    failing.faults.fail("PushHookFilterUil", 9);
    EXPECT_EQ(status::kFail, _Dg_RegisterCreateHookFilter(&failing.hostLayer, &failing.uil));
    EXPECT_EQ(8u, failing.uil.hookFilters().size());
}

TEST(BringUp, RegistersTheCursorTableInOrder) {
    hostsim::Host host;
    bringUp(host);
    struct Row { uint32_t hit; int cursor; };
    // Hit codes and cursors are compared index by index, so swapping two rows fails even if each
    // pair stays right. The cursors 15, 13, 16, 14 for 0x5000A to 0x5000D repeat for 0x5000E to
    // 0x50011.
    constexpr Row kRows[] = {{0x5000A, 15}, {0x5000B, 13}, {0x5000C, 16}, {0x5000D, 14}, {0x5000E, 15},
                             {0x5000F, 13}, {0x50010, 16}, {0x50011, 14}, {0x50002, 11}, {0x50000, 1},
                             {0x50400, 4},  {0x50100, 1},  {0x50023, 0},  {0x50024, 2},  {0x50025, 2}};
    const auto& cursors = host.uil.localUils()->cursors();
    // Keeps the loop below from reading past the end of kRows.
    ASSERT_EQ(std::size(kRows), cursors.size());
    for (size_t i = 0; i < cursors.size(); ++i) {
        EXPECT_EQ(kRows[i].hit, cursors[i].hitCode) << i;
        EXPECT_EQ(kRows[i].cursor, cursors[i].cursor) << i;
    }
}

TEST(BringUp, NullControlsCreateNothing) {
    // Taken before the calls and compared after them, so an object that a refused call created and
    // kept would show as a raised count.
    const int32_t before = dgmodule::lockCount();
    EXPECT_EQ(status::kFail, _Dg_InitializeUil(nullptr, nullptr));
    EXPECT_EQ(status::kFail, _Dg_RegisterSelectTool(nullptr, nullptr));
    EXPECT_EQ(status::kFail, _Dg_RegisterFormatPainterFilter(nullptr));
    EXPECT_EQ(status::kFail, _Dg_RegisterCreateHookFilter(nullptr, nullptr));
    EXPECT_EQ(status::kFail, _Dg_RegisterLocalUils(nullptr, nullptr));
    // The null control gives 0 here, where the single-step exports above give kFail and the global
    // one below gives kInvalidArg.
    EXPECT_EQ(0, _initUilControl_ShapeTreeControl(nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(status::kInvalidArg, _Dg_InitializeUilGbl(nullptr, nullptr));
    EXPECT_EQ(before, dgmodule::lockCount());
}

TEST(BringUp, WithoutADispatcherItStopsAfterTheCommandStep) {
    hostsim::Host host;
    // The entry point still returns 0 without a dispatcher, so the return value doesn't tell a
    // host that the later steps were left out. The empty handler, filter and cursor lists do.
    host.uil.hasDispatcher = false;
    EXPECT_EQ(0, _initUilControl_ShapeTreeControl(&host.layer, &host.uil, nullptr, nullptr));
    EXPECT_EQ(nullptr, host.uil.selectionHandler());
    EXPECT_TRUE(host.uil.hookFilters().empty());
    EXPECT_TRUE(host.uil.localUils()->cursors().empty());
    EXPECT_TRUE(host.dispatcher.registrations().empty());
}

TEST(BringUp, TwoLayersShareOneTextAndOneEffectsCommandSet) {
    hostsim::Host a, b;
    bringUp(a);
    bringUp(b);
    const auto& ra = a.dispatcher.registrations();
    const auto& rb = b.dispatcher.registrations();
    ASSERT_EQ(ra.size(), rb.size());
    // Without this, two empty lists would pass the loop below without comparing anything.
    ASSERT_FALSE(ra.empty());
    for (size_t i = 0; i < ra.size(); ++i) {
        EXPECT_EQ(ra[i].id, rb[i].id);
        // Compares addresses, not class names: two hosts get the same handler objects, so state
        // kept in a handler is common to both layers.
        EXPECT_EQ(ra[i].handler, rb[i].handler) << "registration " << i;
    }
}

TEST(BringUp, SelectToolOptionsAreCopiedOnlyWhenGiven) {
    hostsim::Host host;
    // Each value is the opposite of the default: the plain tool reads 1, 1, 0 and the given one 0,
    // 0, 1. A field left uncopied would therefore show.
    const int32_t options[3] = {0, 0, 1};
    EXPECT_EQ(0, _Dg_RegisterSelectTool(&host.uil, nullptr));
    EXPECT_EQ(0, _Dg_RegisterSelectTool(&host.uil, options));
    ASSERT_EQ(2u, host.uil.hookFilters().size());
    auto* plain = dynamic_cast<ZSelectTool*>(host.uil.hookFilters()[0]);
    auto* given = dynamic_cast<ZSelectTool*>(host.uil.hookFilters()[1]);
    ASSERT_TRUE(plain && given);
    EXPECT_EQ(1u, plain->passOnInput());
    EXPECT_EQ(1u, plain->cancelByUser());
    EXPECT_EQ(0u, plain->passOnDragMoves());
    EXPECT_EQ(0u, given->passOnInput());
    EXPECT_EQ(0u, given->cancelByUser());
    EXPECT_EQ(1u, given->passOnDragMoves());
}

TEST(BringUp, EveryHandlerIsBoundToTheLayer) {
    hostsim::Host host;
    bringUp(host);
    auto* edit = dynamic_cast<ZShapeEdit*>(host.uil.selectionHandler());
    ASSERT_TRUE(edit);
    EXPECT_EQ(&host.layer, edit->layer());
    EXPECT_EQ(&host.layer, edit->getShapeTreeControl());
    // The creation filters reach the shape tree through the host layer.
    for (IZMsgHandler* h : host.uil.hookFilters()) {
        // Casts across from the message interface to the services base, which works only at run
        // time and gives null if the handler lacks that base.
        auto* services = dynamic_cast<ZUilBase*>(h);
        ASSERT_TRUE(services) << classNameOf(h).toStdString();
        EXPECT_EQ(&host.layer, services->getShapeTreeControl()) << classNameOf(h).toStdString();
    }
}

TEST(BringUp, ANullHostLayerLeavesTheFiltersWithoutAShapeTree) {
    hostsim::Host host;
    // A null host layer is accepted and the filters are still pushed, whereas a null control makes
    // the same export fail.
    EXPECT_EQ(0, _Dg_RegisterCreateHookFilter(nullptr, &host.uil));
    for (IZMsgHandler* h : host.uil.hookFilters()) {
        auto* services = dynamic_cast<ZDefaultUilBase*>(h);
        ASSERT_TRUE(services);
        EXPECT_EQ(nullptr, services->getShapeTreeControl());
        // Without a shape tree a button press is declined, which leaves it for other handlers.
        EXPECT_EQ(status::kNotHandled, h->OnMouse(mouse::kLButtonDown, 0, 10, 10));
    }
}
