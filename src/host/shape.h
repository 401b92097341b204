// The object-model shape, its range and connector format, and the host's
// shape extension that leads from an object-model shape to its drawing shape.
//
// Units: Left, Top, Width, Height and the Increment operations are points
// (layer twips / 20). Rotation is in degrees, clockwise. Tri-states: -1 true,
// 0 false (tri_state.h).
#pragma once
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <QVector>
#include <map>

#include "com.h"
#include "fwd.h"
#include "hit_test.h"
#include "tri_state.h"

namespace drawing { class AbstractShape; }
struct IVuxDrawingShapeList;  // range_queries.h
class QMimeData;
struct VuxRubberStruct;

namespace iids {
constexpr GUID VuxShape = GUID::parse("{000C031C-FFFF-0000-C000-000000000046}");
constexpr GUID VuxShapeRange = GUID::parse("{6396772D-2A4D-4A4D-9272-938BADA31986}");
constexpr GUID VuxConnectorFormat = GUID::parse("{0F6CF531-FE38-4A80-9DFD-B1D4CC5F2EB0}");
constexpr GUID IVuxShapeEx = GUID::parse("{65E6B21B-D3FB-4423-AE05-29EFEBB9527C}");
// The drawing-object interface: behind it lies the shape's drawing::AbstractShape.
constexpr GUID IVuxDrawingObject = GUID::parse("{73A363FB-84D7-48B7-B41B-7CC68B164BF8}");
constexpr GUID IVuxShapeRangeEx = GUID::parse("{CAFD066B-B256-40ED-8F6A-833E057C46E2}");
// Offered by a shape that decides where it may be moved.
constexpr GUID IVuxPlacementCheck = GUID::parse("{36009F80-EB76-4CED-A296-81145C17948C}");
constexpr GUID VuxPictureFormat = GUID::parse("{000C031A-FFFF-0000-C000-000000000046}");
constexpr GUID IVuxCoreRange = GUID::parse("{B0D7E1A4-5C36-4F19-8E2B-7A94C0D3F615}");
// The path editing of a freeform's node collection.
constexpr GUID IVuxPathEditing = GUID::parse("{8A4C2E17-6B3D-4F90-A5E2-1C7D9B3F6E48}");
constexpr GUID VuxPictureFormatEx = GUID::parse("{8A41C3D2-6F0B-4E95-A7D8-2C5B19E4F036}");
}  // namespace iids

