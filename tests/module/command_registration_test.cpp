// Registration of the drawing command handlers, the handler singletons and
// the gallery objects they hold.
#include <gtest/gtest.h>

#include "commands/cmd_align_control_type.h"
#include "commands/cmd_change_picture.h"
#include "commands/cmd_control_creation.h"
#include "commands/cmd_create_shape.h"
#include "commands/cmd_edit_ole_object.h"
#include "commands/cmd_edit_org_chart.h"
#include "commands/cmd_insert_object.h"
#include "commands/cmd_insert_picture.h"
#include "commands/cmd_shape_creation.h"
#include "commands/cmd_shape_select_tool.h"
#include "commands/cmd_shape_selection.h"
#include "commands/cmd_update_link.h"
#include "commands/dg_effects_cmds.h"
#include "hostsim/hostsim.h"
#include "module/exports.h"
#include "smartart/cmd_insert_smart_art_shape.h"
#include "support/bring_up.h"
#include "text/dg_tx_cmds_shape_tree.h"

namespace {

struct AccessorRow {
    const char* accessor;
    const char* className;
    ICommandHandle* (*fetch)();
};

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

const AccessorRow* _accessor(const QString& name) {
    for (const AccessorRow& row : kAccessors)
        if (name == QLatin1String(row.accessor)) return &row;
    return nullptr;
}

// Expected registrations written accessor by accessor: "ACCESSOR: ITEM, ITEM; ...",
// an item being an ID or an ascending range FIRST-LAST, then "/FLAGS" (0x203
// when absent) and " extra N" (0 when absent).
constexpr const char* kCommandsOrder =
    "getCmdSelectTool: 41024, 41024/0x204; "
    "getCmdOleControlMenu: 41144/0x101, 41144/0x202, 41144, 42043/0x401, 42043, 42043/0x205; "
    "getCmdShapeSelection: 41010-41012, 41000-41009, 41013, 41013/0x206 extra -1, 41014/0x206, 41014, "
    "41015/0x206, 41015, 41014-41015; "
    "getCmdRelativeToPage: 41106, 41106/0x204, 41107, 41107/0x204; "
    "getCmdNormalAlignControl: 41276, 41276/0x204; "
    "getCmdReferenceObjectAlignControl: 41277, 41277/0x204; "
    "getCmdShapeSelection: 41016, 41016/0x204, 41017-41021, 41021/0x202, 41147, 41147/0x206, 41022, "
    "41022/0x202, 41027, 41027/0x202, 41030, 41031/0x206, 41031, 41031/0x208, 41032-41033, "
    "41033-41034/0x206, 41034-41036, 41036/0x204, 41037/0x206, 41037, 41037/0x208, 41038/0x204, "
    "41038-41042, 41045, 41045-41046/0x204, 41046, 41047/0x206, 41047-41048, 41048/0x204, 41049-41052, "
    "41053/0x206, 41053, 41054/0x204, 41054, 41055/0x104, 41055-41056, 41056-41057/0x206, 41057-41058, "
    "41058-41059/0x206, 41059, 41060/0x206, 41060, 41082, 41081, 41083-41084, 41084/0x206, 41085, "
    "41085/0x204, 41086, 41086/0x204, 41087/0x206, 41087, 41106/0x206, 41106, 41107/0x206, 41107, "
    "41276/0x206, 41276, 41277/0x206, 41277, 41088/0x206, 41088, 41089/0x104, 41089, 41101, 41101/0x202, "
    "41102, 41102/0x202, 41071/0x206, 41071, 42028, 41104, 41104/0x202, 41207, 41207/0x202, 41231; "
    "getCmdEditOleObject: 42018/0x101, 42018/0x202, 42018, 41206/0x401, 41206, 41206/0x205; "
    "getCmdUpdateLink: 41103, 41103/0x202; "
    "getCmdConvertOleObject: 41229, 41229/0x202; "
    "getCmdOleObjectLinks: 41230, 41230/0x202; "
    "getCmdShapeSelection: 41116, 41116/0x206, 41117-41121, 41121/0x204, 41210, 41211/0x501, 41211, "
    "41124, 41122-41123, 41228, 41232; "
    "getCmdChangePicture: 41148/0x202, 41148; "
    "getCmdFillPicture: 41275/0x202, 41275; "
    "getCmdShapeSelection: 41261, 41079, 41226-41227; "
    "getCmdEditOrgChart: 41164-41169, 41169/0x204, 41170, 41170/0x204, 41171, 41171/0x204, 41172, "
    "41172/0x204, 41173/0x202, 41173, 41173/0x204, 41205, 41204, 41174, 41203, 41175-41180; "
    "getCmdEditDiagram: 41181, 41181/0x201, 41182, 41182/0x201, 41183, 41183/0x201, 41184, 41185/0x202, "
    "41185-41192; "
    "getCmdEditOrgChart: 41193-41196; "
    "getCmdEditDiagram: 41197-41200; "
    "getCmdInsertSmartArtShape: 41234";

constexpr const char* kCreateHookFilterOrder =
    "getCmdCreateShape: 41145, 41145/0x501, 41145/0x206; "
    "getCmdCreation: 41092, 41092/0x204, 41093, 41093/0x204, 41094, 41094/0x204, 41095, 41095/0x204, "
    "41096, 41096/0x204, 41097, 41097/0x204, 41278; "
    "getCmdControlCreation: 41125, 41125/0x204, 41125/0x202, 41125/0x102, 41125/0x101, 41126, "
    "41126/0x202, 41127, 41127/0x204, 41127/0x202, 41128, 41128/0x204, 41129, 41129/0x204, 41130, "
    "41130/0x204, 41131, 41131/0x204, 41132, 41132/0x204, 41133, 41133/0x204, 41134, 41134/0x204, 41135, "
    "41135/0x204, 41136, 41136/0x204, 41137, 41137/0x204, 41138, 41138/0x204, 41139, 41140/0x401, "
    "41140/0x205, 41140, 41141/0x101, 41141; "
    "getCmdInsertObject: 42022; "
    "getCmdControlCreation: 41152, 41152/0x204, 41154, 41154/0x204, 41153, 41153/0x204, 41155, "
    "41155/0x204, 41156, 41156/0x204, 41157, 41157/0x204, 41158, 41158/0x204, 41159, 41159/0x204, 41160, "
    "41160/0x204, 41161, 41264, 41264/0x204, 41265, 41265/0x204, 41266, 41266/0x204, 41267, 41267/0x204, "
    "41268, 41268/0x204, 41269, 41269/0x204, 41270, 41270/0x204, 41271, 41271/0x204, 41272, 41272/0x204, "
    "41273, 41273/0x204";

struct Expected {
    const AccessorRow* accessor;
    uint32_t id, flags;
    int32_t extra;
};

std::vector<Expected> _parseOrder(const char* text) {
    std::vector<Expected> out;
    for (const QString& group : QString::fromLatin1(text).split(QStringLiteral("; "))) {
        const int colon = group.indexOf(QStringLiteral(": "));
        const AccessorRow* accessor = _accessor(group.left(colon));
        if (!accessor) {
            ADD_FAILURE() << "unknown accessor in " << group.toStdString();
            continue;
        }
        for (QString item : group.mid(colon + 2).split(QStringLiteral(", "))) {
            bool ok = true;
            int32_t extra = 0;
            const int extraAt = item.indexOf(QStringLiteral(" extra "));
            if (extraAt >= 0) {
                extra = item.mid(extraAt + 7).toInt(&ok);
                item.truncate(extraAt);
            }
            uint32_t flags = 0x203;
            const int slash = item.indexOf(QLatin1Char('/'));
            if (ok && slash >= 0) {
                flags = item.mid(slash + 1).toUInt(&ok, 0);
                item.truncate(slash);
            }
            const QStringList range = item.split(QLatin1Char('-'));
            bool okFirst = false, okLast = false;
            const uint32_t first = range.first().toUInt(&okFirst);
            const uint32_t last = range.last().toUInt(&okLast);
            if (!ok || !okFirst || !okLast || range.size() > 2 || last < first) {
                ADD_FAILURE() << "bad item " << item.toStdString();
                continue;
            }
            for (uint32_t id = first; id <= last; ++id) out.push_back({accessor, id, flags, extra});
        }
    }
    return out;
}

void _expectRegistrations(const std::vector<Expected>& want, const hostsim::Registration* got, size_t count) {
    ASSERT_EQ(want.size(), count);
    for (size_t i = 0; i < count; ++i) {
        const Expected& w = want[i];
        const hostsim::Registration& g = got[i];
        EXPECT_EQ(w.id, g.id) << "registration " << i;
        EXPECT_EQ(w.flags, g.flags) << "registration " << i << " (" << g.id << ")";
        EXPECT_EQ(w.extra, g.extra) << "registration " << i << " (" << g.id << ")";
        EXPECT_EQ(QString::fromLatin1(w.accessor->className), hostsim::classNameOf(g.handler))
            << "registration " << i << " (" << g.id << ")";
        EXPECT_EQ(w.accessor->fetch(), g.handler) << "registration " << i << " (" << g.id << ")";
    }
}

void _bringUp(hostsim::Host& host) { support::bringUpLayer(host, support::BringUp::kHandlers); }

// The registrations of (id, flags), in order, as (class, extra).
std::vector<std::pair<QString, int32_t>> _handlersOf(const hostsim::Host& host, uint32_t id, uint32_t flags) {
    std::vector<std::pair<QString, int32_t>> out;
    for (const hostsim::Registration& r : host.dispatcher.registrations())
        if (r.id == id && r.flags == flags) out.emplace_back(hostsim::classNameOf(r.handler), r.extra);
    return out;
}

uint32_t _refs(IUnknown* p) {
    p->AddRef();
    return p->Release();
}

zv_comptr<IZPopupShape> _newGallery() {
    IZPopupShape* gallery = nullptr;
    EXPECT_EQ(0, createPopupShapeImpl(&gallery));
    return zv_comptr<IZPopupShape>::adopt(gallery);
}

class GalleryHolder : public ZCmdCreateShape {
public:
    void hold(IZPopupShape* gallery) { m_gallery = gallery; }
};

class LibraryHolder : public ZCmdResourceLib {
public:
    void hold(IZPopupShape* library) { m_resLib = library; }
};

class NodeHolder : public ZCmdEditOrgChart {
public:
    void add(IUnknown* node) { m_nodes.emplace_back(node); }
    size_t nodeCount() const { return m_nodes.size(); }
};

}  // namespace

