// Registration of the module's command handlers on a layer's dispatcher. The
// handlers are module singletons: the dispatcher keeps plain pointers, which
// stay valid until the module unloads.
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

using cmdkind::kButtonProperty;
using cmdkind::kCaption;
using cmdkind::kExec;
using cmdkind::kGallery;
using cmdkind::kListIndex;
using cmdkind::kPaletteGroup;
using cmdkind::kSecondCaption;
using cmdkind::kState;
using cmdkind::kStringList;
using cmdkind::kText;
using cmdkind::kToggle;
using cmdkind::kValue;

// In the order the host's dispatch relies on: for 41106, 41107, 41276 and
// 41277 the specific handler comes before the shape selection, and 41014 and
// 41015 go to the shape selection twice.
constexpr Registration kCommands[] = {
    {kSelectTool, kExec, 0, 41024, 41024},
    {kSelectTool, kToggle, 0, 41024, 41024},

    {kOleControlMenu, kCaption, 0, 41144, 41144},
    {kOleControlMenu, kState, 0, 41144, 41144},
    {kOleControlMenu, kExec, 0, 41144, 41144},
    {kOleControlMenu, kStringList, 0, 42043, 42043},
    {kOleControlMenu, kExec, 0, 42043, 42043},
    {kOleControlMenu, kListIndex, 0, 42043, 42043},

    {kShapeSelection, kExec, 0, 41010, 41012},
    {kShapeSelection, kExec, 0, 41000, 41009},
    {kShapeSelection, kExec, 0, 41013, 41013},
    {kShapeSelection, kValue, -1, 41013, 41013},
    {kShapeSelection, kValue, 0, 41014, 41014},
    {kShapeSelection, kExec, 0, 41014, 41014},
    {kShapeSelection, kValue, 0, 41015, 41015},
    {kShapeSelection, kExec, 0, 41015, 41015},
    {kShapeSelection, kExec, 0, 41014, 41015},

    {kRelativeToPage, kExec, 0, 41106, 41106},
    {kRelativeToPage, kToggle, 0, 41106, 41106},
    {kRelativeToPage, kExec, 0, 41107, 41107},
    {kRelativeToPage, kToggle, 0, 41107, 41107},
    {kNormalAlignControl, kExec, 0, 41276, 41276},
    {kNormalAlignControl, kToggle, 0, 41276, 41276},
    {kReferenceObjectAlignControl, kExec, 0, 41277, 41277},
    {kReferenceObjectAlignControl, kToggle, 0, 41277, 41277},

    {kShapeSelection, kExec, 0, 41016, 41016},
    {kShapeSelection, kToggle, 0, 41016, 41016},
    {kShapeSelection, kExec, 0, 41017, 41021},
    {kShapeSelection, kState, 0, 41021, 41021},
    {kShapeSelection, kExec, 0, 41147, 41147},
    {kShapeSelection, kValue, 0, 41147, 41147},
    {kShapeSelection, kExec, 0, 41022, 41022},
    {kShapeSelection, kState, 0, 41022, 41022},
    {kShapeSelection, kExec, 0, cmdid::kFillEffects, cmdid::kFillEffects},
    {kShapeSelection, kState, 0, cmdid::kFillEffects, cmdid::kFillEffects},
    {kShapeSelection, kExec, 0, 41030, 41030},
    {kShapeSelection, kValue, 0, 41031, 41031},
    {kShapeSelection, kExec, 0, 41031, 41031},
    {kShapeSelection, kPaletteGroup, 0, 41031, 41031},
    {kShapeSelection, kExec, 0, 41032, 41033},
    {kShapeSelection, kValue, 0, 41033, 41034},
    {kShapeSelection, kExec, 0, 41034, 41036},
    {kShapeSelection, kToggle, 0, 41036, 41036},
    {kShapeSelection, kValue, 0, 41037, 41037},
    {kShapeSelection, kExec, 0, 41037, 41037},
    {kShapeSelection, kPaletteGroup, 0, 41037, 41037},
    {kShapeSelection, kToggle, 0, 41038, 41038},
    {kShapeSelection, kExec, 0, 41038, 41042},
    {kShapeSelection, kExec, 0, 41045, 41045},
    {kShapeSelection, kToggle, 0, 41045, 41046},
    {kShapeSelection, kExec, 0, 41046, 41046},
    {kShapeSelection, kValue, 0, 41047, 41047},
    {kShapeSelection, kExec, 0, 41047, 41048},
    {kShapeSelection, kToggle, 0, 41048, 41048},
    {kShapeSelection, kExec, 0, 41049, 41052},
    {kShapeSelection, kValue, 0, 41053, 41053},
    {kShapeSelection, kExec, 0, 41053, 41053},
    {kShapeSelection, kToggle, 0, 41054, 41054},
    {kShapeSelection, kExec, 0, 41054, 41054},
    {kShapeSelection, kText, 0, 41055, 41055},
    {kShapeSelection, kExec, 0, 41055, 41056},
    {kShapeSelection, kValue, 0, 41056, 41057},
    {kShapeSelection, kExec, 0, 41057, 41058},
    {kShapeSelection, kValue, 0, 41058, 41059},
    {kShapeSelection, kExec, 0, 41059, 41059},
    {kShapeSelection, kValue, 0, 41060, 41060},
    {kShapeSelection, kExec, 0, 41060, 41060},
    {kShapeSelection, kExec, 0, 41082, 41082},
    {kShapeSelection, kExec, 0, 41081, 41081},
    {kShapeSelection, kExec, 0, 41083, 41084},
    {kShapeSelection, kValue, 0, 41084, 41084},
    {kShapeSelection, kExec, 0, 41085, 41085},
    {kShapeSelection, kToggle, 0, 41085, 41085},
    {kShapeSelection, kExec, 0, 41086, 41086},
    {kShapeSelection, kToggle, 0, 41086, 41086},
    {kShapeSelection, kValue, 0, 41087, 41087},
    {kShapeSelection, kExec, 0, 41087, 41087},
    {kShapeSelection, kValue, 0, 41106, 41106},
    {kShapeSelection, kExec, 0, 41106, 41106},
    {kShapeSelection, kValue, 0, 41107, 41107},
    {kShapeSelection, kExec, 0, 41107, 41107},
    {kShapeSelection, kValue, 0, 41276, 41276},
    {kShapeSelection, kExec, 0, 41276, 41276},
    {kShapeSelection, kValue, 0, 41277, 41277},
    {kShapeSelection, kExec, 0, 41277, 41277},
    {kShapeSelection, kValue, 0, 41088, 41088},
    {kShapeSelection, kExec, 0, 41088, 41088},
    {kShapeSelection, kText, 0, 41089, 41089},
    {kShapeSelection, kExec, 0, 41089, 41089},
    {kShapeSelection, kExec, 0, 41101, 41101},
    {kShapeSelection, kState, 0, 41101, 41101},
    {kShapeSelection, kExec, 0, 41102, 41102},
    {kShapeSelection, kState, 0, 41102, 41102},
    {kShapeSelection, kValue, 0, 41071, 41071},
    {kShapeSelection, kExec, 0, 41071, 41071},
    {kShapeSelection, kExec, 0, 42028, 42028},
    {kShapeSelection, kExec, 0, cmdid::kFormatObject, cmdid::kFormatObject},
    {kShapeSelection, kState, 0, cmdid::kFormatObject, cmdid::kFormatObject},
    {kShapeSelection, kExec, 0, 41207, 41207},
    {kShapeSelection, kState, 0, 41207, 41207},
    {kShapeSelection, kExec, 0, 41231, 41231},

    {kEditOleObject, kCaption, 0, 42018, 42018},
    {kEditOleObject, kState, 0, 42018, 42018},
    {kEditOleObject, kExec, 0, 42018, 42018},
    {kEditOleObject, kStringList, 0, 41206, 41206},
    {kEditOleObject, kExec, 0, 41206, 41206},
    {kEditOleObject, kListIndex, 0, 41206, 41206},
    {kUpdateLink, kExec, 0, 41103, 41103},
    {kUpdateLink, kState, 0, 41103, 41103},
    {kConvertOleObject, kExec, 0, 41229, 41229},
    {kConvertOleObject, kState, 0, 41229, 41229},
    {kOleObjectLinks, kExec, 0, 41230, 41230},
    {kOleObjectLinks, kState, 0, 41230, 41230},

    {kShapeSelection, kExec, 0, 41116, 41116},
    {kShapeSelection, kValue, 0, 41116, 41116},
    {kShapeSelection, kExec, 0, 41117, 41121},
    {kShapeSelection, kToggle, 0, 41121, 41121},
    {kShapeSelection, kExec, 0, 41210, 41210},
    {kShapeSelection, kGallery, 0, 41211, 41211},
    {kShapeSelection, kExec, 0, 41211, 41211},
    {kShapeSelection, kExec, 0, 41124, 41124},
    {kShapeSelection, kExec, 0, 41122, 41123},
    {kShapeSelection, kExec, 0, 41228, 41228},
    {kShapeSelection, kExec, 0, 41232, 41232},

    {kChangePicture, kState, 0, 41148, 41148},
    {kChangePicture, kExec, 0, 41148, 41148},
    {kFillPicture, kState, 0, 41275, 41275},
    {kFillPicture, kExec, 0, 41275, 41275},

    {kShapeSelection, kExec, 0, 41261, 41261},
    {kShapeSelection, kExec, 0, 41079, 41079},
    {kShapeSelection, kExec, 0, 41226, 41227},

    {kEditOrgChart, kExec, 0, 41164, 41169},
    {kEditOrgChart, kToggle, 0, 41169, 41169},
    {kEditOrgChart, kExec, 0, 41170, 41170},
    {kEditOrgChart, kToggle, 0, 41170, 41170},
    {kEditOrgChart, kExec, 0, 41171, 41171},
    {kEditOrgChart, kToggle, 0, 41171, 41171},
    {kEditOrgChart, kExec, 0, 41172, 41172},
    {kEditOrgChart, kToggle, 0, 41172, 41172},
    {kEditOrgChart, kState, 0, 41173, 41173},
    {kEditOrgChart, kExec, 0, 41173, 41173},
    {kEditOrgChart, kToggle, 0, 41173, 41173},
    {kEditOrgChart, kExec, 0, 41205, 41205},
    {kEditOrgChart, kExec, 0, 41204, 41204},
    {kEditOrgChart, kExec, 0, 41174, 41174},
    {kEditOrgChart, kExec, 0, 41203, 41203},
    {kEditOrgChart, kExec, 0, 41175, 41180},

    {kEditDiagram, kExec, 0, 41181, 41181},
    {kEditDiagram, kButtonProperty, 0, 41181, 41181},
    {kEditDiagram, kExec, 0, 41182, 41182},
    {kEditDiagram, kButtonProperty, 0, 41182, 41182},
    {kEditDiagram, kExec, 0, 41183, 41183},
    {kEditDiagram, kButtonProperty, 0, 41183, 41183},
    {kEditDiagram, kExec, 0, 41184, 41184},
    {kEditDiagram, kState, 0, 41185, 41185},
    {kEditDiagram, kExec, 0, 41185, 41192},
    {kEditOrgChart, kExec, 0, 41193, 41196},
    {kEditDiagram, kExec, 0, 41197, 41200},

    {kInsertSmartArtShape, kExec, 0, 41234, 41234},
};

