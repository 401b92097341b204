// The controls the library builds for the layer kinds it serves, made through
// the host's control factory as the host makes them.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "host/default_layer_uil_control.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"

using hostsim::classNameOf;

namespace {

// Each test builds a simulated layer, asks the factory for the control of one kind, then inspects
// what the creator installed on it: the selection handler, the hook filters and the registrations
// in the control's dispatcher. SetUp hands the module's creators to the factory, so create depends
// on it having run. The fixture also brackets each test with the module's lock count, so an object
// that outlives its control fails the test in TearDown even when the body passed. This works
// because layers and controls are locals of the test body and are destroyed before TearDown runs.
struct Creators : ::testing::Test {
    hostsim::Host host;
    hostsim::UilControlFactory factory;

    int32_t lockBefore = 0;

    void SetUp() override {
        lockBefore = dgmodule::lockCount();
        ASSERT_EQ(0, _dguil_AddUilControlCreators(&factory));
    }
    // Every control and handler made is gone with the test's controls.
    void TearDown() override { EXPECT_EQ(lockBefore, dgmodule::lockCount()); }

    // Declared after its layer, the control goes first, as the host's do.
    zv_comptr<DefaultLayerUilControl> create(int kind, AbstractLayerControl* layer) {
        LayerUilControl* out = nullptr;
        EXPECT_EQ(0, factory.create(kind, layer, &out));
        // A null out stays null through the cast, and a control of another class becomes null too,
        // so callers assert the result before they use it.
        return zv_comptr<DefaultLayerUilControl>::adopt(dynamic_cast<DefaultLayerUilControl*>(out));
    }
};

// The cast is unchecked, so the control's dispatcher has to be the simulated host's own. A control
// without a dispatcher gives the empty list, which lets a test check a bare control without a null
// test. That list is static because the function returns a reference.
const std::vector<hostsim::Registration>& registrations(LayerUilControl* control) {
    static const std::vector<hostsim::Registration> kNone;
    auto* dispatcher = static_cast<hostsim::Dispatcher*>(control->getCmdDispatch());
    return dispatcher ? dispatcher->registrations() : kNone;
}

// Names keep the order of the control's filter list, so comparing with a QStringList checks the
// order as well as the membership.
QStringList hookNames(const DefaultLayerUilControl* control) {
    QStringList names;
    for (IZMsgHandler* h : control->hookFilters()) names << classNameOf(h);
    return names;
}

}  // namespace

TEST_F(Creators, AreGivenForSevenKindsInOrder) {
    // Vector equality goes position by position, so this fixes the order too: 8 has to come before
    // 5, 6 and 7.
    EXPECT_EQ((std::vector<int>{0, 4, 8, 5, 6, 7, 13}), factory.kinds());
}

TEST_F(Creators, ADrawingShapeTreeIsBroughtUpAsTheHostsOwnLayer) {
    hostsim::SubLayer<drawing::ShapeTreeControl> layer(&host, 1);
    auto control = create(0, &layer);
    ASSERT_TRUE(control);
    // The creator must also have made the layer point back at this same control. The cast brings
    // both sides to one base type so that the addresses can be compared.
    EXPECT_EQ(static_cast<LayerUilControl*>(control.get()), layer.getUilControl());
    EXPECT_EQ("ZShapeEdit", classNameOf(control->selectionUil()));
    EXPECT_EQ((QStringList{"ZFormatPainter", "ZSelectTool"}), hookNames(control.get()));
    EXPECT_FALSE(registrations(control.get()).empty());
}

// The text command set and the filter of every text-frame layer; the set is one for all.
TEST_F(Creators, TwoTextFrameLayersShareOneCommandSet) {
    hostsim::TextFrameLayer first(&host), second(&host);
    auto a = create(8, &first);
    auto b = create(8, &second);
    ASSERT_TRUE(a && b);
    for (auto [control, layer] : {std::pair{a.get(), &first}, std::pair{b.get(), &second}}) {
        EXPECT_EQ(QStringList{"ZTextEditFilter"}, hookNames(control));
        // Identity matters here, not just the class: the hooked filter must be the very object the
        // layer reports as its text filter.
        EXPECT_EQ(control->hookFilters().front(), layer->textEditFilter());
    }
    const auto& ra = registrations(a.get());
    const auto& rb = registrations(b.get());
    ASSERT_EQ(88u, ra.size());  // the common text registrations and the editing ones
    // This has to be fatal, because the loop below indexes rb with the size of ra.
    ASSERT_EQ(ra.size(), rb.size());
    for (size_t i = 0; i < ra.size(); ++i) {
        EXPECT_EQ(ra[i].id, rb[i].id);
        // Equal pointers at each index show that both controls dispatch to the same handler
        // objects, not to two sets that merely look alike. The id is printed to identify a failing
        // row.
        EXPECT_EQ(ra[i].handler, rb[i].handler) << ra[i].id;
    }
}

