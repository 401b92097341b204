// Registration of the drawing layer's local tools by hit code.
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "frame/dg_local_uil_base.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "support/bring_up.h"
#include "tools/shape_move.h"

using hostsim::classNameOf;

namespace {

// Checks which tool instance answers each hit code, and what registration does when the caller
// supplies the move-tool factory. The fixture's tests go through the full layer bring-up with one
// shape selected, while the others call _Dg_RegisterLocalUils directly with a factory of their
// own. Those factories are lambdas without captures, so whatever they count goes through state
// outside them. This counter is such state: it rises in the probe's constructor, falls in its
// destructor, and must be back at zero once the host is gone.
int g_probesAlive = 0;

// A drag tool a move-tool factory hands back.
class ZProbeTool : public ZDgLocalUilBase {
public:
    ZProbeTool() { ++g_probesAlive; }
    ~ZProbeTool() override { --g_probesAlive; }
    HRESULT OnEnterUil(const VUX_HitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override {
        return enterUilCommon(hit, ev, ss, x, y);
    }
    void addHitShape(oldapi::VuxShape*) override {}
};
using Probe = zbase::ZComObject<ZProbeTool>;

struct LocalToolsBringUp : ::testing::Test {
    hostsim::Host host;
    int shapeId = 0;

    void SetUp() override {
        hostsim::Shape s;
        s.frame = QRectF(1500, 1500, 3000, 3000);
        shapeId = host.model.add(s).id;
        // The shape is added and selected before bringUp is called, so the tools are made for a
        // layer that already has a selection.
        host.model.selection = {shapeId};
    }
    void bringUp() { ASSERT_EQ(0, support::bringUpLayer(host, support::BringUp::kHandlers)); }
    hostsim::LocalUils* registry() { return host.uil.localUils(); }
    IZMouseLocalUil* toolAt(uint32_t code) { return registry()->toolFor(code); }
};

// One row stands for one hit code, not for one tool, so a class repeats as often as its tool is
// registered: ZShapeMove takes six of the 24 rows and ZShapeResize eight.
struct Row {
    uint32_t hitCode;
    const char* className;
};

// Registration order, with the class each code reaches.
constexpr Row kRegistrations[] = {
    {0x50000, "ZShapeMove"},         {0x50400, "ZShapeMove"},         {0x50100, "ZShapeMove"},
    {0x50001, "ZShapeMove"},         {0x50015, "ZShapeMove"},         {0x5000A, "ZShapeResize"},
    {0x5000B, "ZShapeResize"},       {0x5000C, "ZShapeResize"},       {0x5000D, "ZShapeResize"},
    {0x5000E, "ZShapeResize"},       {0x5000F, "ZShapeResize"},       {0x50010, "ZShapeResize"},
    {0x50011, "ZShapeResize"},       {0x50002, "ZShapeRotate"},       {0x50003, "ZConnectorDrag"},
    {0x50004, "ZConnectorDrag"},     {0x50005, "ZControlHandleDrag"}, {0x50006, "ZControlHandleDrag"},
    {0x50007, "ZControlHandleDrag"}, {0x50008, "ZControlHandleDrag"}, {0x50009, "ZControlHandleDrag"},
    {0x50023, "ZShapeMove"},         {0x50024, "ZDiagramLocalUil"},   {0x50025, "ZDiagramLocalUil"},
};
}  // namespace

TEST_F(LocalToolsBringUp, BringUpRegistersOneInstanceOfEachToolUnderItsHitCodes) {
    bringUp();
    const auto& rows = registry()->tools();
    ASSERT_EQ(std::size(kRegistrations), rows.size());
    // Pointers are gathered in a set for each class name, so repeated registrations of one
    // instance collapse into one entry. The eight ZShapeResize rows must leave a set of size 1; a
    // second instance would make it 2.
    QMap<QString, QSet<IZMouseLocalUil*>> instances;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(kRegistrations[i].hitCode, rows[i].hitCode) << i;
        EXPECT_EQ(kRegistrations[i].className, classNameOf(rows[i].tool)) << i;
        instances[classNameOf(rows[i].tool)].insert(rows[i].tool);
    }
    ASSERT_EQ(6, instances.size());
    for (auto it = instances.begin(); it != instances.end(); ++it)
        EXPECT_EQ(1, it.value().size()) << it.key().toStdString();

    // The registry's references are the only ones left: six for the move
    // tool, and one its drop target gave the layer's drop-target manager.
    const auto* move = dynamic_cast<zbase::ZComObject<ZShapeMove>*>(toolAt(0x50023));
    ASSERT_TRUE(move);
    EXPECT_EQ(7, move->refCount());
    EXPECT_EQ(1, host.dropTargets.registrations());