TEST(CommandRegistration, BringUpRegistersTheDrawingCommandsInOrder) {
    const std::vector<Expected> want = _parseOrder(kCommandsOrder);
    ASSERT_EQ(222u, want.size());

    hostsim::Host direct;
    EXPECT_EQ(0, _Dg_RegisterCommands(&direct.dispatcher));
    const auto& regs = direct.dispatcher.registrations();
    _expectRegistrations(want, regs.data(), regs.size());

    // At bring-up they follow the text and effects command sets and nothing follows them.
    hostsim::Host sets;
    drawing::ZDgTxCmds_ShapeTree txCmds;
    ZDgEffectsCmds effectsCmds;
    txCmds.RegisterTo(&sets.uil);
    effectsCmds.RegisterTo(&sets.uil);
    const size_t before = sets.dispatcher.registrations().size();

    hostsim::Host host;
    _bringUp(host);
    const auto& all = host.dispatcher.registrations();
    ASSERT_EQ(before + 222, all.size());
    _expectRegistrations(want, all.data() + before, 222);
}

TEST(CommandRegistration, CreationCommandsInOrder) {
    const std::vector<Expected> want = _parseOrder(kCreateHookFilterOrder);
    ASSERT_EQ(94u, want.size());
    hostsim::Host host;
    EXPECT_EQ(0, _Dg_RegisterCreateHookFilterCmd(&host.dispatcher));
    const auto& regs = host.dispatcher.registrations();
    _expectRegistrations(want, regs.data(), regs.size());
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

    int registrations41013 = 0;
    for (const hostsim::Registration& r : host.dispatcher.registrations()) registrations41013 += r.id == 41013;
    EXPECT_EQ(2, registrations41013);
}