// A node's text is edited only while its graphic may be edited; otherwise the control is bare.
TEST_F(Creators, ASmartArtTextFrameGetsItsFilterOnlyForAnEditableGraphic) {
    struct Row {
        const char* name;
        bool hasSmartArt;
        bool enabled;
        bool installed;
    };
    constexpr Row kRows[] = {
        {"editable", true, true, true},
        {"disabled", true, false, false},
        {"no graphic", false, true, false},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        hostsim::SmartArtTextFrameLayer layer(&host);
        // The creator decides from these two values, so they have to be set before create is
        // called.
        layer.hasSmartArt = row.hasSmartArt;
        layer.graphic.enabled = row.enabled;
        auto control = create(6, &layer);
        ASSERT_TRUE(control);
        // A bare control is still a successful create. For the "disabled" row the control exists,
        // but its filter list is empty, the layer has no text filter and no command is registered.
        EXPECT_EQ(row.installed ? QStringList{"SmartArtTextEditFilter"} : QStringList{}, hookNames(control.get()));
        EXPECT_EQ(row.installed, layer.textEditFilter() != nullptr);
        EXPECT_EQ(row.installed, !registrations(control.get()).empty());
    }
}

TEST_F(Creators, APicturePlaceholderGetsItsSelectionHandler) {
    hostsim::PlainLayer layer(&host, 7);
    auto control = create(7, &layer);
    ASSERT_TRUE(control);
    EXPECT_EQ("ZSmartArtPicturePlaceHolderHandler", classNameOf(control->selectionUil()));
    EXPECT_TRUE(control->hookFilters().empty());
}

TEST_F(Creators, AWebExtensionLayerGetsItsTextCommandAndMessageHandler) {
    hostsim::WebExtensionSubLayer layer(&host);
    auto control = create(13, &layer);
    ASSERT_TRUE(control);
    EXPECT_EQ(QStringList{"ZOsrMsgHandler"}, hookNames(control.get()));
    struct Expected {
        uint32_t id;
        uint32_t flags;
    };
    // One command id may be registered several times with different flags: 42023 takes four rows
    // and 42024 three. The 23 rows are compared by index, so a new registration has to be added
    // here at the position where it is made.
    constexpr Expected kRows[] = {
        {42023, 0x202}, {42023, 0x203}, {42023, 0x104}, {42023, 0x206}, {42024, 0x202}, {42024, 0x203},
        {42024, 0x206}, {42025, 0x203}, {42025, 0x204}, {42026, 0x203}, {42026, 0x204}, {44016, 0x203},
        {44017, 0x203}, {42027, 0x203}, {4026, 0x203},  {4046, 0x203},  {4047, 0x203},  {4051, 0x203},
        {4043, 0x203},  {4042, 0x203},  {4044, 0x203},  {4045, 0x203},  {4114, 0x203},
    };
    const auto& regs = registrations(control.get());
    ASSERT_EQ(std::size(kRows), regs.size());
    for (size_t i = 0; i < regs.size(); ++i) {
        EXPECT_EQ(kRows[i].id, regs[i].id) << i;
        EXPECT_EQ(kRows[i].flags, regs[i].flags) << i;
        EXPECT_EQ(0, regs[i].extra) << i;
        // Comparing with the first row's handler shows that a single object serves all 23
        // registrations, without naming its class.
        EXPECT_EQ(regs[0].handler, regs[i].handler) << i;
    }
}

// The off-screen layer and its control live as long as the out pointers hold them.
TEST_F(Creators, AnOffScreenLayerIsHeldByTheOutPointersAlone) {
    hostsim::WebExtensionSubLayer layer(&host);
    auto control = create(13, &layer);
    ASSERT_TRUE(control);
    auto earlierLayer = std::make_shared<drawing::WebExtensionOsrLayer>();
    std::weak_ptr<drawing::WebExtensionOsrLayer> earlier = earlierLayer;
    std::shared_ptr<AbstractLayerControl> osrControl;
    // The move leaves osrLayer as the sole owner of the earlier layer. If the weak pointer has
    // expired after the call, the call must have replaced what the out pointer held.
    std::shared_ptr<drawing::DefaultLayer> osrLayer = std::move(earlierLayer);

    ASSERT_EQ(0, createUilControl_OsrMsgControl(control.get(), &osrControl, &osrLayer));
    EXPECT_TRUE(earlier.expired());
    ASSERT_TRUE(osrControl && osrLayer);
    auto* made = dynamic_cast<drawing::WebExtensionOsrControl*>(osrControl.get());
    ASSERT_TRUE(made);
    EXPECT_EQ(osrLayer.get(), made->osrLayer());
    EXPECT_TRUE(made->osrEnabled());
    EXPECT_EQ(host.layer.getContext(), made->getContext());
    // The list holds plain pointers, so being attached here adds nothing to the use counts checked
    // next.
    EXPECT_EQ((std::vector<drawing::DefaultLayer*>{osrLayer.get()}), layer.object.attached);
    EXPECT_EQ(1, osrControl.use_count());
    EXPECT_EQ(1, osrLayer.use_count());
    // The first 23 come from create and the second 23 from the off-screen call, which adds to the
    // same dispatcher instead of replacing what is there.
    EXPECT_EQ(23u + 23u, registrations(control.get()).size());  // the text command once more
}
