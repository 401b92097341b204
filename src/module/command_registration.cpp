// Registration of the module's command handlers on a layer's dispatcher. The
// handlers are module singletons: the dispatcher keeps plain pointers, which
// stay valid until the module unloads.
#include "commands/cmd_align_control_type.h"
#include "commands/cmd_change_picture.h"
#include "commands/cmd_control_creation.h"
#include "commands/cmd_create_shape.h"
#include "commands/cmd_edit_ole_object.h"
#include "commands/cmd_edit_org_chart.h"
#include "commands/cmd_insert_object.h"
#include "commands/cmd_shape_creation.h"
#include "commands/cmd_shape_select_tool.h"
#include "commands/cmd_shape_selection.h"
#include "commands/cmd_update_link.h"
#include "host/command.h"
#include "host/layout_object.h"
#include "module/exports.h"
#include "smartart/cmd_insert_smart_art_shape.h"

namespace {

enum Accessor : uint8_t {
    kShapeSelection,
    kSelectTool,
    kOleControlMenu,
    kRelativeToPage,
    kNormalAlignControl,
    kReferenceObjectAlignControl,
    kEditOleObject,
    kUpdateLink,
    kConvertOleObject,
    kOleObjectLinks,
    kChangePicture,
    kFillPicture,
    kEditOrgChart,
    kEditDiagram,
    kCreateShape,
    kCreation,
    kControlCreation,
    kInsertObject,
    kResourceLib,
    kInsertSmartArtShape,
};

// Fetched for every registration, just before it is made.
ICommandHandle* _handler(Accessor accessor) {
    switch (accessor) {
    case kShapeSelection: return &getCmdShapeSelection();
    case kSelectTool: return &getCmdSelectTool();
    case kOleControlMenu: return &getCmdOleControlMenu();
    case kRelativeToPage: return &getCmdRelativeToPage();
    case kNormalAlignControl: return &getCmdNormalAlignControl();
    case kReferenceObjectAlignControl: return &getCmdReferenceObjectAlignControl();
    case kEditOleObject: return &getCmdEditOleObject();
    case kUpdateLink: return &getCmdUpdateLink();
    case kConvertOleObject: return &getCmdConvertOleObject();
    case kOleObjectLinks: return &getCmdOleObjectLinks();
    case kChangePicture: return &getCmdChangePicture();
    case kFillPicture: return &getCmdFillPicture();
    case kEditOrgChart: return &getCmdEditOrgChart();
    case kEditDiagram: return &getCmdEditDiagram();
    case kCreateShape: return &getCmdCreateShape();
    case kCreation: return &getCmdCreation();
    case kControlCreation: return &getCmdControlCreation();
    case kInsertObject: return &getCmdInsertObject();
    case kResourceLib: return &getCmdResourceLib();
    case kInsertSmartArtShape: return getCmdInsertSmartArtShape();
    }
    return nullptr;
}

// One registration per ID of first..last, ascending.
struct Registration {
    Accessor accessor;
    uint16_t flags;
    int32_t extra;
    uint32_t first, last;
};

constexpr uint16_t k101 = 0x101, k102 = 0x102, k104 = 0x104, k201 = 0x201, k202 = 0x202, k203 = 0x203,
                   k204 = 0x204, k205 = 0x205, k206 = 0x206, k208 = 0x208, k401 = 0x401, k501 = 0x501;

// In the order the host's dispatch relies on: for 41106, 41107, 41276 and
// 41277 the specific handler comes before the shape selection, and 41014 and
// 41015 go to the shape selection twice.
constexpr Registration kCommands[] = {
    {kSelectTool, k203, 0, 41024, 41024},
    {kSelectTool, k204, 0, 41024, 41024},

    {kOleControlMenu, k101, 0, 41144, 41144},
    {kOleControlMenu, k202, 0, 41144, 41144},
    {kOleControlMenu, k203, 0, 41144, 41144},
    {kOleControlMenu, k401, 0, 42043, 42043},
    {kOleControlMenu, k203, 0, 42043, 42043},
    {kOleControlMenu, k205, 0, 42043, 42043},

    {kShapeSelection, k203, 0, 41010, 41012},
    {kShapeSelection, k203, 0, 41000, 41009},
    {kShapeSelection, k203, 0, 41013, 41013},
    {kShapeSelection, k206, -1, 41013, 41013},
    {kShapeSelection, k206, 0, 41014, 41014},
    {kShapeSelection, k203, 0, 41014, 41014},
    {kShapeSelection, k206, 0, 41015, 41015},
    {kShapeSelection, k203, 0, 41015, 41015},
    {kShapeSelection, k203, 0, 41014, 41015},

    {kRelativeToPage, k203, 0, 41106, 41106},
    {kRelativeToPage, k204, 0, 41106, 41106},
    {kRelativeToPage, k203, 0, 41107, 41107},
    {kRelativeToPage, k204, 0, 41107, 41107},
    {kNormalAlignControl, k203, 0, 41276, 41276},
    {kNormalAlignControl, k204, 0, 41276, 41276},
    {kReferenceObjectAlignControl, k203, 0, 41277, 41277},
    {kReferenceObjectAlignControl, k204, 0, 41277, 41277},

    {kShapeSelection, k203, 0, 41016, 41016},
    {kShapeSelection, k204, 0, 41016, 41016},
    {kShapeSelection, k203, 0, 41017, 41021},
    {kShapeSelection, k202, 0, 41021, 41021},
    {kShapeSelection, k203, 0, 41147, 41147},
    {kShapeSelection, k206, 0, 41147, 41147},
    {kShapeSelection, k203, 0, 41022, 41022},
    {kShapeSelection, k202, 0, 41022, 41022},
    {kShapeSelection, k203, 0, cmdid::kFillEffects, cmdid::kFillEffects},
    {kShapeSelection, k202, 0, cmdid::kFillEffects, cmdid::kFillEffects},
    {kShapeSelection, k203, 0, 41030, 41030},
    {kShapeSelection, k206, 0, 41031, 41031},
    {kShapeSelection, k203, 0, 41031, 41031},
    {kShapeSelection, k208, 0, 41031, 41031},
    {kShapeSelection, k203, 0, 41032, 41033},
    {kShapeSelection, k206, 0, 41033, 41034},
    {kShapeSelection, k203, 0, 41034, 41036},
    {kShapeSelection, k204, 0, 41036, 41036},
    {kShapeSelection, k206, 0, 41037, 41037},
    {kShapeSelection, k203, 0, 41037, 41037},
    {kShapeSelection, k208, 0, 41037, 41037},
    {kShapeSelection, k204, 0, 41038, 41038},
    {kShapeSelection, k203, 0, 41038, 41042},
    {kShapeSelection, k203, 0, 41045, 41045},
    {kShapeSelection, k204, 0, 41045, 41046},
    {kShapeSelection, k203, 0, 41046, 41046},
    {kShapeSelection, k206, 0, 41047, 41047},
    {kShapeSelection, k203, 0, 41047, 41048},
    {kShapeSelection, k204, 0, 41048, 41048},
    {kShapeSelection, k203, 0, 41049, 41052},
    {kShapeSelection, k206, 0, 41053, 41053},
    {kShapeSelection, k203, 0, 41053, 41053},
    {kShapeSelection, k204, 0, 41054, 41054},
    {kShapeSelection, k203, 0, 41054, 41054},
    {kShapeSelection, k104, 0, 41055, 41055},
    {kShapeSelection, k203, 0, 41055, 41056},
    {kShapeSelection, k206, 0, 41056, 41057},
    {kShapeSelection, k203, 0, 41057, 41058},
    {kShapeSelection, k206, 0, 41058, 41059},
    {kShapeSelection, k203, 0, 41059, 41059},
    {kShapeSelection, k206, 0, 41060, 41060},
    {kShapeSelection, k203, 0, 41060, 41060},
    {kShapeSelection, k203, 0, 41082, 41082},
    {kShapeSelection, k203, 0, 41081, 41081},
    {kShapeSelection, k203, 0, 41083, 41084},
    {kShapeSelection, k206, 0, 41084, 41084},
    {kShapeSelection, k203, 0, 41085, 41085},
    {kShapeSelection, k204, 0, 41085, 41085},
    {kShapeSelection, k203, 0, 41086, 41086},
    {kShapeSelection, k204, 0, 41086, 41086},
    {kShapeSelection, k206, 0, 41087, 41087},
    {kShapeSelection, k203, 0, 41087, 41087},
    {kShapeSelection, k206, 0, 41106, 41106},
    {kShapeSelection, k203, 0, 41106, 41106},
    {kShapeSelection, k206, 0, 41107, 41107},
    {kShapeSelection, k203, 0, 41107, 41107},
    {kShapeSelection, k206, 0, 41276, 41276},
    {kShapeSelection, k203, 0, 41276, 41276},
    {kShapeSelection, k206, 0, 41277, 41277},
    {kShapeSelection, k203, 0, 41277, 41277},
    {kShapeSelection, k206, 0, 41088, 41088},
    {kShapeSelection, k203, 0, 41088, 41088},
    {kShapeSelection, k104, 0, 41089, 41089},
    {kShapeSelection, k203, 0, 41089, 41089},
    {kShapeSelection, k203, 0, 41101, 41101},
    {kShapeSelection, k202, 0, 41101, 41101},
    {kShapeSelection, k203, 0, 41102, 41102},
    {kShapeSelection, k202, 0, 41102, 41102},
    {kShapeSelection, k206, 0, 41071, 41071},
    {kShapeSelection, k203, 0, 41071, 41071},
    {kShapeSelection, k203, 0, 42028, 42028},
    {kShapeSelection, k203, 0, cmdid::kFormatObject, cmdid::kFormatObject},
    {kShapeSelection, k202, 0, cmdid::kFormatObject, cmdid::kFormatObject},
    {kShapeSelection, k203, 0, 41207, 41207},
    {kShapeSelection, k202, 0, 41207, 41207},
    {kShapeSelection, k203, 0, 41231, 41231},

    {kEditOleObject, k101, 0, 42018, 42018},
    {kEditOleObject, k202, 0, 42018, 42018},
    {kEditOleObject, k203, 0, 42018, 42018},
    {kEditOleObject, k401, 0, 41206, 41206},
    {kEditOleObject, k203, 0, 41206, 41206},
    {kEditOleObject, k205, 0, 41206, 41206},
    {kUpdateLink, k203, 0, 41103, 41103},
    {kUpdateLink, k202, 0, 41103, 41103},
    {kConvertOleObject, k203, 0, 41229, 41229},
    {kConvertOleObject, k202, 0, 41229, 41229},
    {kOleObjectLinks, k203, 0, 41230, 41230},
    {kOleObjectLinks, k202, 0, 41230, 41230},

    {kShapeSelection, k203, 0, 41116, 41116},
    {kShapeSelection, k206, 0, 41116, 41116},
    {kShapeSelection, k203, 0, 41117, 41121},
    {kShapeSelection, k204, 0, 41121, 41121},
    {kShapeSelection, k203, 0, 41210, 41210},
    {kShapeSelection, k501, 0, 41211, 41211},
    {kShapeSelection, k203, 0, 41211, 41211},
    {kShapeSelection, k203, 0, 41124, 41124},
    {kShapeSelection, k203, 0, 41122, 41123},
    {kShapeSelection, k203, 0, 41228, 41228},
    {kShapeSelection, k203, 0, 41232, 41232},

    {kChangePicture, k202, 0, 41148, 41148},
    {kChangePicture, k203, 0, 41148, 41148},
    {kFillPicture, k202, 0, 41275, 41275},
    {kFillPicture, k203, 0, 41275, 41275},

    {kShapeSelection, k203, 0, 41261, 41261},
    {kShapeSelection, k203, 0, 41079, 41079},
    {kShapeSelection, k203, 0, 41226, 41227},

    {kEditOrgChart, k203, 0, 41164, 41169},
    {kEditOrgChart, k204, 0, 41169, 41169},
    {kEditOrgChart, k203, 0, 41170, 41170},
    {kEditOrgChart, k204, 0, 41170, 41170},
    {kEditOrgChart, k203, 0, 41171, 41171},
    {kEditOrgChart, k204, 0, 41171, 41171},
    {kEditOrgChart, k203, 0, 41172, 41172},
    {kEditOrgChart, k204, 0, 41172, 41172},
    {kEditOrgChart, k202, 0, 41173, 41173},
    {kEditOrgChart, k203, 0, 41173, 41173},
    {kEditOrgChart, k204, 0, 41173, 41173},
    {kEditOrgChart, k203, 0, 41205, 41205},
    {kEditOrgChart, k203, 0, 41204, 41204},
    {kEditOrgChart, k203, 0, 41174, 41174},
    {kEditOrgChart, k203, 0, 41203, 41203},
    {kEditOrgChart, k203, 0, 41175, 41180},

    {kEditDiagram, k203, 0, 41181, 41181},
    {kEditDiagram, k201, 0, 41181, 41181},
    {kEditDiagram, k203, 0, 41182, 41182},
    {kEditDiagram, k201, 0, 41182, 41182},
    {kEditDiagram, k203, 0, 41183, 41183},
    {kEditDiagram, k201, 0, 41183, 41183},
    {kEditDiagram, k203, 0, 41184, 41184},
    {kEditDiagram, k202, 0, 41185, 41185},
    {kEditDiagram, k203, 0, 41185, 41192},
    {kEditOrgChart, k203, 0, 41193, 41196},
    {kEditDiagram, k203, 0, 41197, 41200},

    {kInsertSmartArtShape, k203, 0, 41234, 41234},
};

constexpr Registration kCreateHookFilterCommands[] = {
    {kCreateShape, k203, 0, cmdid::kDynamicShape, cmdid::kDynamicShape},
    {kCreateShape, k501, 0, cmdid::kDynamicShape, cmdid::kDynamicShape},
    {kCreateShape, k206, 0, cmdid::kDynamicShape, cmdid::kDynamicShape},

    {kCreation, k203, 0, cmdid::kInsertLine, cmdid::kInsertLine},
    {kCreation, k204, 0, cmdid::kInsertLine, cmdid::kInsertLine},
    {kCreation, k203, 0, cmdid::kInsertArrow, cmdid::kInsertArrow},
    {kCreation, k204, 0, cmdid::kInsertArrow, cmdid::kInsertArrow},
    {kCreation, k203, 0, cmdid::kInsertRectangle, cmdid::kInsertRectangle},
    {kCreation, k204, 0, cmdid::kInsertRectangle, cmdid::kInsertRectangle},
    {kCreation, k203, 0, cmdid::kInsertOval, cmdid::kInsertOval},
    {kCreation, k204, 0, cmdid::kInsertOval, cmdid::kInsertOval},
    {kCreation, k203, 0, cmdid::kInsertTextboxHorizontal, cmdid::kInsertTextboxHorizontal},
    {kCreation, k204, 0, cmdid::kInsertTextboxHorizontal, cmdid::kInsertTextboxHorizontal},
    {kCreation, k203, 0, cmdid::kInsertTextboxVertical, cmdid::kInsertTextboxVertical},
    {kCreation, k204, 0, cmdid::kInsertTextboxVertical, cmdid::kInsertTextboxVertical},
    {kCreation, k203, 0, cmdid::kAddSignature, cmdid::kAddSignature},

    {kControlCreation, k203, 0, 41125, 41125},
    {kControlCreation, k204, 0, 41125, 41125},
    {kControlCreation, k202, 0, 41125, 41125},
    {kControlCreation, k102, 0, 41125, 41125},
    {kControlCreation, k101, 0, 41125, 41125},
    {kControlCreation, k203, 0, 41126, 41126},
    {kControlCreation, k202, 0, 41126, 41126},
    {kControlCreation, k203, 0, 41127, 41127},
    {kControlCreation, k204, 0, 41127, 41127},
    {kControlCreation, k202, 0, 41127, 41127},
    {kControlCreation, k203, 0, cmdid::kFirstActiveXControl, cmdid::kFirstActiveXControl},
    {kControlCreation, k204, 0, cmdid::kFirstActiveXControl, cmdid::kFirstActiveXControl},
    {kControlCreation, k203, 0, 41129, 41129},
    {kControlCreation, k204, 0, 41129, 41129},
    {kControlCreation, k203, 0, 41130, 41130},
    {kControlCreation, k204, 0, 41130, 41130},
    {kControlCreation, k203, 0, 41131, 41131},
    {kControlCreation, k204, 0, 41131, 41131},
    {kControlCreation, k203, 0, 41132, 41132},
    {kControlCreation, k204, 0, 41132, 41132},
    {kControlCreation, k203, 0, 41133, 41133},
    {kControlCreation, k204, 0, 41133, 41133},
    {kControlCreation, k203, 0, 41134, 41134},
    {kControlCreation, k204, 0, 41134, 41134},
    {kControlCreation, k203, 0, 41135, 41135},
    {kControlCreation, k204, 0, 41135, 41135},
    {kControlCreation, k203, 0, 41136, 41136},
    {kControlCreation, k204, 0, 41136, 41136},
    {kControlCreation, k203, 0, 41137, 41137},
    {kControlCreation, k204, 0, 41137, 41137},
    {kControlCreation, k203, 0, cmdid::kLastActiveXControl, cmdid::kLastActiveXControl},
    {kControlCreation, k204, 0, cmdid::kLastActiveXControl, cmdid::kLastActiveXControl},
    {kControlCreation, k203, 0, 41139, 41139},
    {kControlCreation, k401, 0, 41140, 41140},
    {kControlCreation, k205, 0, 41140, 41140},
    {kControlCreation, k203, 0, 41140, 41140},
    {kControlCreation, k101, 0, 41141, 41141},
    {kControlCreation, k203, 0, 41141, 41141},

    {kInsertObject, k203, 0, 42022, 42022},

    {kControlCreation, k203, 0, cmdid::kFirstFormControl, cmdid::kFirstFormControl},
    {kControlCreation, k204, 0, cmdid::kFirstFormControl, cmdid::kFirstFormControl},
    {kControlCreation, k203, 0, 41154, 41154},
    {kControlCreation, k204, 0, 41154, 41154},
    {kControlCreation, k203, 0, 41153, 41153},
    {kControlCreation, k204, 0, 41153, 41153},
    {kControlCreation, k203, 0, 41155, 41155},
    {kControlCreation, k204, 0, 41155, 41155},
    {kControlCreation, k203, 0, 41156, 41156},
    {kControlCreation, k204, 0, 41156, 41156},
    {kControlCreation, k203, 0, 41157, 41157},
    {kControlCreation, k204, 0, 41157, 41157},
    {kControlCreation, k203, 0, 41158, 41158},
    {kControlCreation, k204, 0, 41158, 41158},
    {kControlCreation, k203, 0, 41159, 41159},
    {kControlCreation, k204, 0, 41159, 41159},
    {kControlCreation, k203, 0, cmdid::kLastFormControl, cmdid::kLastFormControl},
    {kControlCreation, k204, 0, cmdid::kLastFormControl, cmdid::kLastFormControl},
    {kControlCreation, k203, 0, 41161, 41161},
    {kControlCreation, k203, 0, 41264, 41264},
    {kControlCreation, k204, 0, 41264, 41264},
    {kControlCreation, k203, 0, 41265, 41265},
    {kControlCreation, k204, 0, 41265, 41265},
    {kControlCreation, k203, 0, 41266, 41266},
    {kControlCreation, k204, 0, 41266, 41266},
    {kControlCreation, k203, 0, 41267, 41267},
    {kControlCreation, k204, 0, 41267, 41267},
    {kControlCreation, k203, 0, 41268, 41268},
    {kControlCreation, k204, 0, 41268, 41268},
    {kControlCreation, k203, 0, 41269, 41269},
    {kControlCreation, k204, 0, 41269, 41269},
    {kControlCreation, k203, 0, 41270, 41270},
    {kControlCreation, k204, 0, 41270, 41270},
    {kControlCreation, k203, 0, 41271, 41271},
    {kControlCreation, k204, 0, 41271, 41271},
    {kControlCreation, k203, 0, 41272, 41272},
    {kControlCreation, k204, 0, 41272, 41272},
    {kControlCreation, k203, 0, 41273, 41273},
    {kControlCreation, k204, 0, 41273, 41273},
};

constexpr Registration kLayoutCommand[] = {
    {kShapeSelection, k203, 0, cmdid::kLayoutObject, cmdid::kLayoutObject},
    {kShapeSelection, k202, 0, cmdid::kLayoutObject, cmdid::kLayoutObject},
};

constexpr Registration kResLibCommand[] = {
    {kResourceLib, k501, 0, cmdid::kDynamicShape, cmdid::kDynamicShape},
    {kResourceLib, k203, 0, cmdid::kDynamicShape, cmdid::kDynamicShape},
    {kResourceLib, k206, 0, cmdid::kDynamicShape, cmdid::kDynamicShape},
};

// -1 for a table with a row whose range runs backwards.
template <size_t N>
constexpr int _count(const Registration (&rows)[N]) {
    int n = 0;
    for (const Registration& r : rows) {
        if (r.last < r.first) return -1;
        n += int(r.last - r.first + 1);
    }
    return n;
}
static_assert(_count(kCommands) == 222, "the drawing commands are 222 registrations");
static_assert(_count(kCreateHookFilterCommands) == 94, "the creation commands are 94 registrations");
static_assert(_count(kLayoutCommand) == 2 && _count(kResLibCommand) == 3, "the layout and library commands");

// Every registration is attempted; the dispatcher's answers are not checked.
template <size_t N>
HRESULT _register(ICommandDispatcher* dispatcher, const Registration (&rows)[N]) {
    if (!dispatcher) return status::kInvalidArg;
    for (const Registration& r : rows)
        for (uint32_t id = r.first; id <= r.last; ++id) dispatcher->Register(id, r.flags, _handler(r.accessor), r.extra);
    return status::S_OK_;
}

}  // namespace

extern "C" HRESULT _Dg_RegisterCommands(ICommandDispatcher* dispatcher) { return _register(dispatcher, kCommands); }

extern "C" HRESULT _Dg_RegisterCreateHookFilterCmd(ICommandDispatcher* dispatcher) {
    return _register(dispatcher, kCreateHookFilterCommands);
}

// A host object that serves the layout command itself gets nothing registered.
extern "C" HRESULT _Dg_RegisterLayoutObject(ICommandDispatcher* dispatcher, IZLayoutObject* hostObject) {
    if (!dispatcher || !hostObject) return status::kInvalidArg;
    if (hostObject->HandlesLayout()) return status::S_OK_;
    return _register(dispatcher, kLayoutCommand);
}

extern "C" HRESULT _Dg_RegisterResLibCommand(ICommandDispatcher* dispatcher) {
    return _register(dispatcher, kResLibCommand);
}
