#include "frame/uil_base.h"

drawing::ShapeTreeControl* ZUilBase::getShapeTreeControl() { return nullptr; }

ZUilBase::~ZUilBase() = default;

drawing::ShapeTreeControl* ZLegacyUilBase::getShapeTreeControl() { return m_shapeTreeCtrl; }

ZLegacyUilBase::~ZLegacyUilBase() = default;

HRESULT ZLegacyUilBase::InitShapeTreeCtrl(drawing::ShapeTreeControl* control) {
    m_shapeTreeCtrl = control;
    return status::S_OK_;
}

drawing::ShapeTreeControl* ZDefaultUilBase::getShapeTreeControl() {
    if (!m_hostLayer || !m_defaultLayer) return nullptr;
    AbstractContext* context = m_defaultLayer->getContext();
    drawing::IShapeTreeProvider* provider =
        m_hostLayer->getProvider(drawing::IDrawingUilHostLayer::kShapeTreeProviderRequest);
    return provider ? provider->getShapeTreeControl(context) : nullptr;
}

ZDefaultUilBase::~ZDefaultUilBase() {
    m_hostLayer = nullptr;
    m_defaultLayer = nullptr;
}

HRESULT ZDefaultUilBase::InitHost(drawing::IDrawingUilHostLayer* hostLayer, AbstractLayerControl* layer) {
    m_hostLayer = hostLayer;
    m_defaultLayer = layer;
    return status::S_OK_;
}

GlobalFilterMgr* ZDefaultUilBase::getGlobalFilterMgr() const {
    return m_defaultLayer ? m_defaultLayer->getGlobalFilterMgr() : nullptr;
}
