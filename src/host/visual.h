// The drawing model behind the object-model shapes: drawing shapes, groups,
// their visuals in a view context, and the host's geometry free functions.
#pragma once
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include "com.h"
#include "fwd.h"

struct IZDataSync : IUnknown {};

namespace drawing {

class GroupShape;
class ShapeVisual;

// Transform kinds of ShapeVisual::transform.
namespace transformkind {
constexpr unsigned kToLayer = 7;  // the visual's own coordinates to layer units
}

// State bits of AbstractShape::queryState.
namespace shapestate {
constexpr uint32_t kFormatTarget = 0x1;  // the shape takes a copied format
constexpr uint32_t kProtected = 0x2;     // the shape's content is protected from editing
}  // namespace shapestate

// Lock bits of AbstractShape::locks.
namespace shapelock {
constexpr uint32_t kMove = 0x10;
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
    virtual bool IsCommentShape() const = 0;
    virtual bool isDiagramElement() const = 0;
    virtual bool hasLockedCanvas() const = 0;
    virtual bool isWebExtHostShape() const = 0;
    // Security-marked.
    virtual bool isXQFlagShape() const = 0;
    virtual bool isLocked() const = 0;
    virtual uint32_t locks() const = 0;  // shapelock bits
    virtual bool isConnector() const = 0;
    virtual bool hasStartConnection() const = 0;
    virtual bool hasEndConnection() const = 0;
    // The data sync of the shape's SmartArt child text frame; null when none.
    virtual IZDataSync* getSmartArtChildTxFrameDataSync() = 0;
    // Succeeds when the shape carries an application extension: the
    // application's shape-event handlers then see its events first.
    virtual HRESULT queryExtension() const { return status::kNoInterface; }
};

class GroupShape : public AbstractShape {
public:
    virtual int32_t childCount() const = 0;
    // Null outside 0..childCount-1.
    virtual AbstractShape* childAt(int32_t index) const = 0;
    virtual bool hasSmartArtChildShape() const = 0;
};

// A shape as shown in one view context. Its own coordinates are layer units
// before the shape's rotation and flips: boundingRect is the unrotated frame,
// transform(transformkind::kToLayer) turns and flips it about its centre.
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
};

// Reorders a ring of the eight resize handles (10..17 clockwise from the
// top-left corner) as the flips mirror the frame.
void adjustResizeHandle(int ring[8], bool flipH, bool flipV);
bool dgXor(bool a, bool b);
// Left, top, width and height each rounded to the nearest integer.
QRect QRectF2Rect(const QRectF& r);
// A length in logical pixels at 96 dpi scaled to the runtime's logical dpi.
double dpiScaled(double v);

}  // namespace drawing
