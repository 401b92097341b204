// The drawing model behind the object-model shapes: drawing shapes, groups,
// their visuals in a view context, and the host's geometry free functions.
#pragma once
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QVector>

#include "com.h"
#include "fwd.h"
#include "picture.h"

// Keeps a SmartArt node's text and the graphic's data point together across
// one undo step: the first call before the step's transaction starts, the
// second before it commits.
struct IZDataSync : IUnknown {
    virtual HRESULT syncBeforeStartTrans() = 0;
    virtual HRESULT syncBeforeCommitTrans() = 0;
};
struct IZShape;  // range_queries.h

// Shapes collected into a range of their own.
struct IVuxShapeList : IUnknown {
    virtual HRESULT Clear() = 0;
    virtual HRESULT Add(oldapi::VuxShape* shape) = 0;
    // The shapes added, in order, with a reference.
    virtual HRESULT GetRange(oldapi::VuxShapeRange** out) = 0;
};

namespace drawing {

class AbstractTextframeVisual;
class Geometry2D;
class GroupShape;
class ShapeVisual;
class TextFrame;
class WordArtControl;  // word_art.h
namespace ink { class Ink; }

// Transform kinds of ShapeVisual::transform.
namespace transformkind {
constexpr unsigned kToLayer = 7;  // the visual's own coordinates to layer units
constexpr unsigned kToDevice = 8; // the visual's own coordinates to device pixels
}

// State bits of AbstractShape::queryState.
namespace shapestate {
constexpr uint32_t kFormatTarget = 0x1;  // the shape takes a copied format
constexpr uint32_t kProtected = 0x2;     // the shape's content is protected from editing
}  // namespace shapestate

// A connector glued to a shape: the shapes at its two ends and their sites.
struct ConnectionEntry {
    int32_t firstShape = 0;
    int32_t secondShape = 0;
    int32_t reserved = 0;
    int32_t firstSite = -1;
    int32_t secondSite = -1;
};

// Lock bits of AbstractShape::locks.
namespace shapelock {
constexpr uint32_t kMove = 0x10;
constexpr uint32_t kResize = 0x20;
}

class AbstractShape {
public:
    virtual ~AbstractShape() = default;
    // The object-model shape's ID.
    virtual int32_t id() const = 0;
    // The host's geometry number.
    virtual int32_t shapeType() const = 0;
    // The group holding the shape; null at top level.
    virtual AbstractShape* parent() const = 0;
    // This shape as a group; null when it is not one.
    virtual GroupShape* toGroupShape() = 0;
    // The shape's visual in a view context; lives as long as the shape.
    virtual ShapeVisual* getVisual(AbstractContext* ctx) = 0;
    virtual int32_t getShapeKind() const = 0;
    virtual bool queryState(uint32_t state) const = 0;
    virtual bool hasChart() const = 0;
    virtual bool isChartShape() const = 0;
    virtual bool hasSmartArt() const = 0;
    // The graphic a shape that hasSmartArt carries; null for any other.
    virtual smartart::SmartArt* getSmartArt() { return nullptr; }
    virtual bool IsCommentShape() const = 0;
    virtual bool isDiagramElement() const = 0;
    virtual bool hasLockedCanvas() const = 0;
    virtual bool isWebExtHostShape() const = 0;
    // Security-marked.
    virtual bool isXQFlagShape() const = 0;
    virtual bool isLocked() const = 0;
    virtual uint32_t locks() const = 0;  // shapelock bits
    // Whether the lock bits count for the shape.
    virtual bool locksApply() const { return true; }
    virtual bool isConnector() const = 0;
    virtual bool hasStartConnection() const = 0;
    virtual bool hasEndConnection() const = 0;
    // The data sync of the shape's SmartArt child text frame; null when none.
    virtual IZDataSync* getSmartArtChildTxFrameDataSync() = 0;
    // Succeeds when the shape carries an application extension: the
    // application's shape-event handlers then see its events first.
    virtual HRESULT queryExtension() const { return status::kNoInterface; }
    // True for a shape that the connector previews of a drag leave out.
    virtual bool skipConnectorPreview() const { return false; }
    // Shapes that connector ends never attach to, by the host's two rules.
    virtual bool refusesConnectorEnds() const { return false; }
    virtual bool isConnectorExcluded() const { return false; }
    // Resizing (resize.h): whether the shape holds a table; whether it may be
    // mirrored (charts, tables and some host objects may not); the host's
    // callout test; for a SmartArt graphic, whether its part allows a resize.
    virtual bool hasTable() const { return false; }
    virtual bool canMirror() const { return true; }
    virtual bool isCallout() const { return false; }
    virtual bool isSmartArtPartResizable() const { return true; }
    // The shape's resize hook, with a reference; null when it has none.
    virtual HRESULT getResizeHook(IZShapeResizeHook** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    virtual void setFlipH(bool on) { (void)on; }
    virtual void setFlipV(bool on) { (void)on; }
    // The kind of host object the shape sits in (2: a text flow) and its
    // direction flag; a text flow fixes the shape's width or height.
    virtual int32_t hostObjectKind() const { return 0; }
    virtual bool hostObjectDirection() const { return false; }
    // A connector's geometry before it is routed anew: its path reset, its
    // extents and offset removed.
    virtual void resetPath() {}
    virtual void removeExtents() {}
    // Equal spacing: the shape is one of a row whose gaps are being dragged.
    virtual void setEquidistantMoving(bool on) { (void)on; }
    virtual void removeOffset() {}
    // Moving: the group that holds the shape (the layer's root group for a
    // shape at top level), null when the host cannot say; whether the shape
    // tells a right press from a left one when it is pressed (otherwise both
    // select as a left press does).
    virtual GroupShape* GetShapeContainer() const { return nullptr; }
    virtual bool hasOwnRightPress() const { return false; }
    // Text (text_frame.h): whether the shape's geometry can take text; its
    // text frame, null when it has none (not referenced, lives as long as the shape).
    virtual bool canHoldText() const { return false; }
    virtual TextFrame* getTextFrame() { return nullptr; }
    // Gives the shape an empty text frame (drawing::canAddText says when it may).
    virtual HRESULT addTextFrame() { return status::kNotImpl; }
    // Double click: the shape holds an old-style diagram element; the shape's
    // OLE object may not be activated.
    virtual bool hasDgmElement() const { return false; }
    virtual bool blocksActivation() const { return false; }
    // The shape's OLE-control object (ole_control.h), with a reference; none
    // (status 0x80004002) for a shape that holds no control.
    virtual HRESULT getOleControl(IUnknown** out) {
        if (out) *out = nullptr;
        return status::kNoInterface;
    }
    // A newer-model WordArt's own control object (word_art.h), not
    // referenced; null for other shapes.
    virtual WordArtControl* getWordArtControl() { return nullptr; }
    // Whether the user may rotate the shape.
    virtual bool canRotate() const { return true; }
    // Pictures (picture.h): the host's picture query; its two special-object
    // queries (1 and 2); the picture fill, null for a shape without one; the
    // two-dimensional geometry's preset type (-1 without geometry data) and
    // its change; a change notification to the shape.
    virtual bool isPicture() const { return false; }
    virtual bool isSpecialObject(int32_t query) const {
        (void)query;
        return false;
    }
    virtual Fill* mutablePicture() { return nullptr; }
    virtual int32_t geometryType() const { return -1; }
    virtual HRESULT setGeometryType(int32_t type) {
        (void)type;
        return status::kNotImpl;
    }
    virtual void notifyChange(uint32_t code, int64_t arg) { (void)code, (void)arg; }
    // Point editing: the shape's auto-vertex flag; its geometry (null without vertex data).
    virtual bool isAutoVertex() const { return false; }
    virtual Geometry2D* geometry2D() { return nullptr; }
    // The connections glued to the shape, read and written by index; -1: no list.
    virtual int32_t connectionCount() const { return -1; }
    virtual HRESULT getConnection(int32_t index, ConnectionEntry& out) const {
        (void)index, (void)out;
        return status::kNotImpl;
    }
    virtual HRESULT setConnection(int32_t index, const ConnectionEntry& entry) {
        (void)index, (void)entry;
        return status::kNotImpl;
    }
    // Picture reset and the command-state questions: ink, SVG content, the
    // host's custom-geometry test, test P and the child-shape test; removal
    // of the fill, outline, effects, 3-D shape and 3-D scene; the shape's
    // object-model face (range_queries.h), with a reference.
    virtual bool isInk() const { return false; }
    // An ink shape's place and size in EMU, and its ink (ink.h).
    virtual HRESULT setPositionEmu(double x, double y) { return (void)x, (void)y, status::kNotImpl; }
    virtual HRESULT setSizeEmu(double width, double height) { return (void)width, (void)height, status::kNotImpl; }
    virtual HRESULT setInk(const ink::Ink& ink) { return (void)ink, status::kNotImpl; }
    virtual bool hasSvg() const { return false; }
    virtual bool isCustomGeometry() const { return false; }
    virtual bool testP() const { return true; }
    virtual bool childShapeTest() const { return false; }
    // The host's shape tests U and V (3-D on and off leaves such shapes out).
    virtual bool testU() const { return false; }
    virtual bool testV() const { return false; }
    // The host's shape tests Q, R and S (free rotation, shape defaults, sizing).
    virtual bool testQ() const { return false; }
    virtual bool testR() const { return false; }
    virtual bool testS() const { return false; }
    virtual HRESULT removeFill() { return status::kNotImpl; }
    // The shape's alternative-text description.
    virtual HRESULT setDescription(const QString& text) {
        (void)text;
        return status::kNotImpl;
    }
    virtual HRESULT removeOutline() { return status::kNotImpl; }
    virtual HRESULT removeEffects() { return status::kNotImpl; }
    virtual HRESULT removeShape3D() { return status::kNotImpl; }
    virtual HRESULT removeScene3D() { return status::kNotImpl; }
    virtual HRESULT getZShape(IZShape** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Picture fills: the kind of the layer the shape lives in (5: a SmartArt
    // graphic's node shape tree), and whether its geometry is hidden (a node
    // that shows only its text).
    virtual int32_t containerKind() const { return 0; }
    virtual bool isGeometryHidden() const { return false; }
    // An ink shape's ink (a copy) and its removal; declared last, since the
    // name hides the ink namespace inside the class.
    virtual HRESULT ink(drawing::ink::Ink& out) const { return (void)out, status::kNotImpl; }
    virtual HRESULT removeInk() { return status::kNotImpl; }
};

// A shape's custom geometry: sub-paths of points (from the bounds' top-left),
// path codes and vertex kinds, within bounds of the given size.
class Geometry2D {
public:
    virtual ~Geometry2D() = default;
    virtual HRESULT updateVertexInfo(const QSizeF& size, const QVector<QVector<QPointF>>& points,
                                     const QVector<QVector<uint8_t>>& codes,
                                     const QVector<QVector<uint8_t>>& kinds) = 0;
};

class GroupShape : public AbstractShape {
public:
    virtual int32_t childCount() const = 0;
    // Null outside 0..childCount-1.
    virtual AbstractShape* childAt(int32_t index) const = 0;
    virtual bool hasSmartArtChildShape() const = 0;
    // A new empty list of shapes, with a reference.
    virtual HRESULT createShapeList(IVuxShapeList** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
};

// A shape as shown in one view context. Its own coordinates are layer units
// before the shape's rotation and flips: boundingRect is the unrotated frame,
// transform(transformkind::kToLayer) turns and flips it about its centre.
// A direction of the host's drawing model.
class Angle {
public:
    Angle() = default;
    explicit Angle(int32_t v) : value(v) {}
    virtual ~Angle() = default;
    Angle(const Angle&) = default;
    Angle& operator=(const Angle&) = default;
    virtual void set(int32_t v) { value = v; }
    int32_t value = 0;
};

// A connection site of a shape: its point in the visual's own coordinates and
// the direction a connector leaves it in.
struct ConnectionSite {
    QPointF point;
    Angle direction;
};

class ShapeVisual {
public:
    virtual ~ShapeVisual() = default;
    virtual AbstractShape* shape() const = 0;
    virtual double rotation() const = 0;  // degrees, clockwise
    virtual bool isFlipH() const = 0;
    virtual bool isFlipV() const = 0;
    virtual QRectF boundingRect() const = 0;
    // Identity for kinds the host does not know.
    virtual QTransform transform(unsigned kind) const = 0;
    // The area drawing is clipped to, in the visual's own coordinates.
    virtual QRectF clipBounds(unsigned kind) const = 0;
    virtual bool checkState() const = 0;
    virtual int32_t kind() const = 0;
    // Whether the user may select the shape in this context (Tab skips the others).
    virtual bool isSelectable() const { return true; }
    // A layer point in the shape's own coordinates (where its content, such as ink, lies).
    virtual QPointF mapToShape(const QPointF& layerPt) const {
        return transform(transformkind::kToLayer).inverted().map(layerPt);
    }
    // Selecting the visual: add false replaces the selection of its tree;
    // true when the selection changed.
    virtual bool select(bool add) { return (void)add, false; }
    virtual bool isSelected() const { return false; }
    // The host's query on an owner's visual that keeps its children's
    // selection through a Ctrl press.
    virtual bool keepsChildSelection() const { return false; }
    // Moves the visual's unrotated frame so that its top-left lies at the point.
    virtual void setPosition(const QPointF& topLeft) { (void)topLeft; }
    virtual int32_t connectionSiteCount() const { return 0; }
    // The sites for the frame's height / width ratio, by site index.
    virtual QVector<ConnectionSite> connectionSites(double aspect) const {
        (void)aspect;
        return {};
    }
    // Resizing: the frame the host makes of a frame the visual is given; whether
    // the visual takes a change of width (mask 2) and height (4) through a
    // handle; the new frame in layer units (keepTopLeft: the turned frame's
    // top-left stays; flags those of the rubber record) and then in the
    // coordinates of the shape's current frame.
    virtual QRectF frameHook(const QRectF& frame) const { return frame; }
    virtual bool acceptsChangeMask(int32_t mask, int32_t handle) const {
        (void)mask, (void)handle;
        return true;
    }
    virtual HRESULT setLayerFrame(const QRectF& frame, bool keepTopLeft, int32_t flags) {
        (void)frame, (void)keepTopLeft, (void)flags;
        return status::kNotImpl;
    }
    virtual HRESULT setShapeRect(const QRectF& frame, int32_t mode) {
        (void)frame, (void)mode;
        return status::kNotImpl;
    }
    // A group's visual: whether a tool addresses the group's children rather than the group.
    virtual bool isChildAddressable() const { return false; }
    // Adjustment handles: the transform of the visual's own coordinates into
    // the top shape tree's, where handle hits are measured; the visual of the
    // shape's text frame (null when it has none; lives as long as the visual);
    // adjustment handle index's point in the visual's own coordinates, and the
    // adjustment that moves it to a point (0x80070057 for an index the shape
    // has no handle for).
    virtual QTransform calcTransFromCurrent2Top() const { return transform(transformkind::kToLayer); }
    virtual AbstractTextframeVisual* textFrameVisual() { return nullptr; }
    virtual QPointF getControlPoint(int32_t index) const {
        (void)index;
        return QPointF();
    }
    virtual HRESULT updateAdjustValue(const QPointF& pt, int32_t index) {
        (void)pt, (void)index;
        return status::kNotImpl;
    }
    // Cropping: the crop display and crop-drag flags; the geometry's paths
    // laid into a frame (at its own position); the visual's own preset type
    // (-1 when it has none of its own); its new unrotated frame, layer units.
    virtual void setPicCropState(bool on) { (void)on; }
    virtual void setPicCropDragging(bool on) { (void)on; }
    virtual QVector<PathItem> getPaths(const QRectF& frame) const {
        (void)frame;
        return {};
    }
    virtual int32_t geometryType() const { return -1; }
    virtual HRESULT setBounds(const QRectF& frame) {
        (void)frame;
        return status::kNotImpl;
    }
    // Point editing: the geometry's outlines in the visual's own coordinates.
    virtual QVector<QPainterPath> geometryPaths() const { return {}; }
};

// Reorders a ring of the eight resize handles (10..17 clockwise from the
// top-left corner) as the flips mirror the frame.
void adjustResizeHandle(int ring[8], bool flipH, bool flipV);
bool dgXor(bool a, bool b);
// Left, top, width and height each rounded to the nearest integer.
QRect QRectF2Rect(const QRectF& r);
// A length in logical pixels at 96 dpi scaled to the runtime's logical dpi.
double dpiScaled(double v);
// The rotation a shape must carry in its own container to show the angle
// (degrees, clockwise) on the page.
double calcAccumulatedAngle(ShapeVisual* visual, double angle);

}  // namespace drawing

// A rectangle in object-layer coordinates in the coordinates of the visual's
// current shape, and back: differ where a shape sits in a transformed host
// (a SmartArt or canvas frame).
QRectF calcObjlayerRect2CurShapeRect(drawing::ShapeVisual* visual, const QRectF& rect);
QRectF calcCurShapeRect2LayerRect(drawing::ShapeVisual* visual, const QRectF& rect);
