#include "tools/connector_target_list.h"

#include "frame/shape_helpers.h"
#include "host/connector_edit.h"
#include "host/layer.h"
#include "host/visual.h"

namespace {

// Whether connector ends may attach to the shape at all.
bool acceptsConnectors(oldapi::VuxShape* shape) {
    zv_comptr<IVuxShapeEx> ex;
    if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) return false;
    drawing::AbstractShape* core = getCoreShape(ex.get());
    if (!core || core->refusesConnectorEnds() || core->isConnectorExcluded()) return false;
    int32_t sites = 0;
    return SUCCEEDED(shape->get_ConnectionSiteCount(sites)) && sites >= 1;
}

}  // namespace

HRESULT ConnectorTargetList::collect(oldapi::VuxShapeRange* container) {
    if (!container) return status::S_OK_;
    const HRESULT hr = _collect(container, 0);
    if (FAILED(hr)) clear();
    return hr;
}

HRESULT ConnectorTargetList::_collect(oldapi::VuxShapeRange* container, int depth) {
    if (depth > kMaxGroupDepth) return status::kFail;
    int32_t count = 0;
    if (FAILED(container->get_Count(count))) return status::S_OK_;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(container->Item(i, shape.put())) || !shape) continue;
        int32_t id = 0;
        if (acceptsConnectors(shape.get()) && SUCCEEDED(shape->get_ID(id))) {
            m_index.insert(id, m_entries.size());
            m_entries.emplace_back(id, std::make_unique<ConnectorTarget>(shape.get()));
        }
        // A group is looked at, then descended into.
        zv_comptr<oldapi::VuxShapeRange> children;
        if (SUCCEEDED(shape->get_GroupItems(children.put())) && children) {
            const HRESULT hr = _collect(children.get(), depth + 1);
            if (FAILED(hr)) return hr;
        }
    }
    return status::S_OK_;
}

HRESULT ConnectorTargetList::collectLayer(drawing::ShapeTreeControl* ctl) {
    clear();
    if (!ctl) return status::kFail;
    zv_comptr<IUnknown> layerShape;
    HRESULT hr = ctl->getLayerShape(layerShape.put());
    if (FAILED(hr)) return hr;
    if (!layerShape) return status::kFail;
    zv_comptr<IVuxLayerShapes> shapes;
    hr = layerShape->QueryInterface(iids::IVuxLayerShapes, shapes.putVoid());
    if (FAILED(hr)) return hr;
    if (!shapes) return status::kNoInterface;
    zv_comptr<oldapi::VuxShapeRange> range;
    hr = shapes->Range(QVariant(), range.put());
    if (FAILED(hr)) return hr;
    if (!range) return status::kFail;
    hr = collect(range.get());
    if (FAILED(hr)) return hr;
    range->QueryInterface(iids::IVuxShapeRangeEx, m_finder.putVoid());
    return status::S_OK_;
}

void ConnectorTargetList::loadSites() {
    std::vector<std::pair<int32_t, std::unique_ptr<ConnectorTarget>>> kept;
    kept.reserve(m_entries.size());
    m_index.clear();
    for (auto& entry : m_entries) {
        if (FAILED(entry.second->loadSites())) continue;
        if (!m_index.contains(entry.first)) m_index.insert(entry.first, kept.size());
        kept.push_back(std::move(entry));
    }
    m_entries = std::move(kept);
}

void ConnectorTargetList::clear() {
    m_entries.clear();
    m_index.clear();
    m_finder.reset();
}

ConnectorTarget* ConnectorTargetList::byId(int32_t id) const {
    auto it = m_index.constFind(id);
    return it == m_index.constEnd() ? nullptr : m_entries[*it].second.get();
}

bool ConnectorTargetList::hit(const QPoint& pt) const {
    for (const auto& entry : m_entries)
        if (entry.second->isNearSite(pt)) return true;
    return false;
}

ConnectorTarget* ConnectorTargetList::targetAt(const QPoint& pt) const {
    int32_t id = 0;
    if (m_finder && SUCCEEDED(m_finder->findShapeAt(pt, id))) return byId(id);
    for (const auto& entry : m_entries)
        if (entry.second->frame().contains(pt)) return entry.second.get();
    return nullptr;
}
