/*
 * Turns a layout value into a new shape, has smartArts make it a graphic, and hands the caller a
 * reference to it.
 */
#include "smart_art_inserter.h"

#include "host.h"
#include "shape_ref.h"
#include "smart_art_graphic.h"

namespace hostsim {

namespace {

const QRectF kInsertFrame(1500, 1500, 6000, 3000);

}  // namespace

HRESULT SmartArtInserter::insertSmartArt(int32_t layout, IUnknown** newShape, int32_t, bool select) {
    if (!newShape) return status::kPointer;
    *newShape = nullptr;
    if (m_host->faults.shouldFail(QStringLiteral("SmartArt.insert"))) return status::kFail;
    const QString name = SmartArtGraphic::layoutName(layout);
    // The checks come before the model is touched, so a refused insert adds no shape.
    if (name.isEmpty()) return status::kInvalidArg;
    Shape s;
    s.frame = kInsertFrame;
    s.props.insert(QStringLiteral("layout"), name);
    const int id = m_host->model.add(s).id;
    m_host->smartArts.make(id, 3);
    ShapeRef* ref = m_host->shapeRef(id);
    if (select) ref->Select(oldapi::kVuxTrue);
    m_host->log.add(QStringLiteral("smartart insert %1 %2").arg(layout).arg(m_host->model.find(id)->name));
    // The caller receives a reference of its own and must release it.
    ref->AddRef();
    *newShape = ref;
    return status::S_OK_;
}

}  // namespace hostsim
