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
#include "commands/cmd_shape_selection_rows.h"
#include "commands/cmd_update_link.h"
#include "host/command.h"
#include "host/layout_object.h"
#include "module/exports.h"
#include "smartart/cmd_insert_smart_art_shape.h"

namespace {

// Names a handler inside the constexpr step tables, since the handlers themselves are fetched at
// run time. Each value is a case in two switches: _handler gives the object and _rows its command
// rows. A new value needs both, or it ends in a null handler or an empty table.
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
    // There is no default label, so a compiler that checks enum switches can report a value that
    // was added without a case.
    switch (accessor) {
    // This handler also has later steps for commands that a more specific handler serves. For
    // kAlignRelativeToPage, getCmdRelativeToPage is at step 22 of kCommands and this one at step
    // 71.
    case kShapeSelection: return &getCmdShapeSelection();
    case kSelectTool: return &getCmdSelectTool();
    case kOleControlMenu: return &getCmdOleControlMenu();
    // One handler for two commands, relative to page and relative to slide. Its steps must stay
    // ahead of the shape selection's steps for the same two commands.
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
    // Used by a single step, kDynamicShape in the creation table. The resource library handler is
    // registered for the same command, but through a separate exported function.
    case kCreateShape: return &getCmdCreateShape();
    case kCreation: return &getCmdCreation();
    case kControlCreation: return &getCmdControlCreation();
    case kInsertObject: return &getCmdInsertObject();
    case kResourceLib: return &getCmdResourceLib();
    // This getter already returns a pointer, unlike the others, which return references; its
    // result is passed on unchanged.
    case kInsertSmartArtShape: return getCmdInsertSmartArtShape();
    }
    // Reached only by a value with no case above.
    return nullptr;
}

// The rows of each handler.
constexpr cmdtable::Table _rows(Accessor accessor) {
    // Must stay usable in constant expressions: the static_asserts and the kCommandRows family
    // evaluate it at compile time. That is why it is a switch over constexpr tables, separate from
    // _handler, which runs at registration.
    switch (accessor) {
    // Returned without cmdtable::table, so this name must itself be a Table or convert to one,
    // while the names below are wrapped first.
    case kShapeSelection: return kShapeSelectionRows;
    case kSelectTool: return cmdtable::table(kSelectToolRows);
    case kOleControlMenu: return cmdtable::table(kOleControlMenuRows);
    // Holds the rows for both of this handler's commands; the step's command id tells which are
    // meant.
    case kRelativeToPage: return cmdtable::table(kRelativeToPageRows);
    case kNormalAlignControl: return cmdtable::table(kNormalAlignControlRows);
    case kReferenceObjectAlignControl: return cmdtable::table(kReferenceObjectAlignControlRows);
    case kEditOleObject: return cmdtable::table(kEditOleObjectRows);
    case kUpdateLink: return cmdtable::table(kUpdateLinkRows);
    case kConvertOleObject: return cmdtable::table(kConvertOleObjectRows);
    case kOleObjectLinks: return cmdtable::table(kOleObjectLinksRows);
    case kChangePicture: return cmdtable::table(kChangePictureRows);
    case kFillPicture: return cmdtable::table(kFillPictureRows);
    case kEditOrgChart: return cmdtable::table(kEditOrgChartRows);
    case kEditDiagram: return cmdtable::table(kEditDiagramRows);
    case kCreateShape: return cmdtable::table(kCreateShapeRows);
    case kCreation: return cmdtable::table(kCreationRows);
    // The steps for ActiveX, form and script controls all draw on this one table, as do those for
    // design mode, control properties and the control list.
    case kControlCreation: return cmdtable::table(kControlCreationRows);
    case kInsertObject: return cmdtable::table(kInsertObjectRows);
    case kResourceLib: return cmdtable::table(kResourceLibRows);
    case kInsertSmartArtShape: return cmdtable::table(kInsertSmartArtShapeRows);
    }
    // A value without a case yields no rows. Its steps then add nothing to the count, which shows
    // up in the static_asserts once the expected total is set.
    return {};
}

using Step = cmdtable::Step<Accessor>;