namespace oldapi {

struct VuxShapeRange;
struct VuxConnectorFormat;
struct VuxPictureFormat;
struct VuxFillFormat;  // fill_format.h
struct VuxDiagram;       // diagram.h
struct _VuxDiagramNode;  // diagram.h
struct VuxLineFormat;    // line_format.h
struct VuxShadowFormat;  // effect_formats.h

// Object-model shape types (get_Type).
namespace shapetype {
constexpr int32_t kAutoShape = 1;
constexpr int32_t kCallout = 2;
constexpr int32_t kChart = 3;
constexpr int32_t kFreeform = 5;
constexpr int32_t kGroup = 6;
constexpr int32_t kEmbeddedOle = 7;
constexpr int32_t kLine = 9;
constexpr int32_t kOleControl = 12;
constexpr int32_t kPicture = 13;
constexpr int32_t kTextBox = 17;
constexpr int32_t kCanvas = 20;
}  // namespace shapetype

struct VuxShape : IUnknown {
    // Unique in the document and stable across undo.
    virtual HRESULT get_ID(int32_t& id) = 0;
    virtual HRESULT get_Name(QString& name) = 0;
    // Renames the shape; name is a system string (bstr.h) the caller keeps.
    virtual HRESULT put_Name(const char16_t* name) {
        (void)name;
        return status::kNotImpl;
    }
    virtual HRESULT get_Type(int32_t& type) = 0;           // oldapi::shapetype
    virtual HRESULT get_AutoShapeType(int32_t& type) = 0;  // the host's geometry number
    virtual HRESULT get_Left(float& v) = 0;
    virtual HRESULT get_Top(float& v) = 0;
    virtual HRESULT get_Width(float& v) = 0;
    virtual HRESULT get_Height(float& v) = 0;
    virtual HRESULT put_Left(float v) = 0;
    virtual HRESULT put_Top(float v) = 0;
    virtual HRESULT put_Width(float v) = 0;
    virtual HRESULT put_Height(float v) = 0;
    virtual HRESULT IncrementLeft(float dx) = 0;
    virtual HRESULT IncrementTop(float dy) = 0;
    virtual HRESULT get_Rotation(float& deg) = 0;
    virtual HRESULT put_Rotation(float deg) = 0;
    virtual HRESULT IncrementRotation(float deg) = 0;
    virtual HRESULT get_HorizontalFlip(VuxTriState& v) = 0;
    virtual HRESULT get_VerticalFlip(VuxTriState& v) = 0;
    virtual HRESULT get_Visible(VuxTriState& v) = 0;
    virtual HRESULT get_Connector(VuxTriState& v) = 0;
    // Fails with 0x80004005 for a shape that is not a connector.
    virtual HRESULT get_ConnectorFormat(VuxConnectorFormat** out) = 0;
    virtual HRESULT get_HasDiagramNode(VuxTriState& v) = 0;
    // True for a shape inside a group.
    virtual HRESULT get_Child(VuxTriState& v) = 0;
    // The group holding the shape; null with status 1 at top level.
    virtual HRESULT get_ParentGroup(VuxShape** out) = 0;
    // The shapes of a group; 0x80004005 for a shape that is not a group.
    virtual HRESULT get_GroupItems(VuxShapeRange** out) = 0;
    // 1-based position in the z-order of the shape's level (1 = bottom).
    virtual HRESULT get_ZOrderPosition(int32_t& pos) = 0;
    // replace true: the shape becomes the selection; false: it is added to it.
    virtual HRESULT Select(VuxTriState replace) = 0;
    virtual HRESULT Delete() = 0;
    // Mirrors the shape: command 0 horizontally, 1 vertically.
    virtual HRESULT Flip(int32_t command) {
        (void)command;
        return status::kNotImpl;
    }
    // The shape's line format, with a reference.
    virtual HRESULT get_Line(VuxLineFormat** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The callout object of a callout (QueryInterface gives its callout
    // format, callout.h), with a reference; 0x80004005 for other shapes.
    virtual HRESULT get_Callout(IUnknown** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Writes the shape's state for the incremental backup (inc_backup.h);
    // out and flag are the host's.
    virtual HRESULT Serialize(binary_rw::IBinWriter* writer, int32_t* out, int32_t flag) {
        (void)writer, (void)out, (void)flag;
        return status::kNotImpl;
    }
    // The shape keeps its proportions when resized (-1 true).
    virtual HRESULT get_LockAspectRatio(VuxTriState& v) {
        v = kVuxFalse;
        return status::kNotImpl;
    }
    // The shape's fill (fill_format.h), with a reference.
    virtual HRESULT get_Fill(VuxFillFormat** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Gives the shape the format a range's PickUp took last.
    virtual HRESULT Apply() { return status::kNotImpl; }
    // Classic diagrams (diagram.h): whether the shape holds a diagram, that
    // diagram, and the node of a shape inside one; each with a reference.
    virtual HRESULT get_HasDiagram(VuxTriState& v) {
        v = kVuxFalse;
        return status::kNotImpl;
    }
    virtual HRESULT get_Diagram(VuxDiagram** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT get_DiagramNode(_VuxDiagramNode** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Connectors: how many connection sites the shape has (0 for none).
    virtual HRESULT get_ConnectionSiteCount(int32_t& count) {
        count = 0;
        return status::kNotImpl;
    }
    // Point editing: a freeform's vertex-data object (freeform.h), with a reference.
    virtual HRESULT get_VertexData(IUnknown** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Arranging and editing: the proportion lock's setter; a freeform's node
    // collection (QueryInterface gives its IVuxPathEditing) and the shape's
    // picture format (VuxPictureFormat), each with a reference.
    virtual HRESULT put_LockAspectRatio(VuxTriState v) {
        (void)v;
        return status::kNotImpl;
    }
    virtual HRESULT get_Nodes(IUnknown** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT get_PictureFormat(IUnknown** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The shape's shadow (effect_formats.h), with a reference.
    virtual HRESULT get_Shadow(VuxShadowFormat** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // A WordArt's text effect (answering iids::TextEffect, word_art.h), with a reference.
    virtual HRESULT get_TextEffect(IUnknown** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The two values the host asks back with the next media insertion.
    virtual HRESULT get_PlacementFirst(float& v) {
        v = -1.0f;
        return status::kNotImpl;
    }
    virtual HRESULT get_PlacementSecond(float& v) {
        v = -1.0f;
        return status::kNotImpl;
    }
};

// Shapes in a fixed order; Item is 1-based.
struct VuxShapeRange : IUnknown {
    virtual HRESULT get_Count(int32_t& count) = 0;
    // 0x80070057 for an index outside 1..count.
    virtual HRESULT Item(int32_t index, VuxShape** out) = 0;
    virtual HRESULT Select(VuxTriState replace) = 0;
    // The format objects of the range, each with a reference: its fill
    // (fill_format.h), its line object and its picture object.
    virtual HRESULT get_Fill(VuxFillFormat** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT get_Line(IUnknown** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT get_PictureFormat(IUnknown** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The fill type the range's shapes share (-2 when they differ).
    virtual HRESULT get_FillType(int32_t& type) {
        type = 0;
        return status::kNotImpl;
    }
    // Picks up the format of the range's first shape for a later Apply;
    // Apply gives the picked-up format to every shape of the range.
    virtual HRESULT PickUp() { return status::kNotImpl; }
    virtual HRESULT Apply() { return status::kNotImpl; }
    // Turns every shape of the range by deg degrees, clockwise.
    virtual HRESULT IncrementRotation(float deg) {
        (void)deg;
        return status::kNotImpl;
    }
    // The range's object-model type (shapetype); the caller's value stays when the host leaves it unset.
    virtual HRESULT get_Type(int32_t& type) {
        (void)type;
        return status::kNotImpl;
    }
    // The text effect of a WordArt range (answering iids::TextEffect), with a reference.
    virtual HRESULT get_TextEffect(IUnknown** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The range holds shapes of the older vector format.
    virtual bool IsVmlShapes() { return false; }
    // The range holds the document's barcode.
    virtual bool HasDocumentBarcode() { return false; }
    // Arranging the range's shapes: z-order among their siblings (0 to the
    // front, 1 to the back, 2 one forward, 3 one backward); a mirror (0
    // horizontally, 1 vertically); a new group of them, or the shapes of its
    // groups set free (each result with a reference); one shape made of them
    // all (kind 0 union, 1 intersect, 2 subtract, 3 fragment, 4 combine).
    virtual HRESULT ZOrder(int32_t cmd) {
        (void)cmd;
        return status::kNotImpl;
    }
    virtual HRESULT Flip(int32_t cmd) {
        (void)cmd;
        return status::kNotImpl;
    }
    virtual HRESULT Group(VuxShape** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT Ungroup(VuxShapeRange** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT MergeShapes(int32_t kind, int32_t reserved) {
        (void)kind, (void)reserved;
        return status::kNotImpl;
    }
    // Lining the shapes up: align kind 0 left, 1 centre, 2 right, 3 top, 4
    // middle, 5 bottom; distribute 0 horizontally, 1 vertically; relativeTo 0
    // the range's own bounds, -1 the page. The range's format made the
    // default of new shapes; the connector format of its connectors and its
    // shapes' geometry (auto-shape type) set at once; the range written for
    // the incremental backup (out and flag are the host's).
    virtual HRESULT Align(int32_t kind, int32_t relativeTo) {
        (void)kind, (void)relativeTo;
        return status::kNotImpl;
    }
    virtual HRESULT Distribute(int32_t kind, int32_t relativeTo) {
        (void)kind, (void)relativeTo;
        return status::kNotImpl;
    }
    virtual HRESULT SetShapesDefaultProperties() { return status::kNotImpl; }
    virtual HRESULT get_ConnectorFormat(VuxConnectorFormat** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual HRESULT put_AutoShapeType(int32_t type) {
        (void)type;
        return status::kNotImpl;
    }
    virtual HRESULT Serialize(binary_rw::IBinWriter* writer, int32_t* out, int32_t flag) {
        (void)writer, (void)out, (void)flag;
        return status::kNotImpl;
    }
    // The range's 3-D format object (answering iids::VuxThreeDFormat, range_queries.h), with a reference.
    virtual HRESULT get_ThreeD(IUnknown** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The range's shadow (effect_formats.h), with a reference.
    virtual HRESULT get_Shadow(VuxShadowFormat** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Command state: the shapes may be merged into one (MergeShapes).
    virtual bool canMergeShapes() { return false; }
};

// The z-order steps of VuxShapeRange::ZOrder.
enum VuxZOrderCmd : int32_t { kVuxBringToFront = 0, kVuxSendToBack = 1, kVuxBringForward = 2, kVuxSendBackward = 3 };

// The picture format of a range (QueryInterface of get_PictureFormat's
// object): brightness and contrast in 0..1, -2 when the pictures differ.
struct VuxPictureFormat : IUnknown {
    virtual HRESULT get_Brightness(float& v) = 0;
    virtual HRESULT get_Contrast(float& v) = 0;
    virtual HRESULT IncrementBrightness(float d) = 0;
    virtual HRESULT IncrementContrast(float d) = 0;
    // The crop of each side, points.
    virtual HRESULT put_CropLeft(float v) {
        (void)v;
        return status::kNotImpl;
    }
    virtual HRESULT put_CropTop(float v) {
        (void)v;
        return status::kNotImpl;
    }
    virtual HRESULT put_CropRight(float v) {
        (void)v;
        return status::kNotImpl;
    }
    virtual HRESULT put_CropBottom(float v) {
        (void)v;
        return status::kNotImpl;
    }
    // Setting the pictures' levels; the colour type (1 automatic, 2 grey,
    // 3 black and white, 4 washed out; -2 mixed when read); the transparent
    // background (tri-state) and transparent colour (RGB). QueryInterface
    // gives the picture extension (iids::VuxPictureFormatEx).
    virtual HRESULT put_Brightness(float v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_Contrast(float v) { return (void)v, status::kNotImpl; }
    virtual HRESULT get_ColorType(int32_t& v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_ColorType(int32_t v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_TransparentBackground(VuxTriState v) { return (void)v, status::kNotImpl; }
    virtual HRESULT put_TransparencyColor(int32_t rgb) { return (void)rgb, status::kNotImpl; }
};

// The picture format's extension: its reset returns the pictures to their
// images as inserted.
struct VuxPictureFormatEx : IUnknown {
    virtual HRESULT Reset() = 0;
};

// The path editing of a freeform's node collection: the path opened at a
// point of the host's meaning (with an option), or closed.
struct IVuxPathEditing : IUnknown {
    virtual HRESULT OpenPath(const QPointF& at, int32_t option) = 0;
    virtual HRESULT ClosePath() = 0;
};

// The range's core range (QueryInterface of the range).
struct IVuxCoreRange : IUnknown {
    // Non-zero when the shapes are of the older drawing model, 0 for DrawingML.
    virtual int32_t legacyDrawing() = 0;
    // The range's drawing shapes (range_queries.h), with a reference.
    virtual HRESULT getDrawingShapeList(IVuxDrawingShapeList** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Command state: the shapes may be grouped, ungrouped, changed to another
    // shape; flag F (the format painter's); non-zero for yes.
    virtual int32_t canGroup() { return 0; }
    virtual int32_t canUngroup() { return 0; }
    virtual int32_t canChangeShape() { return 0; }
    virtual int32_t flagF() { return 0; }
};

// The range's extended interface: its items as drawing shapes (0-based) and
// the host's keyboard nudge.
struct IVuxShapeRangeEx : IUnknown {
    virtual int32_t itemCount() = 0;
    // Not referenced; lives as long as the shape. Null outside 0..itemCount-1.
    virtual drawing::AbstractShape* itemAt(int32_t index) = 0;
    // Moves every shape by (dx, dy) nudge steps of the host's normal or fine size.
    virtual HRESULT Nudge(int32_t dx, int32_t dy, bool fine) = 0;
    // The kind of the range (4: an ordinary selection of shapes) and its
    // properties by number (9: the shapes may be copied by a drag with Ctrl).
    virtual int32_t rangeKind() { return 0; }
    virtual HRESULT getProperty(int32_t id, int32_t& value) {
        (void)id;
        value = 0;
        return status::kNotImpl;
    }
    // The shapes as transfer data, as a copy or a drag-out carries them; the
    // caller owns the data.
    virtual HRESULT getTransferData(IZSelection* selection, QMimeData** out) {
        (void)selection;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Whether the host handles the format dialog of the range itself: 1 the
    // range has no format dialog, 0 (or another non-negative answer) the host
    // has dealt with it, negative the library opens the dialog.
    virtual HRESULT queryDialogState() { return status::kNotImpl; }
    // Whether the format dialog of the range is the classic one (answer
    // non-zero) rather than the format task pane.
    virtual HRESULT useClassicDialog(int32_t& answer) {
        answer = 0;
        return status::kNotImpl;
    }
    // Deletes every shape of the range.
    virtual HRESULT Delete() { return status::kNotImpl; }
    // Connectors: the id of the topmost leaf shape of the range under a layer
    // point; a failure when there is none.
    virtual HRESULT findShapeAt(const QPoint& pt, int32_t& id) {
        (void)pt;
        id = 0;
        return status::kNotImpl;
    }
};

// Sites are the host's connection-site numbers of the connected shape,
// counted from 1 to its site count.
struct VuxConnectorFormat : IUnknown {
    virtual HRESULT get_BeginConnected(VuxTriState& v) = 0;
    virtual HRESULT get_EndConnected(VuxTriState& v) = 0;
    // Null with status 1 when that end is not connected.
    virtual HRESULT get_BeginConnectedShape(VuxShape** out) = 0;
    virtual HRESULT get_EndConnectedShape(VuxShape** out) = 0;
    virtual HRESULT get_BeginConnectionSite(int32_t& site) = 0;
    virtual HRESULT get_EndConnectionSite(int32_t& site) = 0;
    virtual HRESULT BeginConnect(VuxShape* shape, int32_t site) = 0;
    virtual HRESULT EndConnect(VuxShape* shape, int32_t site) = 0;
    virtual HRESULT BeginDisconnect() = 0;
    virtual HRESULT EndDisconnect() = 0;
    // The connector's kind: 1 straight, 2 elbow, 3 curved.
    virtual HRESULT get_Type(int32_t& type) {
        type = 1;
        return status::kNotImpl;
    }
    virtual HRESULT put_Type(int32_t type) {
        (void)type;
        return status::kNotImpl;
    }
};

}  // namespace oldapi

// The host's shape extension, reached by QueryInterface from a shape or a hit
// object. QueryInterface(iids::IVuxDrawingObject) gives IVuxDrawingObject.
struct IVuxShapeEx : IUnknown {
    // The area the shape's handles cover at a view scale (zoom / 100), layer units.
    virtual HRESULT GetHandleRect(double scale, QRect& out) = 0;
    // 0 when the shape is not displayed.
    virtual int32_t IsDisplayed() = 0;
    // Maps the shape's own box (0, 0, width, height) into layer units.
    virtual HRESULT GetTransform(QTransform& out) = 0;
    virtual int32_t GetKind() = 0;
    // 0 when the shape refuses free rotation.
    virtual int32_t CanFreeRotate() = 0;
    // The shape's own hit test at a layer point: 0 with out.object set on a hit,
    // 0x80004005 with family 0 otherwise.
    virtual HRESULT HitTest(const QPointF& pt, VuxHitTest& out) = 0;
    virtual bool IsInk() = 0;
    // The axis-aligned bounds of the rotated shape, layer units.
    virtual HRESULT GetBoundingRect(QRectF& out) = 0;
    // An OLE object's default verb; 0x80004005 for a shape that is no OLE object.
    virtual HRESULT GetDefaultVerb(int32_t& verb) {
        (void)verb;
        return status::kNotImpl;
    }
    // Runs a verb of the OLE object: the server's status (0x80040154 when it is not registered).
    virtual HRESULT DoVerb(int32_t verb) {
        (void)verb;
        return status::kNotImpl;
    }
    virtual HRESULT Delete() = 0;
    // A diagram node shape's own action (its node's action flag tells when it is offered).
    virtual HRESULT RunAction() { return status::kNotImpl; }
    // The shape's bounds at a view scale (zoom / 100), layer units.
    virtual HRESULT GetBoundsAtScale(double scale, QRect& out) {
        (void)scale;
        out = QRect();
        return status::kNotImpl;
    }
    // The shape is an OLE object (embedded or linked).
    virtual bool IsOleObject() { return false; }
    // A shape a creation tool has just made: the check fails while the host
    // still has to prepare the shape for use (PrepareInsert); FollowUpInsert
    // ends a creation made with the left button.
    virtual HRESULT CheckInsert() { return status::kNotImpl; }
    virtual HRESULT PrepareInsert() { return status::kNotImpl; }
    virtual HRESULT FollowUpInsert() { return status::kNotImpl; }
    // A callout a creation tool has made becomes the active shape (on 1,
    // option 0). Its dummy draws itself on a painter at a rubber record's
    // geometry: drawn again, the band it drew there is gone.
    virtual HRESULT Activate(int32_t on, int32_t option) {
        (void)on, (void)option;
        return status::kNotImpl;
    }
    virtual HRESULT DrawDummyRubber(zpt::PainterExt* painter, const VuxRubberStruct& rubber) {
        (void)painter, (void)rubber;
        return status::kNotImpl;
    }
    // Sets the shape's unrotated frame, layer units; mode 7 keeps what the
    // frame change would otherwise adjust (a callout's points).
    virtual HRESULT SetRect(const QRect& rect, int32_t mode) {
        (void)rect, (void)mode;
        return status::kNotImpl;
    }
    // Resizing: the shape's rotation, degrees; adjustment values as a rubber
    // record's adjustment block holds them (count int32 values); an ink
    // shape's traces mirrored; the new frame (layer units) handed to the
    // incremental backup; the change done (what, flags).
    virtual HRESULT SetRotation(float deg) {
        (void)deg;
        return status::kNotImpl;
    }
    virtual HRESULT SetAdjustValues(const int32_t* values, int32_t count) {
        (void)values, (void)count;
        return status::kNotImpl;
    }
    virtual HRESULT flipTraceVec(bool horizontal, bool vertical) {
        (void)horizontal, (void)vertical;
        return status::kNotImpl;
    }
    virtual HRESULT NoteBackupFrame(const QRect& frame) {
        (void)frame;
        return status::kNotImpl;
    }
    virtual HRESULT UpdateShape(int32_t what, int32_t flags) {
        (void)what, (void)flags;
        return status::kNotImpl;
    }
    // A tool's change of the shape is complete: the shape brings up to date
    // what depends on it (after UpdateShape).
    virtual HRESULT CompleteChange() { return status::kNotImpl; }
    // Moving: 0 for a shape that is moved only with the group holding it;
    // hides the selection shown inside the shape; hands an embedded or control
    // object's site the record of its shape's rubber.
    virtual int32_t IsStandalone() { return 1; }
    virtual HRESULT HideInnerSelection() { return status::kNotImpl; }
    // True for a shape that may not be dragged out of its view.
    virtual bool RefusesDragOut() { return false; }
    virtual HRESULT UpdateObjectSite(const VuxRubberStruct& rubber) {
        (void)rubber;
        return status::kNotImpl;
    }
    // The shape's fill, with a reference: that of the shape the extension belongs to.
    virtual HRESULT getFill(oldapi::VuxFillFormat** out) {
        if (!out) return status::kPointer;
        *out = nullptr;
        void* shape = nullptr;
        if (FAILED(QueryInterface(iids::VuxShape, &shape)) || !shape) return status::kNoInterface;
        auto* s = static_cast<oldapi::VuxShape*>(shape);
        const HRESULT hr = s->get_Fill(out);
        s->Release();
        return hr;
    }
    // Puts the shape into text editing, the caret at the layer point when one
    // is given; ch, when not 0, is the first character typed.
    virtual HRESULT EnterTextEdit(const QPoint* pt, uint32_t ch) {
        (void)pt, (void)ch;
        return status::kNotImpl;
    }
    // Non-zero while the shape's text is edited.
    virtual int32_t isTextEditing() { return 0; }
    // The shape has been turned by a rotation of its range: it updates what depends on its angle.
    virtual HRESULT AfterRotation() { return status::kNotImpl; }
    // Touch taps: whether the shape holds text; its text frame's state,
    // editable: a tap on it starts editing as a double click does.
    virtual bool HasText() { return false; }
    virtual HRESULT GetTextFrameState(bool& editable) {
        editable = false;
        return status::kNotImpl;
    }
    // A diagram node's outline drawn at a move record's geometry.
    virtual HRESULT DrawNodeRubber(zpt::PainterExt* painter, const VuxRubberStruct& rubber) {
        (void)painter, (void)rubber;
        return status::kNotImpl;
    }
    // Rotating: the shape's own handles, for a selection of one shape (single)
    // or the last of several.
    virtual HRESULT DrawHandles(zpt::PainterExt* painter, bool single, bool last) {
        (void)painter, (void)single, (void)last;
        return status::kNotImpl;
    }
    // Connectors: the shape's own rectangle (its unrotated frame), and its
    // connection sites in its own coordinates (those GetTransform maps) with
    // the direction each leaves in, whole degrees (0 along +x, 90 along +y).
    virtual HRESULT GetShapeRect(QRect& out) {
        out = QRect();
        return status::kNotImpl;
    }
    virtual HRESULT GetConnectionSites(QVector<QPointF>& points) {
        points.clear();
        return status::kNotImpl;
    }
    virtual HRESULT GetConnectionSiteAngles(QVector<int32_t>& angles) {
        angles.clear();
        return status::kNotImpl;
    }
    // Pictures: the picture format's crop query (can non-zero: the picture
    // may be cropped) and the recolour capability (1: a colour may be made
    // transparent).
    virtual HRESULT GetPictureCrop(int32_t& can) {
        can = 0;
        return status::kNotImpl;
    }
    virtual int32_t CanRecolor() { return 0; }
    // The connectors glued to the shape follow it anew; a capability of the
    // shape by the host's number (0: it has none).
    virtual HRESULT UpdateConnections() { return status::kNotImpl; }
    virtual int32_t GetCapability(int32_t which) {
        (void)which;
        return 0;
    }
    // Text entry as Add Text starts it (mode, option); the size the shape has
    // of itself (a picture's image), points.
    virtual HRESULT StartTextEntry(int32_t mode, int32_t option) {
        (void)mode, (void)option;
        return status::kNotImpl;
    }
    virtual HRESULT GetNativeSize(float& width, float& height) {
        width = height = 0;
        return status::kNotImpl;
    }
    // The host's line kind of the shape (-1 when it has none to tell).
    virtual HRESULT GetLineKind(int32_t& kind) {
        kind = -1;
        return status::kNotImpl;
    }
    // Shadow groups: the shape is a form control; a group's member shapes
    // (with a reference; 0x80004005 for a shape that is no group).
    virtual bool IsFormControl() { return false; }
    virtual HRESULT GetGroupMembers(oldapi::VuxShapeRange** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Command state: the text-edit flags (the item shown, the item enabled)
    // and whether Add Text applies (HasText tells whether text is present).
    virtual bool TextEditVisible() { return false; }
    virtual bool TextEditEnabled() { return false; }
    virtual bool CanAddText() { return false; }
    // Changing pictures: whether the picture may be changed; its change to a
    // file (the host frames the new image; a file it cannot read fails); the
    // picture's crop state (0: not cropping).
    virtual bool CanChangePicture() { return false; }
    virtual HRESULT ChangePicture(const char16_t* file) {
        (void)file;
        return status::kNotImpl;
    }
    virtual HRESULT GetCropState(int32_t& state) {
        state = 0;
        return status::kNotImpl;
    }
};

struct IVuxDrawingObject : IUnknown {
    // Not referenced; lives as long as the shape object.
    virtual drawing::AbstractShape* getAbstractShape() = 0;
};

// The drawing shape behind a shape or hit object (through IVuxShapeEx and the
// drawing-object interface); null when it has none.
drawing::AbstractShape* getCoreShape(IUnknown* shape);

// Decides whether a shape may be moved to a rectangle (layer units); 0 refuses.
struct IVuxPlacementCheck : IUnknown {
    virtual int32_t CheckPlacement(const QRect& rect) = 0;
};

// The range's shapes by their index in the drawing's z-order, bottom first;
// childShapes: the range holds shapes chosen inside a group. Not referenced:
// they live as long as the range.
HRESULT SortShapeByIdex(oldapi::VuxShapeRange* range, std::map<int32_t, oldapi::VuxShape*>& out, bool childShapes);

// A shape type of a gallery item (an older drawing record's, less 0x1000, or
// a DrawingML preset's) as the object model's auto-shape type; out keeps its
// value when the host has no answer.
void OplConvertToVuxShapeType(int32_t type, int32_t& out);
void DmlConvertToVuxShapeType(int32_t type, int32_t& out);

// Form controls: the kind a shape is, and the format-control dialog of a
// range of them.
namespace iids {
constexpr GUID IVuxFormControl = GUID::parse("{29591801-7EFC-47C9-9212-E472F9A5DA3A}");
constexpr GUID IVuxFormControlRange = GUID::parse("{6F92F6A1-7CC4-4F5B-B46E-52019CE6B03C}");
}  // namespace iids

// Offered by a shape: its form-control kind, -1 for a shape that is no form control.
struct IVuxFormControl : IUnknown {
    virtual int32_t FormControlKind() = 0;
};

// Offered by a range: opens the format-control dialog on its shapes.
struct IVuxFormControlRange : IUnknown {
    virtual HRESULT FormatControl() = 0;
};
