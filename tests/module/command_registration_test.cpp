// Registration of the drawing command handlers, the handler singletons and
// the gallery objects they hold.
#include <gtest/gtest.h>

#include <set>

#include "commands/cmd_align_control_type.h"
#include "commands/cmd_change_picture.h"
#include "commands/cmd_control_creation.h"
#include "commands/cmd_create_shape.h"
#include "commands/cmd_convert_ole_object.h"
#include "commands/cmd_edit_diagram.h"
#include "commands/cmd_edit_ole_object.h"
#include "commands/cmd_ole_control_menu.h"
#include "commands/cmd_ole_object_links.h"
#include "commands/cmd_edit_org_chart.h"
#include "commands/cmd_insert_object.h"
#include "commands/cmd_insert_picture.h"
#include "commands/cmd_shape_insert_word_art.h"
#include "commands/cmd_shape_creation.h"
#include "commands/cmd_shape_select_tool.h"
#include "commands/cmd_shape_selection.h"
#include "commands/cmd_update_link.h"
#include "commands/dg_effects_cmds.h"
#include "hostsim/hostsim.h"
#include "host/equidistance_paste.h"
#include "module/exports.h"
#include "smartart/cmd_insert_smart_art_shape.h"
#include "support/bring_up.h"
#include "text/dg_tx_cmds_shape_tree.h"