// In the order the host's dispatch relies on: for the alignment references (page,
// slide, selected objects, reference object) the specific handler comes before the
// shape selection, and the distribute commands go to the shape selection twice.
constexpr Step kCommands[] = {
    {kSelectTool, cmdid::kSelectObjects},
    {kOleControlMenu, cmdid::kControlMenu},
    {kOleControlMenu, cmdid::kControlVerbs},
    {kShapeSelection, cmdid::kEqualHeight},
    {kShapeSelection, cmdid::kEqualWidth},
    {kShapeSelection, cmdid::kEqualSize},
    {kShapeSelection, cmdid::kGroup},
    {kShapeSelection, cmdid::kUngroup},
    {kShapeSelection, cmdid::kOrderBringToFront},
    {kShapeSelection, cmdid::kOrderSendToBack},
    {kShapeSelection, cmdid::kOrderBringForward},
    {kShapeSelection, cmdid::kOrderSendBackward},
    {kShapeSelection, cmdid::kNudgeUp},
    {kShapeSelection, cmdid::kNudgeDown},
    {kShapeSelection, cmdid::kNudgeLeft},
    {kShapeSelection, cmdid::kNudgeRight},
    {kShapeSelection, cmdid::kAlign},
    {kShapeSelection, cmdid::kDistributeHorizontally},
    {kShapeSelection, cmdid::kDistributeVertically},
    {kShapeSelection, cmdid::kDistributeHorizontally, cmdkind::kExec},
    {kShapeSelection, cmdid::kDistributeVertically, cmdkind::kExec},
    {kRelativeToPage, cmdid::kAlignRelativeToPage},
    {kRelativeToPage, cmdid::kAlignRelativeToSlide},
    {kNormalAlignControl, cmdid::kNormalAlignControl},
    {kReferenceObjectAlignControl, cmdid::kReferenceObjectAlignControl},
    {kShapeSelection, cmdid::kFreeRotate},
    {kShapeSelection, cmdid::kRotateLeft90},
    {kShapeSelection, cmdid::kRotateRight90},
    {kShapeSelection, cmdid::kFlipHorizontal},
    {kShapeSelection, cmdid::kFlipVertical},
    {kShapeSelection, cmdid::kEditPoints},
    {kShapeSelection, cmdid::kChangeAutoShape},
    {kShapeSelection, cmdid::kAutoShapeDefaults},
    {kShapeSelection, cmdid::kFillEffects},
    {kShapeSelection, cmdid::kPatternedLines},
    {kShapeSelection, cmdid::kLineStylePalette},
    {kShapeSelection, cmdid::kMoreLines},
    {kShapeSelection, cmdid::kDashStylePalette},
    {kShapeSelection, cmdid::kArrowStylePalette},
    {kShapeSelection, cmdid::kMoreArrows},
    {kShapeSelection, cmdid::kNoShadow},
    {kShapeSelection, cmdid::kShadowPalette},
    {kShapeSelection, cmdid::kShadowOnOff},
    {kShapeSelection, cmdid::kNudgeShadowUp},
    {kShapeSelection, cmdid::kNudgeShadowDown},
    {kShapeSelection, cmdid::kNudgeShadowLeft},
    {kShapeSelection, cmdid::kNudgeShadowRight},
    {kShapeSelection, cmdid::kSemitransparentShadow},
    {kShapeSelection, cmdid::kNo3DStyle},
    {kShapeSelection, cmdid::k3DStylePalette},
    {kShapeSelection, cmdid::k3DOnOff},
    {kShapeSelection, cmdid::k3DTiltDown},
    {kShapeSelection, cmdid::k3DTiltUp},
    {kShapeSelection, cmdid::k3DTiltLeft},
    {kShapeSelection, cmdid::k3DTiltRight},
    {kShapeSelection, cmdid::k3DDepth},
    {kShapeSelection, cmdid::k3DDepthInfinity},
    {kShapeSelection, cmdid::k3DDepthCustom},
    {kShapeSelection, cmdid::k3DDirectionPalette},
    {kShapeSelection, cmdid::k3DDirectionType},
    {kShapeSelection, cmdid::k3DLightingPalette},
    {kShapeSelection, cmdid::k3DLightingType},
    {kShapeSelection, cmdid::k3DSurfaceType},
    {kShapeSelection, cmdid::kWordArtGallery},
    {kShapeSelection, cmdid::kEditWordArt},
    {kShapeSelection, cmdid::kFormatWordArt},
    {kShapeSelection, cmdid::kWordArtFormatShape},
    {kShapeSelection, cmdid::kWordArtSameLetterHeights},
    {kShapeSelection, cmdid::kWordArtVerticalText},
    {kShapeSelection, cmdid::kWordArtAlignment},
    {kShapeSelection, cmdid::kAlignRelativeToPage},
    {kShapeSelection, cmdid::kAlignRelativeToSlide},
    {kShapeSelection, cmdid::kNormalAlignControl},
    {kShapeSelection, cmdid::kReferenceObjectAlignControl},
    {kShapeSelection, cmdid::kWordArtCharacterSpacing},
    {kShapeSelection, cmdid::kWordArtCharacterSpacingCustom},
    {kShapeSelection, cmdid::kEditText},
    {kShapeSelection, cmdid::kAddText},
    {kShapeSelection, cmdid::kConnectorType},
    {kShapeSelection, cmdid::kFormatPainter},
    {kShapeSelection, cmdid::kFormatObject},
    {kShapeSelection, cmdid::kFormatObjectTaskPane},
    {kShapeSelection, cmdid::kLeafRangeItem},
    {kEditOleObject, cmdid::kObjectMenu},
    {kEditOleObject, cmdid::kObjectVerbs},
    {kUpdateLink, cmdid::kUpdateLink},
    {kConvertOleObject, cmdid::kConvertOleObject},
    {kOleObjectLinks, cmdid::kOleObjectLinks},
    {kShapeSelection, cmdid::kPictureColor},
    {kShapeSelection, cmdid::kPictureMoreContrast},
    {kShapeSelection, cmdid::kPictureLessContrast},
    {kShapeSelection, cmdid::kPictureMoreBrightness},
    {kShapeSelection, cmdid::kPictureLessBrightness},
    {kShapeSelection, cmdid::kCropPicture},
    {kShapeSelection, cmdid::kCropToAspect},
    {kShapeSelection, cmdid::kCropToShape},
    {kShapeSelection, cmdid::kCompressPictures},
    {kShapeSelection, cmdid::kSetTransparentColor},
    {kShapeSelection, cmdid::kResetPicture},
    {kShapeSelection, cmdid::kResetPictureAndSize},
    {kShapeSelection, cmdid::kResetSize},
    {kChangePicture, cmdid::kChangePicture},
    {kFillPicture, cmdid::kFillPicture},
    {kShapeSelection, cmdid::kPictureResetCrop},
    {kShapeSelection, cmdid::kExitRotate},
    {kShapeSelection, cmdid::kBringInFrontOfText},
    {kShapeSelection, cmdid::kSendBehindText},
    {kEditOrgChart, cmdid::kOrgChartAddToChart},
    {kEditOrgChart, cmdid::kOrgChartAddSubordinate},
    {kEditOrgChart, cmdid::kOrgChartAddCoworker},
    {kEditOrgChart, cmdid::kOrgChartAddAssistant},
    {kEditOrgChart, cmdid::kOrgChartNothing},
    {kEditOrgChart, cmdid::kOrgChartFirstLayout},
    {kEditOrgChart, cmdid::kOrgChartLayout2},
    {kEditOrgChart, cmdid::kOrgChartLayout3},
    {kEditOrgChart, cmdid::kOrgChartLastLayout},
    {kEditOrgChart, cmdid::kOrgChartHidden},
    {kEditOrgChart, cmdid::kOrgChartStandardLayout},
    {kEditOrgChart, cmdid::kOrgChartReset},
    {kEditOrgChart, cmdid::kOrgChartNothingToo},
    {kEditOrgChart, cmdid::kOrgChartSelectWhole},
    {kEditOrgChart, cmdid::kOrgChartSelectLevel},
    {kEditOrgChart, cmdid::kOrgChartSelectBranch},
    {kEditOrgChart, cmdid::kOrgChartSelectAssistants},
    {kEditOrgChart, cmdid::kOrgChartSelectLines},
    {kEditOrgChart, cmdid::kOrgChartAction},
    {kEditOrgChart, cmdid::kOrgChartStyle},
    {kEditDiagram, cmdid::kDiagramAddNode},
    {kEditDiagram, cmdid::kDiagramMoveDown},
    {kEditDiagram, cmdid::kDiagramMoveUp},
    {kEditDiagram, cmdid::kDiagramReverse},
    {kEditDiagram, cmdid::kDiagramHidden},
    {kEditDiagram, cmdid::kDiagramStyle},
    {kEditDiagram, cmdid::kDiagramNothing},
    {kEditDiagram, cmdid::kDiagramFirstType},
    {kEditDiagram, cmdid::kDiagramType2},
    {kEditDiagram, cmdid::kDiagramType3},
    {kEditDiagram, cmdid::kDiagramType4},
    {kEditDiagram, cmdid::kDiagramLastType},
    {kEditOrgChart, cmdid::kOrgChartNodeAction},
    {kEditOrgChart, cmdid::kOrgChartDeleteNodes},
    {kEditOrgChart, cmdid::kOrgChartDisabled},
    {kEditOrgChart, cmdid::kOrgChartFormat},
    {kEditDiagram, cmdid::kDiagramNodeAction},
    {kEditDiagram, cmdid::kDiagramDeleteNodes},
    {kEditDiagram, cmdid::kDiagramDisabled},
    {kEditDiagram, cmdid::kDiagramFormat},
    {kInsertSmartArtShape, cmdid::kInsertSmartArtShape},
};

