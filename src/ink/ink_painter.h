// The live drawing of a stroke. The points not yet drawn wait in the pending
// lists until the next paint; the free-hand painters draw them once into an
// off-screen bitmap that covers the view and copy the bitmap at every paint.
#pragma once
#include <QPointF>
#include <QRectF>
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
    virtual ~ZInkPainter();
    // The painter's drawing of the stroke on the view's painter.
    virtual void paint(zpt::PainterExt* painter) = 0;

    // Makes the bitmap, the size of the painter's device in device pixels, when there is none.
    void ensureBuffer(zpt::PainterExt* painter);
    // The logical rectangle that the bitmap covers on the painter.
    QRectF bufferRect(zpt::PainterExt* painter) const;
    // Drops the bitmap and what was drawn into it.
    void resetBuffer();
    zpt::NativeBitmap* bitmap() const { return m_bitmap; }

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
    zpt::NativeBitmap* m_bitmap = nullptr;  // owned; null until first needed
    QVector<QPointF> m_pendingPoints;
    QVector<int32_t> m_pendingForces;
    ZInkCreatorData* m_data = nullptr;  // not owned
};

}  // namespace ink
}  // namespace drawing