namespace {

// Ties an accessor to the class of its handler. The lambdas capture nothing, so they convert to
// the plain function pointer, and they cast to ICommandHandle* so the result compares directly
// with the pointer kept in a registration.
struct AccessorRow {
    const char* accessor;
    const char* className;
    ICommandHandle* (*fetch)();
};

// Lookups go by class name and take the first match, so a class may stand here once. A handler
// newly registered by the drawing exports needs a row, or the registration checks fail with no
// accessor found.
const AccessorRow kAccessors[] = {
    {"getCmdShapeSelection", "ZCmdShapeSelection", [] { return static_cast<ICommandHandle*>(&getCmdShapeSelection()); }},
    {"getCmdSelectTool", "ZCmdShapeSelectTool", [] { return static_cast<ICommandHandle*>(&getCmdSelectTool()); }},
    {"getCmdOleControlMenu", "ZCmdOleControlMenu", [] { return static_cast<ICommandHandle*>(&getCmdOleControlMenu()); }},
    {"getCmdRelativeToPage", "ZCmdRelativeToPage", [] { return static_cast<ICommandHandle*>(&getCmdRelativeToPage()); }},
    {"getCmdNormalAlignControl", "ZCmdNormalAlignControl",
     [] { return static_cast<ICommandHandle*>(&getCmdNormalAlignControl()); }},
    {"getCmdReferenceObjectAlignControl", "ZCmdReferenceObjectAlignControl",
     [] { return static_cast<ICommandHandle*>(&getCmdReferenceObjectAlignControl()); }},
    {"getCmdEditOleObject", "ZCmdEditOleObject", [] { return static_cast<ICommandHandle*>(&getCmdEditOleObject()); }},
    {"getCmdUpdateLink", "ZCmdUpdateLink", [] { return static_cast<ICommandHandle*>(&getCmdUpdateLink()); }},
    {"getCmdConvertOleObject", "ZCmdConvertOleObject",
     [] { return static_cast<ICommandHandle*>(&getCmdConvertOleObject()); }},
    {"getCmdOleObjectLinks", "ZCmdOleObjectLinks", [] { return static_cast<ICommandHandle*>(&getCmdOleObjectLinks()); }},
    {"getCmdChangePicture", "ZCmdChangePicture", [] { return static_cast<ICommandHandle*>(&getCmdChangePicture()); }},
    {"getCmdFillPicture", "ZCmdFillPicture", [] { return static_cast<ICommandHandle*>(&getCmdFillPicture()); }},
    {"getCmdEditOrgChart", "ZCmdEditOrgChart", [] { return static_cast<ICommandHandle*>(&getCmdEditOrgChart()); }},
    {"getCmdEditDiagram", "ZCmdEditDiagram", [] { return static_cast<ICommandHandle*>(&getCmdEditDiagram()); }},
    {"getCmdCreateShape", "ZCmdCreateShape", [] { return static_cast<ICommandHandle*>(&getCmdCreateShape()); }},
    {"getCmdCreation", "ZCmdShapeCreation", [] { return static_cast<ICommandHandle*>(&getCmdCreation()); }},
    {"getCmdControlCreation", "ZCmdControlCreation",
     [] { return static_cast<ICommandHandle*>(&getCmdControlCreation()); }},
    {"getCmdInsertObject", "ZCmdInsertObject", [] { return static_cast<ICommandHandle*>(&getCmdInsertObject()); }},
    {"getCmdResourceLib", "ZCmdResourceLib", [] { return static_cast<ICommandHandle*>(&getCmdResourceLib()); }},
    {"getCmdInsertSmartArtShape", "ZCmdInsertSmartArtShape", [] { return getCmdInsertSmartArtShape(); }},
    // Not registered by the drawing layer: the host and the chart layer register these.
    {"getCmdEduResLib", "ZCmdEducationResLib", [] { return static_cast<ICommandHandle*>(&getCmdEduResLib()); }},
    {"getCmdInsertPicture", "ZCmdInsertPicture", [] { return static_cast<ICommandHandle*>(&getCmdInsertPicture()); }},
    {"getCmdInsertWordArt", "ZCmdShapeInsertWordArt",
     [] { return static_cast<ICommandHandle*>(&getCmdInsertWordArt()); }},
};

// The accessor whose handler has the class; null for any other class.
const AccessorRow* _accessorOfClass(const QString& className) {
    for (const AccessorRow& row : kAccessors)
        if (className == QLatin1String(row.className)) return &row;
    return nullptr;
}

// The full order is the commands_dump scenario's transcript; here, what a
// transcript cannot show: every registration reaches its accessor's one
// instance, and every ID has the execution kind the dispatcher routes by.
void _expectAccessorHandlersAndExecutionKind(const hostsim::Registration* regs, size_t count) {
    // Both sets hold IDs, not registrations. An ID may come with several kinds as long as one of
    // them is 0x203: 41013 comes with 0x203 and 0x206 and lands in both sets, while an ID given
    // only 0x204 would be in the first set alone and fail the comparison.
    std::set<uint32_t> ids, executable;
    for (size_t i = 0; i < count; ++i) {
        const hostsim::Registration& r = regs[i];
        const AccessorRow* accessor = _accessorOfClass(hostsim::classNameOf(r.handler));
        // Fatal because the next line reads through the pointer. It ends this helper at the first
        // unknown class, so the ID comparison at the end is skipped.
        ASSERT_TRUE(accessor) << "registration " << i << " (" << r.id << ")";
        // A second instance of the right class would pass the name lookup above but fails here,
        // since the addresses differ.
        EXPECT_EQ(accessor->fetch(), r.handler) << "registration " << i << " (" << r.id << ")";
        ids.insert(r.id);
        if (r.flags == 0x203) executable.insert(r.id);
    }
    EXPECT_EQ(ids, executable);
}

// A single expected registration, used to pin the ends of a long list without spelling out the
// whole of it.
struct Anchor {
    uint32_t id, flags;
    const char* className;
};

void _expectAnchor(const Anchor& want, const hostsim::Registration& got) {
    EXPECT_EQ(want.id, got.id);
    EXPECT_EQ(want.flags, got.flags);
    EXPECT_EQ(QString::fromLatin1(want.className), hostsim::classNameOf(got.handler));
}

// Registrations equal field by field.
void _expectSame(const hostsim::Registration* want, const hostsim::Registration* got, size_t count) {
    // Reads count entries from both pointers without a bound of its own, so callers must first
    // assert that both lists are long enough. Comparing the handler pointer also proves that a
    // direct call and a bring-up use the same objects.
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(want[i].id, got[i].id) << "registration " << i;
        EXPECT_EQ(want[i].flags, got[i].flags) << "registration " << i;
        EXPECT_EQ(want[i].extra, got[i].extra) << "registration " << i;
        EXPECT_EQ(want[i].handler, got[i].handler) << "registration " << i;
    }
}

// Stops at the kHandlers stage, after which the drawing commands are the last ones registered; the
// default bring-up goes on to the creation commands. The status is dropped, so a failure shows up
// only in what the callers then find on the dispatcher.
void _bringUp(hostsim::Host& host) { support::bringUpLayer(host, support::BringUp::kHandlers); }