// Kept apart from kCommands because a host asks for it through its own exported function. The
// steps are in registration order, not sorted by name: kFormControl3 stands before kFormControl2.
constexpr Step kCreateHookFilterCommands[] = {
    {kCreateShape, cmdid::kDynamicShape},
    {kCreation, cmdid::kInsertLine},
    {kCreation, cmdid::kInsertArrow},
    {kCreation, cmdid::kInsertRectangle},
    {kCreation, cmdid::kInsertOval},
    {kCreation, cmdid::kInsertTextboxHorizontal},
    {kCreation, cmdid::kInsertTextboxVertical},
    {kCreation, cmdid::kAddSignature},
    {kControlCreation, cmdid::kDesignMode},
    {kControlCreation, cmdid::kControlProperties},
    {kControlCreation, cmdid::kViewCode},
    {kControlCreation, cmdid::kFirstActiveXControl},
    {kControlCreation, cmdid::kActiveXTextBox},
    {kControlCreation, cmdid::kActiveXCommandButton},
    {kControlCreation, cmdid::kActiveXOptionButton},
    {kControlCreation, cmdid::kActiveXListBox},
    {kControlCreation, cmdid::kActiveXComboBox},
    {kControlCreation, cmdid::kActiveXToggleButton},
    {kControlCreation, cmdid::kActiveXSpinButton},
    {kControlCreation, cmdid::kActiveXScrollBar},
    {kControlCreation, cmdid::kActiveXLabel},
    {kControlCreation, cmdid::kLastActiveXControl},
    {kControlCreation, cmdid::kMoreControls},
    {kControlCreation, cmdid::kControlList},
    {kControlCreation, cmdid::kControlCount},
    {kInsertObject, cmdid::kInsertObject},
    {kControlCreation, cmdid::kFirstFormControl},
    {kControlCreation, cmdid::kFormControl3},
    {kControlCreation, cmdid::kFormControl2},
    {kControlCreation, cmdid::kFormControl4},
    {kControlCreation, cmdid::kFormControl5},
    {kControlCreation, cmdid::kFormControl6},
    {kControlCreation, cmdid::kFormControl7},
    {kControlCreation, cmdid::kFormControl8},
    {kControlCreation, cmdid::kLastFormControl},
    {kControlCreation, cmdid::kFormatControl},
    {kControlCreation, cmdid::kFirstScriptControl},
    {kControlCreation, cmdid::kScriptControl2},
    {kControlCreation, cmdid::kScriptControl3},
    {kControlCreation, cmdid::kScriptControl4},
    {kControlCreation, cmdid::kScriptControl5},
    {kControlCreation, cmdid::kScriptControl6},
    {kControlCreation, cmdid::kScriptControl7},
    {kControlCreation, cmdid::kScriptControl8},
    {kControlCreation, cmdid::kScriptControl9},
    {kControlCreation, cmdid::kLastScriptControl},
};

