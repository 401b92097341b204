/*
 * Gathers the shapes connector ends may attach to into an ordered list of owned targets and
 * answers which target lies under or near a point. A collection fills the list with unloaded
 * targets; loadSites then loads them, drops the failures and builds an id index and a grid over
 * the survivors. Both indexes hold positions in the list, so changing the list means dropping or
 * rebuilding them. A search by frame asks the host's finder first, then the grid, and walks the
 * list when there is no grid.
 */
#include "tools/connector_target_list.h"

#include <algorithm>
#include <cmath>

#include "frame/shape_helpers.h"
#include "host/connector_edit.h"
#include "host/layer.h"
#include "host/visual.h"

namespace {

// Whether connector ends may attach to the shape at all; its extension, which
// the target's load reads, is kept.
bool acceptsConnectors(oldapi::VuxShape* shape, zv_comptr<IVuxShapeEx>& ex) {
    // The extension is handed back through ex because the new target is built from it as well.
    if (FAILED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) return false;
    drawing::AbstractShape* core = getCoreShape(ex.get());
    if (!core || core->refusesConnectorEnds() || core->isConnectorExcluded()) return false;
    int32_t sites = 0;
    // A site count that cannot be read counts as no sites.
    return SUCCEEDED(shape->get_ConnectionSiteCount(sites)) && sites >= 1;
}

}  // namespace

// Entries already in the list stay and the new ones follow them. The grid goes first, since its
// positions would not cover the additions; until loadSites runs again the searches walk the list.
// A null container is a success that changes nothing.
HRESULT ConnectorTargetList::collect(oldapi::VuxShapeRange* container) {
    if (!container) return status::S_OK_;
    m_grid.clear();
    const HRESULT hr = _collect(container, 0);
    if (FAILED(hr)) clear();
    return hr;
}