constexpr Registration kCreateHookFilterCommands[] = {
    {kCreateShape, kExec, 0, cmdid::kDynamicShape, cmdid::kDynamicShape},
    {kCreateShape, kGallery, 0, cmdid::kDynamicShape, cmdid::kDynamicShape},
    {kCreateShape, kValue, 0, cmdid::kDynamicShape, cmdid::kDynamicShape},

    {kCreation, kExec, 0, cmdid::kInsertLine, cmdid::kInsertLine},
    {kCreation, kToggle, 0, cmdid::kInsertLine, cmdid::kInsertLine},
    {kCreation, kExec, 0, cmdid::kInsertArrow, cmdid::kInsertArrow},
    {kCreation, kToggle, 0, cmdid::kInsertArrow, cmdid::kInsertArrow},
    {kCreation, kExec, 0, cmdid::kInsertRectangle, cmdid::kInsertRectangle},
    {kCreation, kToggle, 0, cmdid::kInsertRectangle, cmdid::kInsertRectangle},
    {kCreation, kExec, 0, cmdid::kInsertOval, cmdid::kInsertOval},
    {kCreation, kToggle, 0, cmdid::kInsertOval, cmdid::kInsertOval},
    {kCreation, kExec, 0, cmdid::kInsertTextboxHorizontal, cmdid::kInsertTextboxHorizontal},
    {kCreation, kToggle, 0, cmdid::kInsertTextboxHorizontal, cmdid::kInsertTextboxHorizontal},
    {kCreation, kExec, 0, cmdid::kInsertTextboxVertical, cmdid::kInsertTextboxVertical},
    {kCreation, kToggle, 0, cmdid::kInsertTextboxVertical, cmdid::kInsertTextboxVertical},
    {kCreation, kExec, 0, cmdid::kAddSignature, cmdid::kAddSignature},

    {kControlCreation, kExec, 0, 41125, 41125},
    {kControlCreation, kToggle, 0, 41125, 41125},
    {kControlCreation, kState, 0, 41125, 41125},
    {kControlCreation, kSecondCaption, 0, 41125, 41125},
    {kControlCreation, kCaption, 0, 41125, 41125},
    {kControlCreation, kExec, 0, 41126, 41126},
    {kControlCreation, kState, 0, 41126, 41126},
    {kControlCreation, kExec, 0, 41127, 41127},
    {kControlCreation, kToggle, 0, 41127, 41127},
    {kControlCreation, kState, 0, 41127, 41127},
    {kControlCreation, kExec, 0, cmdid::kFirstActiveXControl, cmdid::kFirstActiveXControl},
    {kControlCreation, kToggle, 0, cmdid::kFirstActiveXControl, cmdid::kFirstActiveXControl},
    {kControlCreation, kExec, 0, 41129, 41129},
    {kControlCreation, kToggle, 0, 41129, 41129},
    {kControlCreation, kExec, 0, 41130, 41130},
    {kControlCreation, kToggle, 0, 41130, 41130},
    {kControlCreation, kExec, 0, 41131, 41131},
    {kControlCreation, kToggle, 0, 41131, 41131},
    {kControlCreation, kExec, 0, 41132, 41132},
    {kControlCreation, kToggle, 0, 41132, 41132},
    {kControlCreation, kExec, 0, 41133, 41133},
    {kControlCreation, kToggle, 0, 41133, 41133},
    {kControlCreation, kExec, 0, 41134, 41134},
    {kControlCreation, kToggle, 0, 41134, 41134},
    {kControlCreation, kExec, 0, 41135, 41135},
    {kControlCreation, kToggle, 0, 41135, 41135},
    {kControlCreation, kExec, 0, 41136, 41136},
    {kControlCreation, kToggle, 0, 41136, 41136},
    {kControlCreation, kExec, 0, 41137, 41137},
    {kControlCreation, kToggle, 0, 41137, 41137},
    {kControlCreation, kExec, 0, cmdid::kLastActiveXControl, cmdid::kLastActiveXControl},
    {kControlCreation, kToggle, 0, cmdid::kLastActiveXControl, cmdid::kLastActiveXControl},
    {kControlCreation, kExec, 0, 41139, 41139},
    {kControlCreation, kStringList, 0, 41140, 41140},
    {kControlCreation, kListIndex, 0, 41140, 41140},
    {kControlCreation, kExec, 0, 41140, 41140},
    {kControlCreation, kCaption, 0, 41141, 41141},
    {kControlCreation, kExec, 0, 41141, 41141},

    {kInsertObject, kExec, 0, 42022, 42022},

    {kControlCreation, kExec, 0, cmdid::kFirstFormControl, cmdid::kFirstFormControl},
    {kControlCreation, kToggle, 0, cmdid::kFirstFormControl, cmdid::kFirstFormControl},
    {kControlCreation, kExec, 0, 41154, 41154},
    {kControlCreation, kToggle, 0, 41154, 41154},
    {kControlCreation, kExec, 0, 41153, 41153},
    {kControlCreation, kToggle, 0, 41153, 41153},
    {kControlCreation, kExec, 0, 41155, 41155},
    {kControlCreation, kToggle, 0, 41155, 41155},
    {kControlCreation, kExec, 0, 41156, 41156},
    {kControlCreation, kToggle, 0, 41156, 41156},
    {kControlCreation, kExec, 0, 41157, 41157},
    {kControlCreation, kToggle, 0, 41157, 41157},
    {kControlCreation, kExec, 0, 41158, 41158},
    {kControlCreation, kToggle, 0, 41158, 41158},
    {kControlCreation, kExec, 0, 41159, 41159},
    {kControlCreation, kToggle, 0, 41159, 41159},
    {kControlCreation, kExec, 0, cmdid::kLastFormControl, cmdid::kLastFormControl},
    {kControlCreation, kToggle, 0, cmdid::kLastFormControl, cmdid::kLastFormControl},
    {kControlCreation, kExec, 0, 41161, 41161},
    {kControlCreation, kExec, 0, 41264, 41264},
    {kControlCreation, kToggle, 0, 41264, 41264},
    {kControlCreation, kExec, 0, 41265, 41265},
    {kControlCreation, kToggle, 0, 41265, 41265},
    {kControlCreation, kExec, 0, 41266, 41266},
    {kControlCreation, kToggle, 0, 41266, 41266},
    {kControlCreation, kExec, 0, 41267, 41267},
    {kControlCreation, kToggle, 0, 41267, 41267},
    {kControlCreation, kExec, 0, 41268, 41268},
    {kControlCreation, kToggle, 0, 41268, 41268},
    {kControlCreation, kExec, 0, 41269, 41269},
    {kControlCreation, kToggle, 0, 41269, 41269},
    {kControlCreation, kExec, 0, 41270, 41270},
    {kControlCreation, kToggle, 0, 41270, 41270},
    {kControlCreation, kExec, 0, 41271, 41271},
    {kControlCreation, kToggle, 0, 41271, 41271},
    {kControlCreation, kExec, 0, 41272, 41272},
    {kControlCreation, kToggle, 0, 41272, 41272},
    {kControlCreation, kExec, 0, 41273, 41273},
    {kControlCreation, kToggle, 0, 41273, 41273},
};

constexpr Registration kLayoutCommand[] = {
    {kShapeSelection, kExec, 0, cmdid::kLayoutObject, cmdid::kLayoutObject},
    {kShapeSelection, kState, 0, cmdid::kLayoutObject, cmdid::kLayoutObject},
};

constexpr Registration kResLibCommand[] = {
    {kResourceLib, kGallery, 0, cmdid::kDynamicShape, cmdid::kDynamicShape},
    {kResourceLib, kExec, 0, cmdid::kDynamicShape, cmdid::kDynamicShape},
    {kResourceLib, kValue, 0, cmdid::kDynamicShape, cmdid::kDynamicShape},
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