// A table of its own because its registration depends on the host object: _Dg_RegisterLayoutObject
// leaves it out when the host serves the command.
constexpr Step kLayoutCommand[] = {
    {kShapeSelection, cmdid::kLayoutObject},
};

// The same command id as the first creation step, here bound to the resource library handler. The
// two lists are registered independently, so a dispatcher may be given either one or both.
constexpr Step kResLibCommand[] = {
    {kResourceLib, cmdid::kDynamicShape},
};

// Counts registrations, not steps: the 148 steps above expand through _rows to 222. Adding a step,
// or changing the rows of a handler used here, can move the total. The build then stops until the
// number is updated, which catches a row lost or gained by accident.
static_assert(cmdtable::stepsCount(kCommands, _rows) == 222, "the drawing commands are 222 registrations");
// The 46 creation steps expand to 94 registrations, slightly more than two per step on average. A
// change in a rows table in one of the command headers shows up here too.
static_assert(cmdtable::stepsCount(kCreateHookFilterCommands, _rows) == 94,
              "the creation commands are 94 registrations");
// One step can stand for several registrations: the single layout step gives 2 and the single
// library step gives 3.
static_assert(cmdtable::stepsCount(kLayoutCommand, _rows) == 2 && cmdtable::stepsCount(kResLibCommand, _rows) == 3,
              "the layout and library commands");

