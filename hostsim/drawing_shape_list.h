/*
 * Keeps a fixed copy of shape ids, and the host to look them up in, behind a reference-counted
 * interface.
 */
#pragma once
#include <QVector>

#include "../src/host/range_queries.h"

namespace hostsim {

class Host;

// A range's drawing shapes, 0-based, as the range held them when asked.
class DrawingShapeList final : public IVuxDrawingShapeList {
public:
    DrawingShapeList(Host* host, const QVector<int>& ids) : m_host(host), m_ids(ids) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    int32_t count() override { return int32_t(m_ids.size()); }
    drawing::AbstractShape* at(int32_t index) override;
    Host* host() const { return m_host; }

private:
    // Private, so that the list lives on the heap and ends through Release().
    ~DrawingShapeList() override = default;
    Host* m_host;
    QVector<int> m_ids;
    // The first reference belongs to whoever creates the list.
    int32_t m_ref = 1;
};

}  // namespace hostsim