// The registrations of (id, flags), in order, as (class, extra).
std::vector<std::pair<QString, int32_t>> _handlersOf(const hostsim::Host& host, uint32_t id, uint32_t flags) {
    // Keeps dispatcher order and repeats, so a handler registered twice for one pair appears
    // twice. A set would hide both facts.
    std::vector<std::pair<QString, int32_t>> out;
    for (const hostsim::Registration& r : host.dispatcher.registrations())
        if (r.id == id && r.flags == flags) out.emplace_back(hostsim::classNameOf(r.handler), r.extra);
    return out;
}

// Release returns the count after its own decrement, so adding a reference first gives back the
// count as it stood: from 1 it goes to 2 and returns 1. The object must be alive, as a held
// reference is what keeps it from being destroyed here.
uint32_t _refs(IUnknown* p) {
    p->AddRef();
    return p->Release();
}

// The factory hands over one reference and adopt takes it without adding another, so the gallery
// starts at a count of 1. The reference counts expected by the tests below rest on that.
zv_comptr<IZPopupShape> _newGallery() {
    IZPopupShape* gallery = nullptr;
    EXPECT_EQ(0, createPopupShapeImpl(&gallery));
    return zv_comptr<IZPopupShape>::adopt(gallery);
}

// Deriving gives access to the gallery member, so a test can place a known object there without
// running a command. The assignment takes a reference of its own, and the caller keeps the one it
// had.
class GalleryHolder : public ZCmdCreateShape {
public:
    void hold(IZPopupShape* gallery) { m_gallery = gallery; }
};

// The same access for the library handler, whose object sits in a different member.
class LibraryHolder : public ZCmdResourceLib {
public:
    void hold(IZPopupShape* library) { m_resLib = library; }
};

// Reaches the node list of the org chart handler. Adding a node takes a reference on it, and the
// count of entries shows whether a move emptied its source.
class NodeHolder : public ZCmdEditOrgChart {
public:
    void add(oldapi::_VuxDiagramNode* node) { m_nodes.emplace_back(node); }
    size_t nodeCount() const { return m_nodes.size(); }
};

}  // namespace

TEST(CommandRegistration, DrawingCommandsReachTheirHandlersAndFollowTheCommandSetsAtBringUp) {
    hostsim::Host direct;
    // Registering straight on a bare dispatcher gives the reference list, which is later compared
    // with the tail of a real bring-up.
    EXPECT_EQ(0, _Dg_RegisterCommands(&direct.dispatcher));
    const auto& regs = direct.dispatcher.registrations();
    ASSERT_EQ(222u, regs.size());
    _expectAccessorHandlersAndExecutionKind(regs.data(), regs.size());
    // The two ends together with the exact count catch a command added or dropped at either end,
    // while the helper above covers the handlers in between.
    _expectAnchor({41024, 0x203, "ZCmdShapeSelectTool"}, regs.front());
    _expectAnchor({41234, 0x203, "ZCmdInsertSmartArtShape"}, regs.back());

    // At bring-up they follow the text and effects command sets and nothing follows them.
    hostsim::Host sets;
    drawing::ZDgTxCmds_ShapeTree txCmds;
    ZDgEffectsCmds effectsCmds;
    txCmds.RegisterTo(&sets.uil);
    effectsCmds.RegisterTo(&sets.uil);
    // The number of registrations the two command sets make by themselves. It is measured rather
    // than written down, so a change in those sets moves the offset along with it.
    const size_t before = sets.dispatcher.registrations().size();

    hostsim::Host host;
    _bringUp(host);
    const auto& all = host.dispatcher.registrations();
    // Equal sizes mean that nothing comes after the drawing commands, and they also keep the
    // comparison from index before on within bounds.
    ASSERT_EQ(before + regs.size(), all.size());
    _expectSame(regs.data(), all.data() + before, regs.size());
}