TEST(CommandRegistration, ResourceLibraryCommand) {
    hostsim::Host host;
    EXPECT_EQ(0, _Dg_RegisterResLibCommand(&host.dispatcher));
    const auto& regs = host.dispatcher.registrations();
    ASSERT_EQ(3u, regs.size());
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
        hostsim::LayoutObject object;
        object.handlesLayout = handlesLayout;
        EXPECT_EQ(0, _Dg_RegisterLayoutObject(&host.dispatcher, &object));
        EXPECT_EQ(1, object.asked);
        const auto& regs = host.dispatcher.registrations();
        if (handlesLayout) {
            EXPECT_TRUE(regs.empty());
            continue;
        }
        ASSERT_EQ(2u, regs.size());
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
    EXPECT_EQ(0, object.asked);

    hostsim::Host host;
    EXPECT_EQ(status::kInvalidArg, _Dg_RegisterLayoutObject(&host.dispatcher, nullptr));
    EXPECT_TRUE(host.dispatcher.registrations().empty());
}

TEST(CommandHandlers, EachAccessorGivesItsOneInstance) {
    for (const AccessorRow& row : kAccessors) {
        ICommandHandle* first = row.fetch();
        EXPECT_EQ(first, row.fetch()) << row.accessor;
        EXPECT_EQ(QString::fromLatin1(row.className), hostsim::classNameOf(first)) << row.accessor;
    }
    EXPECT_EQ(&getControlListIds(), &getControlListIds());
}

