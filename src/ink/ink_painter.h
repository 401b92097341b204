// The live drawing of a stroke: the points not yet drawn wait in the pending
// lists until the next paint.
#pragma once
#include <QPointF>
#include <QVector>
#include <cstdint>

#include "host/painter.h"

namespace drawing {
namespace ink {

class ZInkCreatorData;

class ZInkPainter {
public:
    ZInkPainter() = default;
    ZInkPainter(const ZInkPainter&) = delete;
    ZInkPainter& operator=(const ZInkPainter&) = delete;
    virtual ~ZInkPainter() = default;
    // Draws the pending points with the data's colour and width, then forgets them.
    virtual void paint(zpt::PainterExt* painter);

    // Drops what was drawn of the last stroke.
    void resetBuffer() { m_drawn = 0; }
    void clearPending() {
        m_pendingPoints.clear();
        m_pendingForces.clear();
    }
    int pendingCount() const { return m_pendingPoints.size(); }
    void addPendingPoint(const QPointF& pt) { m_pendingPoints.append(pt); }
    void addPendingForce(int32_t force) { m_pendingForces.append(force); }
    const QVector<QPointF>& pendingPoints() const { return m_pendingPoints; }
    const QVector<int32_t>& pendingForces() const { return m_pendingForces; }
    void setData(ZInkCreatorData* data) {
        m_data = data;
        resetBuffer();
    }
    ZInkCreatorData* data() const { return m_data; }

private:
    QVector<QPointF> m_pendingPoints;
    QVector<int32_t> m_pendingForces;
    ZInkCreatorData* m_data = nullptr;  // not owned
    int m_drawn = 0;                    // points of the stroke already painted
};

}  // namespace ink
}  // namespace drawing