// The rows of the steps are worked out at compile time, so that at run time only the handlers
// remain to be fetched. The table must be built from the same step array that is later passed with
// it to _register.
constexpr auto kCommandRows = cmdtable::stepRows(kCommands, _rows);
constexpr auto kCreateHookFilterRows = cmdtable::stepRows(kCreateHookFilterCommands, _rows);
// Has one entry, as does kResLibRows, so the array size does not tell these two apart; see
// _register.
constexpr auto kLayoutRows = cmdtable::stepRows(kLayoutCommand, _rows);
constexpr auto kResLibRows = cmdtable::stepRows(kResLibCommand, _rows);

// N is deduced from both arguments, so steps and rows of different lengths do not compile:
// kCommands with 148 steps cannot be paired with the 46 creation rows. The layout and library
// tables both have length 1, so a mix-up between those two would compile and has to be avoided by
// hand.
template <size_t N>
HRESULT _register(ICommandDispatcher* dispatcher, const Step (&steps)[N], const cmdtable::StepRows<N>& rows) {
    // _handler is passed as a function, not as a ready list of handlers, so each one is looked up
    // when its registration is made.
    return cmdtable::registerSteps(dispatcher, steps, rows, _handler);
}

}  // namespace

// The null test is made by _Dg_InitializeUilGbl before it calls this; a direct caller has to bring
// a valid dispatcher. The result matters to the bring-up: on failure
// _initUilControl_ShapeTreeControl returns before it installs the shape editing handler, the
// format painter, the select tool and the drawing cursors.
extern "C" HRESULT _Dg_RegisterCommands(ICommandDispatcher* dispatcher) { return _register(dispatcher, kCommands, kCommandRows); }

// Registers commands only. The creation filters are pushed by _Dg_RegisterCreateHookFilter, which
// works on the layer control and does not call this function, so a host that wants both makes both
// calls.
extern "C" HRESULT _Dg_RegisterCreateHookFilterCmd(ICommandDispatcher* dispatcher) {
    return _register(dispatcher, kCreateHookFilterCommands, kCreateHookFilterRows);
}

// A host object that serves the layout command itself gets nothing registered.
extern "C" HRESULT _Dg_RegisterLayoutObject(ICommandDispatcher* dispatcher, IZLayoutObject* hostObject) {
    // Both pointers are tested first, since the host object is called on the next line. A null
    // dispatcher is refused even when the host would have served the command itself.
    if (!dispatcher || !hostObject) return status::kInvalidArg;
    // Success is returned here too, so the caller cannot tell from the result whether the command
    // was registered or left to the host.
    if (hostObject->HandlesLayout()) return status::S_OK_;
    return _register(dispatcher, kLayoutCommand, kLayoutRows);
}

// Adds the three library registrations for kDynamicShape. It does not depend on
// _Dg_RegisterCreateHookFilterCmd, which registers another handler for that command. If both are
// called on one dispatcher, the order of the calls decides which registration is made first.
extern "C" HRESULT _Dg_RegisterResLibCommand(ICommandDispatcher* dispatcher) {
    return _register(dispatcher, kResLibCommand, kResLibRows);
}