TEST(CommandRegistration, CreationCommandsReachTheirHandlersAndComeLastAtBringUp) {
    hostsim::Host direct;
    EXPECT_EQ(0, _Dg_RegisterCreateHookFilterCmd(&direct.dispatcher));
    const auto& regs = direct.dispatcher.registrations();
    ASSERT_EQ(94u, regs.size());
    _expectAccessorHandlersAndExecutionKind(regs.data(), regs.size());
    _expectAnchor({41145, 0x203, "ZCmdCreateShape"}, regs.front());
    // Pins one entry inside the list as well, the 55th of 94, so a shift between the ends is
    // noticed.
    _expectAnchor({42022, 0x203, "ZCmdInsertObject"}, regs[54]);
    // The last registration has kind 0x204. It passes the check above only because 41273 is also
    // registered as 0x203 elsewhere in the list.
    _expectAnchor({41273, 0x204, "ZCmdControlCreation"}, regs.back());

    hostsim::Host host;
    ASSERT_EQ(0, support::bringUpLayer(host));
    const auto& all = host.dispatcher.registrations();
    // Guards the subtraction in the next line: the sizes are unsigned, so a shorter list would
    // wrap to a huge offset.
    ASSERT_LE(regs.size(), all.size());
    _expectSame(regs.data(), all.data() + all.size() - regs.size(), regs.size());
}