TEST(CommandHandlers, LocalResourceIsTheHandlersOwnObjectOnly) {
    zv_comptr<IZPopupShape> own = _newGallery();
    zv_comptr<IZPopupShape> other = _newGallery();
    GalleryHolder gallery;
    LibraryHolder library;
    EXPECT_FALSE(gallery.IsLocalResource(own.get()));  // before the handler holds one
    gallery.hold(own.get());
    library.hold(own.get());
    struct Case {
        IZPopupShape* item;
        int local;
    };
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
        original.SetContext(reinterpret_cast<AbstractLayerControl*>(&original));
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
    IUnknown* node = host.shapeRef(1);
    const uint32_t base = _refs(node);
    NodeHolder source;
    source.add(node);
    NodeHolder copy(source);
    EXPECT_EQ(1u, copy.nodeCount());
    EXPECT_EQ(base + 2, _refs(node));

    NodeHolder moved(std::move(source));
    EXPECT_EQ(0u, source.nodeCount());
    EXPECT_EQ(1u, moved.nodeCount());
    NodeHolder assigned;
    assigned = std::move(moved);
    EXPECT_EQ(0u, moved.nodeCount());
    EXPECT_EQ(1u, assigned.nodeCount());
    EXPECT_EQ(base + 2, _refs(node));  // moving takes no reference
}

TEST(PopupShapeGallery, CreatedWithOneReference) {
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
        void* out = gallery;
        EXPECT_EQ(c.hr, gallery->QueryInterface(c.iid, &out));
        EXPECT_EQ(c.hr == 0 ? static_cast<void*>(gallery) : nullptr, out);
        if (out) static_cast<IUnknown*>(out)->Release();
    }
    EXPECT_EQ(1u, _refs(gallery));
    EXPECT_EQ(0u, gallery->Release());
    EXPECT_EQ(locks, dgmodule::lockCount());

    EXPECT_EQ(status::kPointer, createPopupShapeImpl(nullptr));
}

TEST(PopupShapeGallery, ForwarderMakesAGalleryToo) {
    IZPopupShape* gallery = nullptr;
    ASSERT_EQ(0, createPopupShape(&gallery));
    ASSERT_NE(nullptr, gallery);
    EXPECT_EQ(QStringLiteral("ZCreateShapeImpl"), hostsim::classNameOf(gallery));
    EXPECT_EQ(0u, gallery->Release());
}

TEST(EquidistancePasteHelper, NotAvailableYet) {
    int somewhere = 0;
    auto* out = reinterpret_cast<IZEquidistancePasteHelper*>(&somewhere);
    EXPECT_FALSE(createEquidistancePasteHelper(&out));
    EXPECT_EQ(nullptr, out);
    EXPECT_FALSE(createEquidistancePasteHelper(nullptr));
}
