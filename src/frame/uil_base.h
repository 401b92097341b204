// Handler services mixed in beside a handler's message-handler base. Each
// handler reaches the layer's view, painter and shape tree through
// getShapeTreeControl; the two subclasses say where that control comes from.
#pragma once
#include "host/com.h"
#include "host/fwd.h"
#include "host/layer.h"

class ZUilBase {
public:
    ZUilBase() = default;
    ZUilBase(const ZUilBase&) = default;
    ZUilBase& operator=(const ZUilBase&) = default;

    virtual drawing::ShapeTreeControl* getShapeTreeControl();
    virtual ~ZUilBase();
};

// Keeps the shape-tree control it is given.
class ZLegacyUilBase : public ZUilBase {
public:
    ZLegacyUilBase() = default;
    ZLegacyUilBase(const ZLegacyUilBase&) = default;
    ZLegacyUilBase& operator=(const ZLegacyUilBase&) = default;

    drawing::ShapeTreeControl* getShapeTreeControl() override;
    ~ZLegacyUilBase() override;
    virtual HRESULT InitShapeTreeCtrl(drawing::ShapeTreeControl* control);

protected:
    drawing::ShapeTreeControl* m_shapeTreeCtrl = nullptr;
};

// Derives the shape-tree control from a host layer, asked afresh on every use.
class ZDefaultUilBase : public ZUilBase {
public:
    ZDefaultUilBase() = default;
    ZDefaultUilBase(const ZDefaultUilBase&) = default;
    ZDefaultUilBase& operator=(const ZDefaultUilBase&) = default;

    // Null without a host layer, a layer or a provider.
    drawing::ShapeTreeControl* getShapeTreeControl() override;
    ~ZDefaultUilBase() override;

    HRESULT InitHost(drawing::IDrawingUilHostLayer* hostLayer, AbstractLayerControl* layer);
    // Where the share-info records live.
    GlobalFilterMgr* getGlobalFilterMgr() const;

    drawing::IDrawingUilHostLayer* hostLayer() const { return m_hostLayer; }
    AbstractLayerControl* boundLayer() const { return m_defaultLayer; }

protected:
    drawing::IDrawingUilHostLayer* m_hostLayer = nullptr;
    AbstractLayerControl* m_defaultLayer = nullptr;
};