TEST(CommandRegistration, SharedAndRepeatedPairsKeepTheirOrder) {
    hostsim::Host host;
    _bringUp(host);
    using Handlers = std::vector<std::pair<QString, int32_t>>;
    const QString sel = QStringLiteral("ZCmdShapeSelection");
    struct Case {
        uint32_t id, flags;
        Handlers handlers;
    };
    // Where a pair has two registrations, both the order and the repeat matter. For 41106 the
    // page-relative handler comes before the selection handler, and for 41014 the selection
    // handler stands twice. The 0x206 registration of 41013 is the one here with an extra of -1.
    const Case kCases[] = {
        {41013, 0x203, {{sel, 0}}},
        {41013, 0x206, {{sel, -1}}},
        {41014, 0x203, {{sel, 0}, {sel, 0}}},
        {41015, 0x203, {{sel, 0}, {sel, 0}}},
        {41106, 0x203, {{QStringLiteral("ZCmdRelativeToPage"), 0}, {sel, 0}}},
        {41107, 0x203, {{QStringLiteral("ZCmdRelativeToPage"), 0}, {sel, 0}}},
        {41276, 0x203, {{QStringLiteral("ZCmdNormalAlignControl"), 0}, {sel, 0}}},
        {41277, 0x203, {{QStringLiteral("ZCmdReferenceObjectAlignControl"), 0}, {sel, 0}}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.handlers, _handlersOf(host, c.id, c.flags)) << c.id << " 0x" << std::hex << c.flags;

    // Counts 41013 under any flags. The cases above account for two, so a third under some other
    // kind would be noticed here.
    int registrations41013 = 0;
    for (const hostsim::Registration& r : host.dispatcher.registrations()) registrations41013 += r.id == 41013;
    EXPECT_EQ(2, registrations41013);
}

TEST(CommandRegistration, ResourceLibraryCommand) {
    hostsim::Host host;
    EXPECT_EQ(0, _Dg_RegisterResLibCommand(&host.dispatcher));
    const auto& regs = host.dispatcher.registrations();
    ASSERT_EQ(3u, regs.size());
    // Order matters, since the loop compares by index. The ID is the one that opens the creation
    // commands, where ZCmdCreateShape handles it; this export gives it to the resource library
    // handler.
    const uint32_t kFlags[] = {0x501, 0x203, 0x206};
    for (size_t i = 0; i < regs.size(); ++i) {
        EXPECT_EQ(41145u, regs[i].id);
        EXPECT_EQ(kFlags[i], regs[i].flags);
        EXPECT_EQ(0, regs[i].extra);
        EXPECT_EQ(static_cast<ICommandHandle*>(&getCmdResourceLib()), regs[i].handler);
    }
}

TEST(CommandRegistration, LayoutCommandOnlyWhenTheHostObjectLeavesItToTheLibrary) {
    for (bool handlesLayout : {false, true}) {
        hostsim::Host host;
        // A fresh object and host for each round, so the count of questions and the registrations
        // start from zero.
        hostsim::LayoutObject object;
        object.handlesLayout = handlesLayout;
        EXPECT_EQ(0, _Dg_RegisterLayoutObject(&host.dispatcher, &object));
        // The object is asked exactly once whichever way it answers.
        EXPECT_EQ(1, object.asked);
        const auto& regs = host.dispatcher.registrations();
        if (handlesLayout) {
            EXPECT_TRUE(regs.empty());
            continue;
        }
        ASSERT_EQ(2u, regs.size());
        // Once the object leaves layout to the library, the selection handler gets 41501 twice,
        // first as 0x203 and then as 0x202.
        const uint32_t kFlags[] = {0x203, 0x202};
        for (size_t i = 0; i < regs.size(); ++i) {
            EXPECT_EQ(41501u, regs[i].id);
            EXPECT_EQ(kFlags[i], regs[i].flags);
            EXPECT_EQ(0, regs[i].extra);
            EXPECT_EQ(static_cast<ICommandHandle*>(&getCmdShapeSelection()), regs[i].handler);
        }
    }
}

TEST(CommandRegistration, MissingDispatcherOrHostObjectIsAnInvalidArgument) {
    hostsim::LayoutObject object;
    EXPECT_EQ(status::kInvalidArg, _Dg_RegisterCommands(nullptr));
    EXPECT_EQ(status::kInvalidArg, _Dg_RegisterCreateHookFilterCmd(nullptr));
    EXPECT_EQ(status::kInvalidArg, _Dg_RegisterResLibCommand(nullptr));
    EXPECT_EQ(status::kInvalidArg, _Dg_RegisterLayoutObject(nullptr, &object));
    // Still zero after the refused call, so the dispatcher is checked before the host object is
    // asked anything.
    EXPECT_EQ(0, object.asked);

    hostsim::Host host;
    EXPECT_EQ(status::kInvalidArg, _Dg_RegisterLayoutObject(&host.dispatcher, nullptr));
    // The reverse case: with a good dispatcher but no object, nothing may be registered before the
    // refusal.
    EXPECT_TRUE(host.dispatcher.registrations().empty());
}

TEST(CommandHandlers, EachAccessorGivesItsOneInstance) {
    for (const AccessorRow& row : kAccessors) {
        ICommandHandle* first = row.fetch();
        // Equal addresses from two calls show one shared object. State set on a handler, such as
        // its context, therefore outlives the test or layer that set it.
        EXPECT_EQ(first, row.fetch()) << row.accessor;
        EXPECT_EQ(QString::fromLatin1(row.className), hostsim::classNameOf(first)) << row.accessor;
    }
    // This accessor returns a reference to something that is not a handler and so has no row, but
    // it must likewise give one object.
    EXPECT_EQ(&getControlListIds(), &getControlListIds());
}

TEST(CommandHandlers, LocalResourceIsTheHandlersOwnObjectOnly) {
    zv_comptr<IZPopupShape> own = _newGallery();
    zv_comptr<IZPopupShape> other = _newGallery();
    GalleryHolder gallery;
    LibraryHolder library;
    // The handler's own pointer is still null here, and a real gallery must not match it.
    EXPECT_FALSE(gallery.IsLocalResource(own.get()));  // before the handler holds one
    gallery.hold(own.get());
    library.hold(own.get());
    struct Case {
        IZPopupShape* item;
        int local;
    };
    // The null row is asked while the handler holds a gallery, so null must be answered 0 as well
    // as a foreign gallery.
    const Case kCases[] = {{own.get(), 1}, {other.get(), 0}, {nullptr, 0}};
    for (const Case& c : kCases) {
        EXPECT_EQ(c.local, gallery.IsLocalResource(c.item)) << c.item;
        EXPECT_EQ(c.local, library.IsLocalResource(c.item)) << c.item;
    }
}

TEST(CommandHandlers, CopiesHoldTheirOwnReferences) {
    zv_comptr<IZPopupShape> gallery = _newGallery();
    {
        GalleryHolder original;
        original.hold(gallery.get());
        // The test itself only compares this value with the copy's and doesn't read through it.
        original.SetContext(reinterpret_cast<AbstractLayerControl*>(&original));
        // One reference belongs to the local pointer and one to the original. The copy makes 3 and
        // the assigned handler 4, and leaving the block drops those three holders, back to 1.
        EXPECT_EQ(2u, _refs(gallery.get()));
        GalleryHolder copy(original);
        EXPECT_EQ(3u, _refs(gallery.get()));
        EXPECT_EQ(original.GetContext(), copy.GetContext());
        EXPECT_TRUE(copy.IsLocalResource(gallery.get()));
        GalleryHolder assigned;
        assigned = copy;
        EXPECT_EQ(4u, _refs(gallery.get()));
    }
    EXPECT_EQ(1u, _refs(gallery.get()));
}

TEST(CommandHandlers, OrgChartMoveTakesOverTheNodes) {
    hostsim::Host host;
    auto node = zv_comptr<oldapi::_VuxDiagramNode>::adopt(new hostsim::DiagramNode(&host, 1));
    // Taken before any handler holds the node, so the later checks count only what the handlers
    // add and don't depend on the starting count.
    const uint32_t base = _refs(node.get());
    NodeHolder source;
    source.add(node.get());
    NodeHolder copy(source);
    EXPECT_EQ(1u, copy.nodeCount());
    EXPECT_EQ(base + 2, _refs(node.get()));

    // The move hands the source's entry over and must leave the source empty; a plain copy would
    // keep its entry and raise the count.
    NodeHolder moved(std::move(source));
    EXPECT_EQ(0u, source.nodeCount());
    EXPECT_EQ(1u, moved.nodeCount());
    NodeHolder assigned;
    assigned = std::move(moved);
    EXPECT_EQ(0u, moved.nodeCount());
    EXPECT_EQ(1u, assigned.nodeCount());
    // Two holders remain, the copy and the assigned handler. The two emptied ones account for
    // none, so the count is the same as before the moves.
    EXPECT_EQ(base + 2, _refs(node.get()));  // moving takes no reference
}

TEST(PopupShapeGallery, CreatedWithOneReference) {
    // The count rises by one while the gallery lives and returns to this value after the last
    // Release.
    const int32_t locks = dgmodule::lockCount();
    IZPopupShape* gallery = nullptr;
    ASSERT_EQ(0, createPopupShapeImpl(&gallery));
    ASSERT_NE(nullptr, gallery);
    EXPECT_EQ(1u, _refs(gallery));
    EXPECT_EQ(QStringLiteral("ZCreateShapeImpl"), hostsim::classNameOf(gallery));
    EXPECT_EQ(locks + 1, dgmodule::lockCount());

    struct Case {
        GUID iid;
        HRESULT hr;
    };
    const Case kCases[] = {{iids::IUnknown, 0}, {iids::IZPopupShape, 0}, {iids::IZPopupShapes, status::kNoInterface}};
    for (const Case& c : kCases) {
        // Starts out non-null on purpose: for an unsupported interface the call must clear the
        // pointer as well as return kNoInterface.
        void* out = gallery;
        EXPECT_EQ(c.hr, gallery->QueryInterface(c.iid, &out));
        EXPECT_EQ(c.hr == 0 ? static_cast<void*>(gallery) : nullptr, out);
        // A successful query adds a reference. Giving it back here keeps the count at 1 for the
        // check after the loop.
        if (out) static_cast<IUnknown*>(out)->Release();
    }
    EXPECT_EQ(1u, _refs(gallery));
    // Zero means the gallery is destroyed, so the pointer must not be used from here on.
    EXPECT_EQ(0u, gallery->Release());
    EXPECT_EQ(locks, dgmodule::lockCount());

    EXPECT_EQ(status::kPointer, createPopupShapeImpl(nullptr));
}

TEST(PopupShapeGallery, ForwarderMakesAGalleryToo) {
    IZPopupShape* gallery = nullptr;
    ASSERT_EQ(0, createPopupShape(&gallery));
    ASSERT_NE(nullptr, gallery);
    EXPECT_EQ(QStringLiteral("ZCreateShapeImpl"), hostsim::classNameOf(gallery));
    // Reaching zero at the first Release shows that the forwarder also hands over exactly one
    // reference.
    EXPECT_EQ(0u, gallery->Release());
}

TEST(EquidistancePasteHelper, TheFactoryMakesAHelperOutsideItsMode) {
    IZEquidistancePasteHelper* out = nullptr;
    ASSERT_TRUE(createEquidistancePasteHelper(&out));
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(QStringLiteral("ZEquidistancePasteHelper"), hostsim::classNameOf(out));
    EXPECT_EQ(status::kInvalidArg, out->paste(nullptr));
    // The caller owns the helper and ends it with delete, where a gallery is ended with Release.
    delete out;
    EXPECT_FALSE(createEquidistancePasteHelper(nullptr));
}