    // Opposite resize handles share their cursor.
    int a = -1, e = -1;
    // The outputs start at -1, so a call that returned 0 without writing a cursor would still fail
    // the checks against 15.
    EXPECT_EQ(0, host.uil.translateCursor(0x5000A, &a));
    EXPECT_EQ(0, host.uil.translateCursor(0x5000E, &e));
    EXPECT_EQ(15, a);
    EXPECT_EQ(15, e);
}

TEST_F(LocalToolsBringUp, EveryToolIsBoundToTheLayer) {
    bringUp();
    for (const auto& row : registry()->tools()) {
        // The registry knows a tool only by its mouse interface, so dynamic_cast is used to reach
        // two other bases of the same object. Each gives its own answer about the layer, and both
        // must name the host's.
        auto* handler = dynamic_cast<ZMsgHandler<IZMouseLocalUil>*>(row.tool);
        auto* services = dynamic_cast<ZUilBase*>(row.tool);
        ASSERT_TRUE(handler && services) << std::hex << row.hitCode;
        EXPECT_EQ(&host.layer, handler->layer()) << std::hex << row.hitCode;
        EXPECT_EQ(&host.layer, services->getShapeTreeControl()) << std::hex << row.hitCode;
    }
}

TEST(LocalToolsRegistration, AFailedMoveToolFactoryLeavesARealMoveToolAndReturnsTheFailure) {
    // The wanted result is that of the whole registration, not just of the factory. The class name
    // tells which tool must then stand behind the move codes.
    struct Case {
        const char* name;
        DgMoveToolFactory factory;
        HRESULT want;
        const char* moveClass;
    };
    const Case cases[] = {
        {"failure, no tool",
         [](AbstractLayerControl*, LayerUilControl*, IZMouseLocalUil** out) {
             *out = nullptr;
             return status::kOutOfMemory;
         },
         status::kOutOfMemory, "ZShapeMove"},
        {"success, no tool",
         [](AbstractLayerControl*, LayerUilControl*, IZMouseLocalUil** out) {
             *out = nullptr;
             // Success without a tool leaves nothing to register, so registration reports kFail in
             // place of the factory's result and uses the real move tool.
             return status::S_OK_;
         },
         status::kFail, "ZShapeMove"},
        {"failure with a tool",
         [](AbstractLayerControl* layer, LayerUilControl*, IZMouseLocalUil** out) {
             Probe* probe = nullptr;
             Probe::CreateInstance(&probe);
             probe->Init(layer);
             *out = probe;
             // The factory hands over a live tool and fails all the same. Registration must pass
             // kAbort on, put the real move tool in the probe's place and release the probe.
             return status::kAbort;
         },
         status::kAbort, "ZShapeMove"},
        {"a tool",
         [](AbstractLayerControl* layer, LayerUilControl*, IZMouseLocalUil** out) {
             Probe* probe = nullptr;
             const HRESULT hr = Probe::CreateInstance(&probe);
             probe->Init(layer);
             *out = probe;
             return hr;
         },
         status::S_OK_, "ZProbeTool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The host lives in its own block so that its registry lets go of the tools before the
            // probe count is read below.
            hostsim::Host host;
            EXPECT_EQ(c.want, _Dg_RegisterLocalUils(&host.uil, c.factory));
            const auto& rows = host.uil.localUils()->tools();
            // All 24 rows are expected in the failing cases too: a factory's failure is reported
            // but does not stop the registration.
            ASSERT_EQ(24u, rows.size());
            // The first row is hit code 0x50000, one of the six move codes. The loop below checks
            // that the other five reach the same instance, whether it is the probe or the real
            // tool.
            IZMouseLocalUil* move = rows[0].tool;
            EXPECT_EQ(c.moveClass, classNameOf(move));
            for (uint32_t code : {0x50400u, 0x50100u, 0x50001u, 0x50015u, 0x50023u})
                EXPECT_EQ(move, host.uil.localUils()->toolFor(code)) << std::hex << code;
        }
        EXPECT_EQ(0, g_probesAlive) << "the factory's tool is released";
    }
}

TEST(LocalToolsRegistration, WithoutARegistryNothingIsMade) {
    hostsim::Host host;
    host.uil.hasRegistry = false;
    const int32_t before = dgmodule::lockCount();
    int calls = 0;
    static int* s_calls = &calls;
    EXPECT_EQ(status::kNoInterface,
              _Dg_RegisterLocalUils(&host.uil, [](AbstractLayerControl*, LayerUilControl*, IZMouseLocalUil** out) {
                  ++*s_calls;
                  *out = nullptr;
                  return status::S_OK_;
              }));
    // The missing registry must be noticed before the factory is called. The unchanged lock count
    // adds that no built-in tool was left behind either.
    EXPECT_EQ(0, calls);
    EXPECT_EQ(before, dgmodule::lockCount());
}
