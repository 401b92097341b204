// The chart's layer controls as the host makes them through its control
// factory: the six kinds in order, what each installs, and the parent type
// that keeps the chart's handlers away.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"

using hostsim::classNameOf;

namespace {

// The factory here is separate from the host's and holds only this library's creators, so the
// kinds it lists are exactly those that the library adds.
struct ChartCreators : ::testing::Test {
    hostsim::Host host;
    hostsim::UilControlFactory factory;
    int32_t lockBefore = 0;

    void SetUp() override {
        // Read before the creators are registered, so a lock held by the registration itself would
        // show up in TearDown too.
        lockBefore = dgmodule::lockCount();
        ASSERT_EQ(0, _chartuil_AddUilControlCreators(&factory));
    }
    // The locals of a test body are gone by now, and their controls with them. A control that was
    // not released keeps the count above its start value and fails the test here.
    void TearDown() override { EXPECT_EQ(lockBefore, dgmodule::lockCount()); }

    // The factory hands over a reference, which the smart pointer adopts without adding one. The
    // check on the result does not stop the test and a failed cast gives an empty pointer, so
    // callers assert on what they get.
    zv_comptr<DefaultLayerUilControl> create(int kind, AbstractLayerControl* layer) {
        LayerUilControl* out = nullptr;
        EXPECT_EQ(0, factory.create(kind, layer, &out));
        return zv_comptr<DefaultLayerUilControl>::adopt(dynamic_cast<DefaultLayerUilControl*>(out));
    }
};

QStringList hookNames(const DefaultLayerUilControl* control) {
    QStringList names;
    for (IZMsgHandler* h : control->hookFilters()) names << classNameOf(h);
    return names;
}

// The mouse tools are reached through an interface of the control. A control without it counts as
// having no tools, and the reference that GetInterface gave is released before returning.
size_t toolCount(DefaultLayerUilControl* control) {
    IZMouseLocalUils* registry = nullptr;
    control->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry));
    if (!registry) return 0;
    const size_t n = static_cast<hostsim::LocalUils*>(registry)->tools().size();
    registry->Release();
    return n;
}

}  // namespace

TEST_F(ChartCreators, AreGivenForSixKindsInOrder) {
    // The vectors are compared element by element, so the order of registration counts as well as
    // the set of kinds.
    EXPECT_EQ((std::vector<int>{10, 14, 16, 19, 15, 17}), factory.kinds());
    hostsim::UilControlFactory other;
    // A second factory can be filled in the same process; registration is not a one-time step.
    EXPECT_EQ(0, _chartuil_AddUilControlCreators(&other));
}

TEST_F(ChartCreators, TheChartLayerGetsItsPassOnHandlerAndTheCreationFilters) {
    hostsim::ChartLayer layer(&host);
    layer.parent = &host.layer;
    auto control = create(10, &layer);
    ASSERT_TRUE(control);
    // The creator also enters the new control in its layer, so the layer can find it without the
    // factory.
    EXPECT_EQ(static_cast<LayerUilControl*>(control.get()), layer.getUilControl());
    EXPECT_EQ("ZCTLayerSelectionHandler", classNameOf(control->selectionUil()));
    // Both the number of filters and the first place are fixed, so a filter added or moved to the
    // front has to be matched here.
    EXPECT_EQ(9, hookNames(control.get()).size());
    EXPECT_EQ("ZCommonCreateFilter", hookNames(control.get()).front());
    // It passes every event on.
    EXPECT_EQ(status::kNotHandled, control->selectionUil()->OnMouse(mouse::kLButtonDown, 0, 10, 10));
    EXPECT_EQ(status::kNotHandled, control->selectionUil()->OnKeyboard(keyev::kKeyDown, vk::kLeft, 0));
}