HRESULT ConnectorTargetList::_collect(oldapi::VuxShapeRange* container, int depth) {
    // The outermost container has depth 0, so a group at exactly kMaxGroupDepth is still read and
    // the next one down fails the whole collection.
    if (depth > kMaxGroupDepth) return status::kFail;
    int32_t count = 0;
    // A container whose count cannot be read is taken as empty, so that one bad group does not
    // lose the rest.
    if (FAILED(container->get_Count(count))) return status::S_OK_;
    for (int32_t i = 1; i <= count; ++i) {
        zv_comptr<oldapi::VuxShape> shape;
        if (FAILED(container->Item(i, shape.put())) || !shape) continue;
        int32_t id = 0;
        zv_comptr<IVuxShapeEx> ex;
        // A shape refused here is still searched for children below.
        if (acceptsConnectors(shape.get(), ex) && SUCCEEDED(shape->get_ID(id))) {
            m_idsCurrent = false;
            m_entries.emplace_back(id, std::make_unique<ConnectorTarget>(shape.get(), ex.get()));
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

// Clears first, so after any failure the list is empty and holds no finder.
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
    // The result is not checked: without a finder, targetAt falls back to the frames.
    range->QueryInterface(iids::IVuxShapeRangeEx, m_finder.putVoid());
    return status::S_OK_;
}

// Survivors are moved in their old order, which the searches rely on when they return the first
// match.
void ConnectorTargetList::loadSites() {
    std::vector<std::pair<int32_t, std::unique_ptr<ConnectorTarget>>> kept;
    kept.reserve(m_entries.size());
    for (auto& entry : m_entries) {
        if (FAILED(entry.second->loadSites())) continue;
        kept.push_back(std::move(entry));
    }
    // The targets that failed to load are destroyed here, so pointers to them from at() or byId()
    // end with this line.
    m_entries = std::move(kept);
    // Both indexes are made with the sites, at the press: the moves that
    // follow find the shape under the pointer by its id without making one.
    _indexIds();
    _index();
}

void ConnectorTargetList::_indexIds() const {
    m_ids.clear();
    m_ids.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) m_ids.emplace_back(m_entries[i].first, i);
    // A page's shapes usually come in the order of their ids.
    if (!std::is_sorted(m_ids.begin(), m_ids.end())) std::sort(m_ids.begin(), m_ids.end());
    m_idsCurrent = true;
}

// The box a target may answer a pointer in: its frame as the frame's own test
// reads it, and the reach of its sites.
void ConnectorTargetList::_index() {
    std::vector<ConnectorTargetGrid::Box> boxes(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const ConnectorTarget& t = *m_entries[i].second;
        ConnectorTargetGrid::Box& box = boxes[i];
        const QRect& f = t.frame();
        // The frame's test swaps the edges of a frame turned inside out.
        const bool swapX = int64_t(f.right()) < int64_t(f.left()) - 1, swapY = int64_t(f.bottom()) < int64_t(f.top()) - 1;
        // With left 10 and right 4, 4 < 9 holds and the span becomes 4 to 10. An empty frame with
        // left 10 and right 9 is not swapped, and l <= r then leaves the box absent.
        const int l = swapX ? f.right() : f.left(), r = swapX ? f.left() : f.right();
        const int top = swapY ? f.bottom() : f.top(), bottom = swapY ? f.top() : f.bottom();
        if (l <= r && top <= bottom) box = {double(l), double(top), double(r), double(bottom), true};
        // Without sites the reach is ignored; a target with neither sites nor a usable frame keeps
        // an absent box.
        if (t.siteCount() > 0) {
            const QRectF& reach = t.reach();
            const double rl = std::min(reach.left(), reach.right()), rr = std::max(reach.left(), reach.right());
            const double rt = std::min(reach.top(), reach.bottom()), rb = std::max(reach.top(), reach.bottom());
            // A reach that is not a number holds every point for the site test: asked everywhere.
            const bool number = !std::isnan(reach.left() + reach.right() + reach.top() + reach.bottom());
            if (!number)
                box = {NAN, NAN, NAN, NAN, true};
            else if (!box.present)
                box = {rl, rt, rr, rb, true};
            else
                box = {std::min(box.left, rl), std::min(box.top, rt), std::max(box.right, rr), std::max(box.bottom, rb), true};
        }
    }
    m_grid.build(boxes);
}

void ConnectorTargetList::clear() {
    m_entries.clear();
    m_ids.clear();
    m_idsCurrent = false;
    m_grid.clear();
    m_finder.reset();
}

ConnectorTarget* ConnectorTargetList::byId(int32_t id) const {
    if (!m_idsCurrent) _indexIds();
    // Entry 0 is the smallest partner an id can have, so the search lands on the first entry of
    // that id. With ids 7, 3, 7 the index is (3,1), (7,0), (7,2), and looking up 7 gives entry 0.
    const auto it = std::lower_bound(m_ids.begin(), m_ids.end(), std::make_pair(id, size_t(0)));
    return it == m_ids.end() || it->first != id ? nullptr : m_entries[it->second].second.get();
}

bool ConnectorTargetList::hit(const QPoint& pt) const {
    if (m_grid.built())
        return m_grid.first(pt, [&](size_t i) { return m_entries[i].second->isNearSite(pt); }) >= 0;
    for (const auto& entry : m_entries)
        if (entry.second->isNearSite(pt)) return true;
    return false;
}

// An answer from the finder is final: when its shape is not in the list the result is null, and
// the frames are not tried.
ConnectorTarget* ConnectorTargetList::targetAt(const QPoint& pt) const {
    int32_t id = 0;
    if (m_finder && SUCCEEDED(m_finder->findShapeAt(pt, id))) return byId(id);
    if (m_grid.built()) {
        const ptrdiff_t i = m_grid.first(pt, [&](size_t i) { return m_entries[i].second->frame().contains(pt); });
        return i >= 0 ? m_entries[size_t(i)].second.get() : nullptr;
    }
    for (const auto& entry : m_entries)
        if (entry.second->frame().contains(pt)) return entry.second.get();
    return nullptr;
}
