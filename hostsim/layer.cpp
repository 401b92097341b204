#include "hostsim.h"

#include <QtMath>

#include "shape_props.h"

namespace hostsim {

Layer::Layer(Host* host) : m_host(host) {}

LayerUilControl* Layer::getUilControl() { return &m_host->uil; }

IZView* Layer::getView() { return &m_host->view; }

AbstractContext* Layer::getContext() { return &m_host->view; }

GlobalFilterMgr* Layer::getGlobalFilterMgr() { return &m_host->filterMgr; }

IZTransactionTool* Layer::getTransactionTool() { return &m_host->transactions; }

HRESULT Layer::hitTest(double x, double y, int depth, VuxHitTest* out) {
    if (!out) return status::kPointer;
    if (m_host->faults.shouldFail(QStringLiteral("hitTest"))) return status::kFail;
    *out = m_host->hitTestAt(x, y);
    if (depth == 0 && out->object2) {  // depth 0: top level only, the group itself
        out->object = out->object2;
        out->object2 = nullptr;
    }
    return 0;
}

}  // namespace hostsim

namespace hostsim {

IZDocument* Layer::getDocument() { return m_host->getActiveDocument(); }

IZNotifier* Layer::getNotifier() { return m_host->hasLayerNotifier ? &m_host->layerNotifier : nullptr; }

HRESULT Layer::getLayerShape(IUnknown** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("getLayerShape"))) return status::kFail;
    m_host->shapeFactory.AddRef();
    *out = &m_host->shapeFactory;
    return 0;
}

}  // namespace hostsim

namespace hostsim {

HRESULT Layer::getOpWorkSpace(const QPointF&, IZOpWorkSpace** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("getOpWorkSpace"))) return status::kFail;
    // One workspace covers the whole layer.
    m_host->workspaceObject.AddRef();
    *out = &m_host->workspaceObject;
    return 0;
}

HRESULT Layer::hitTestHandle(const QPointF& pt, VuxHitTest* out) {
    if (!out) return status::kPointer;
    *out = VuxHitTest();
    if (m_host->faults.shouldFail(QStringLiteral("hitTestHandle"))) return status::kFail;
    if (m_host->handleHitTest && m_host->handleHitTest(pt.x(), pt.y(), out)) return 0;
    // The handles shown: those of the sub-selection when there is one.
    const Model& m = m_host->model;
    *out = m_host->handleHitAt(pt, m.subSelection.isEmpty() ? m.selection : m.subSelection, m_host->view.zoom());
    return 0;
}

drawing::IShapeHitTester* Layer::getHitTester() { return &m_host->hitTester; }

IZHitTestHook* Layer::getHitTestHook() { return m_host->hitTestHook; }

HRESULT Layer::getSelection(IZSelection** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("getSelection"))) return status::kFail;
    m_host->selection.AddRef();
    *out = &m_host->selection;
    return 0;
}

HRESULT Layer::clearSelection() {
    if (m_host->faults.shouldFail(QStringLiteral("clearSelection"))) return status::kFail;
    m_host->model.selection.clear();
    m_host->model.subSelection.clear();
    return 0;
}

IVuxSnapGrid* Layer::getSnapGrid() { return &m_host->snapGrid; }

ISmartGuidesService* Layer::getSmartGuidesService() { return m_host->smartGuides; }

IZApplication* Layer::getApplication() { return m_host; }

drawing::GroupShape* Layer::getRootGroup() { return &m_host->rootGroup; }

namespace {

// The handles of the render (hostsim/README.md), drawn through the painter in
// layer units so that they keep their device size.
void drawHandles(zpt::PainterExt* painter, const Shape& s) {
    const double scale = painter->scale() > 0 ? painter->scale() : 1.0 / 15.0;
    const double upp = 1.0 / scale;
    const QTransform t = shapeToLayer(s);
    const QVector<QPointF> pts = shapeHandlePoints(s, upp);
    QPen pen(QColor(0x20, 0x60, 0xC0), 1);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(QBrush(Qt::white));
    const double half = 3.5 * upp;
    for (int i = 0; i < 8; ++i) {
        const QPointF d = t.map(pts[i]);
        painter->drawRect(QRectF(d.x() - half, d.y() - half, 2 * half, 2 * half));
    }
    const QPointF top = t.map(pts[1]), rot = t.map(pts[8]);
    painter->drawLine(QLineF(top, rot));
    painter->setBrush(QBrush(QColor(0x60, 0xC0, 0x60)));
    const double r = 4.5 * upp;
    painter->drawEllipse(QRectF(rot.x() - r, rot.y() - r, 2 * r, 2 * r));
}

HRESULT drawRangeHandles(Host* host, zpt::PainterExt* painter, oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    HRESULT hr = range->get_Count(count);
    if (FAILED(hr)) return hr;
    painter->save();
    for (int32_t i = 1; i <= count; ++i) {
        oldapi::VuxShape* item = nullptr;
        if (FAILED(range->Item(i, &item)) || !item) continue;
        if (const Shape* s = host->model.find(Host::shapeIdOf(item))) drawHandles(painter, *s);
        item->Release();
    }
    painter->restore();
    return 0;
}

}  // namespace

HRESULT Layer::drawShapeHandle(zpt::PainterExt* painter, IZSelection* selection) {
    if (!painter || !selection) return status::kInvalidArg;
    oldapi::VuxShapeRange* range = nullptr;
    HRESULT hr = selection->get_ShapeRange(&range);
    if (FAILED(hr) || !range) return FAILED(hr) ? hr : status::kFail;
    hr = drawRangeHandles(m_host, painter, range);
    range->Release();
    return hr;
}

HRESULT Layer::drawChildShapeHandle(zpt::PainterExt* painter, IZSelection* selection) {
    if (!painter || !selection) return status::kInvalidArg;
    oldapi::VuxShapeRange* range = nullptr;
    HRESULT hr = selection->get_ChildShapeRange(&range);
    if (FAILED(hr) || !range) return FAILED(hr) ? hr : status::kFail;
    hr = drawRangeHandles(m_host, painter, range);
    range->Release();
    return hr;
}

}  // namespace hostsim

namespace hostsim {

HRESULT Layer::adjustFrame(drawing::FrameAdjustRequest& request) {
    frameAdjustRequests.append(request);
    if (!keepInWorkspace || request.kind != 1) return 0;
    const QRectF area = m_host->workspace();
    QRectF& r = request.rect;
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.top() < area.top()) r.moveTop(area.top());
    return 0;
}

}  // namespace hostsim

namespace hostsim {

IZOperationDelegate* Layer::getOperationDelegate() { return m_host->resize.operationDelegate; }

}  // namespace hostsim

namespace hostsim {

HRESULT Layer::getPainterSource(IZPainterSource** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("getPainterSource"))) return status::kFail;
    m_host->painterSource.AddRef();
    *out = &m_host->painterSource;
    return 0;
}

HRESULT Layer::setAutoScrollRepeat(bool on) {
    autoScrollRepeat = on;
    return 0;
}

IZRubberService* Layer::getRubberService() { return hasRubberService ? &m_host->rubber : nullptr; }

HRESULT Layer::viewToScreen(const QPointF& pt, QPointF* out) {
    if (!out) return status::kPointer;
    *out = m_host->view.layerToScreen(pt);
    return 0;
}

}  // namespace hostsim