// Which kinds install their handlers, by the parent the layer has.
TEST_F(ChartCreators, AParentOfTheBareTypeLeavesTheChartsInnerLayersWithoutHandlers) {
    // kNone is a layer without a parent, kChart a parent of type 10 and kBare one of type 18.
    enum Parent { kNone, kChart, kBare };
    struct Row {
        int kind;
        Parent parent;
        bool installed;
    };
    // Kinds 14 and 16 install their handlers unless the parent is the bare type, so having no
    // parent is fine for them. Kind 15 needs the chart as its parent, and kind 19 installs nothing
    // in any case.
    constexpr Row kRows[] = {
        {14, kNone, true},  {14, kChart, true},  {14, kBare, false}, {16, kNone, true},  {16, kChart, true},
        {16, kBare, false}, {15, kNone, false},  {15, kChart, true}, {15, kBare, false}, {19, kNone, false},
        {19, kChart, false}, {19, kBare, false},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " parent " << row.parent);
        // The parents are declared before the layer and the control, so they are destroyed after
        // them and the layer's parent pointer stays valid throughout.
        hostsim::PlainLayer chartParent(&host, 10), bareParent(&host, 18);
        AbstractLayerControl* parent = row.parent == kChart ? static_cast<AbstractLayerControl*>(&chartParent)
                                       : row.parent == kBare ? static_cast<AbstractLayerControl*>(&bareParent)
                                                             : nullptr;
        std::unique_ptr<AbstractLayerControl> layer;
        // Kinds 14 and 16 need layer classes of their own; the checks below read the text edit
        // filter back from the one for 16. The parent is set before the layer is handed to create,
        // since the creator decides by it.
        if (row.kind == 14) {
            auto tree = std::make_unique<hostsim::ChartElementTreeLayer>(&host);
            tree->parent = parent;
            layer = std::move(tree);
        } else if (row.kind == 16) {
            auto text = std::make_unique<hostsim::ChartTextFrameLayer>(&host);
            text->parent = parent;
            layer = std::move(text);
        } else {
            auto plain = std::make_unique<hostsim::ChartPlainLayer>(&host, row.kind);
            plain->parent = parent;
            layer = std::move(plain);
        }
        auto control = create(row.kind, layer.get());
        ASSERT_TRUE(control);
        // A handler may sit in any of three places: selection, hook filters or mouse tools. A
        // control counts as left alone only when all three are empty.
        const bool any = control->selectionUil() || !control->hookFilters().empty() || toolCount(control.get()) > 0;
        EXPECT_EQ(row.installed, any);
        if (row.kind == 14 && row.installed) {
            EXPECT_EQ("ZCTSelectionHandler", classNameOf(control->selectionUil()));
            EXPECT_EQ(17u, toolCount(control.get()));
        }
        if (row.kind == 16 && row.installed) {
            EXPECT_EQ(QStringList{"ChartTextEditFilter"}, hookNames(control.get()));
            // The control and the layer have to hold the same filter object, not two of the same
            // class.
            EXPECT_EQ(control->hookFilters().front(),
                      static_cast<hostsim::ChartTextFrameLayer*>(layer.get())->textEditFilter());
        }
        if (row.kind == 15 && row.installed) EXPECT_EQ("ZShapeEdit", classNameOf(control->selectionUil()));
    }
}

TEST_F(ChartCreators, AChartTextFrameThatRefusesTheFilterOrBringsItsOwnGetsNoneOfTheLibrarys) {
    hostsim::ChartTextFrameLayer refusing(&host);
    // The refusal costs only the filter: the control itself is still made.
    refusing.allowsFilter = false;
    auto bare = create(16, &refusing);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->hookFilters().empty());
    EXPECT_EQ(nullptr, refusing.textEditFilter());

    hostsim::ChartTextFrameLayer given(&host);
    hostsim::ChartTextFrameLayer other(&host);
    // Serves only to get a real filter, which is then offered to the second layer.
    auto first = create(16, &other);
    IZTextEditFilter* filter = other.textEditFilter();
    ASSERT_TRUE(filter);
    LayerUilControl* control = nullptr;
    // Kind 19 gives a control with nothing installed, so what the initialiser does can be seen on
    // its own.
    ASSERT_EQ(0, factory.create(19, &given, &control));
    // A filter passed in is set on the layer, but it is not hooked into the control.
    EXPECT_EQ(0, _initUilControl_ZCTTextFrameControl(&given, control, filter));
    EXPECT_EQ(filter, given.textEditFilter());
    EXPECT_TRUE(static_cast<DefaultLayerUilControl*>(control)->hookFilters().empty());
    // given was declared first and is destroyed last, after the layer and control that the filter
    // came from, so it lets go of the filter while those still exist.
    given.setTextEditFilter(nullptr);
    // This control came straight from the factory and no smart pointer holds it; without the
    // release TearDown would find the lock count raised.
    control->Release();
}

TEST_F(ChartCreators, AUserShapesTextFrameGetsTheUserTextEditFilter) {
    hostsim::ChartUserTextFrameLayer layer(&host);
    // Kind 17 gets its filter here without a parent being assigned to the layer.
    auto control = create(17, &layer);
    ASSERT_TRUE(control);
    EXPECT_EQ(QStringList{"ZCTUserTextEditFilter"}, hookNames(control.get()));
    EXPECT_EQ(control->hookFilters().front(), layer.textEditFilter());
}

TEST_F(ChartCreators, TheUserShapeTreeInitialiserFollowsTheSameParentRule) {
    hostsim::PlainLayer chartParent(&host, 10), bareParent(&host, 18);
    for (AbstractLayerControl* parent : {static_cast<AbstractLayerControl*>(&chartParent),
                                         static_cast<AbstractLayerControl*>(&bareParent)}) {
        hostsim::ChartPlainLayer layer(&host, 15);
        layer.parent = parent;
        LayerUilControl* control = nullptr;
        // Again a control of kind 19, so that a selection handler found afterwards can only come
        // from the initialiser.
        ASSERT_EQ(0, factory.create(19, &layer, &control));
        EXPECT_EQ(0, _initUilControl_ZCTUserShapeTreeControl(&layer, control, nullptr, nullptr));
        // Both sides are truth values: under the chart parent a handler must be there, under the
        // bare one it must be missing.
        EXPECT_EQ(parent == &chartParent, static_cast<DefaultLayerUilControl*>(control)->selectionUil() != nullptr);
        // Released in each pass, before the layer it belongs to goes out of scope.
        control->Release();
    }
}
