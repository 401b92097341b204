// The shapes of a layer that connector ends may attach to, in the layer's
// order, with the host's finder of the shape under a point. It owns its targets.
#pragma once
#include <QPoint>
#include <memory>
#include <utility>
#include <vector>

#include "host/com.h"
#include "host/fwd.h"
#include "host/shape.h"
#include "tools/connector_target.h"
#include "tools/connector_target_grid.h"

class ConnectorTargetList {
public:
    ConnectorTargetList() = default;
    ConnectorTargetList(const ConnectorTargetList&) = delete;
    ConnectorTargetList& operator=(const ConnectorTargetList&) = delete;
    ~ConnectorTargetList() = default;

    // Appends every shape of the container, and of the groups in it, that has
    // connection sites and that the host lets connectors attach to. A failure,
    // with nothing kept, when groups nest deeper than kMaxGroupDepth.
    HRESULT collect(oldapi::VuxShapeRange* container);
    // The layer's range of all shapes collected and its finder kept; the
    // targets are not loaded. A failure when the layer has no shape object
    // or its groups nest too deep.
    HRESULT collectLayer(drawing::ShapeTreeControl* ctl);
    // Loads every target's sites, dropping those that fail to load, and
    // indexes the targets' frames and reaches for the pointer's searches.
    void loadSites();
    // Deletes the targets and releases the finder.
    void clear();

    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    ConnectorTarget* at(size_t i) const { return m_entries[i].second.get(); }
    // The target of a shape id; null when it is not listed.
    ConnectorTarget* byId(int32_t id) const;
    // Any target has a site within the snap range of pt.
    bool hit(const QPoint& pt) const;
    // The target under pt: the finder's shape when it answers, else the first
    // target whose frame holds pt; null for none.
    ConnectorTarget* targetAt(const QPoint& pt) const;

private:
    HRESULT _collect(oldapi::VuxShapeRange* container, int depth);
    void _index();

    void _indexIds() const;

    std::vector<std::pair<int32_t, std::unique_ptr<ConnectorTarget>>> m_entries;
    // Kept from the load until the list changes; without it the searches walk.
    ConnectorTargetGrid m_grid;
    // (id, entry) by id, then entry: the first entry of an id is the first of
    // its run. Made when an id is first looked up after the list changed.
    mutable std::vector<std::pair<int32_t, size_t>> m_ids;
    mutable bool m_idsCurrent = false;
    zv_comptr<oldapi::IVuxShapeRangeEx> m_finder;
};
