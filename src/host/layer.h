// A drawing layer of a view, its context and view objects.
#pragma once
#include <QRect>
#include <QRectF>

#include "com.h"
#include "fwd.h"
#include "hit_test.h"

// The coordinate context of a layer (layer units to device pixels).
class AbstractContext {
public:
    virtual ~AbstractContext() = default;
    virtual double zoom() const = 0;                 // 1.0 at 100 %
    virtual QPointF layerToDevice(const QPointF& p) const = 0;
    virtual QPointF deviceToLayer(const QPointF& p) const = 0;
};

// A model object of the host (a shape, a text frame, a chart element ...).
class AbstractModel {
public:
    virtual ~AbstractModel() = default;
};

struct IZViewHost {
    virtual ~IZViewHost() = default;
    virtual HRESULT setCursor(int cursorCode) = 0;
};

struct IZView {
    virtual ~IZView() = default;
    virtual HRESULT invalidateRect(const QRect* rect, bool erase) = 0;
    virtual IZViewHost* getViewHost() = 0;
    virtual AbstractContext* getContext() = 0;
};

class AbstractLayerControl {
public:
    virtual ~AbstractLayerControl() = default;
    virtual LayerUilControl* getUilControl() = 0;
    virtual IZView* getView() = 0;
    virtual AbstractContext* getContext() = 0;
    virtual GlobalFilterMgr* getGlobalFilterMgr() = 0;
    virtual IZTransactionTool* getTransactionTool() = 0;
    virtual int layerType() const = 0;
    // Hit-tests a point in layer units; depth -1 means every level.
    virtual HRESULT hitTest(double x, double y, int depth, VuxHitTest* out) = 0;
    // A value the host keeps for the layer and hands to the command bring-up.
    virtual void* layerCookie() = 0;
};

namespace drawing {

// The controller of a layer's shape tree.
class ShapeTreeControl : public AbstractLayerControl {
public:
    ~ShapeTreeControl() override = default;
};

struct IShapeTreeProvider {
    virtual ~IShapeTreeProvider() = default;
    virtual ShapeTreeControl* getShapeTreeControl(AbstractContext* ctx) = 0;
};

// The host layer handed to the creation filters.
struct IDrawingUilHostLayer {
    static constexpr int kShapeTreeProviderRequest = 8;
    virtual ~IDrawingUilHostLayer() = default;
    // Request code 8 gives the shape-tree provider; other codes give null.
    virtual IShapeTreeProvider* getProvider(int requestCode) = 0;
};

}  // namespace drawing
