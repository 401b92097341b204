/*
 * Answers the ink tool's questions from settable fields and writes its notifications to the host's
 * log. One object serves as both ink host and ink layer, so inkLayer hands out the object itself
 * with a reference added.
 */
#include "ink_host.h"

#include "../src/host/layer.h"
#include "../src/host/layer_units.h"
#include "../src/host/visual.h"
#include "com_answers.h"
#include "host.h"
#include "shape.h"

namespace hostsim {

bool InkHost::inkOrigin(QPoint* out) {
    if (!origin) return false;
    if (out) *out = *origin;
    return true;
}

// With hasScale off the caller's factors stay unwritten, so they need values beforehand.
void InkHost::inkScale(float* sx, float* sy) {
    if (!hasScale) return;
    if (sx) *sx = scaleX;
    if (sy) *sy = scaleY;
}

void InkHost::inkLayer(IZInkLayer** out) {
    if (!out) return;
    *out = nullptr;
    if (!hasLayer) return;
    AddRef();
    *out = this;
}

drawing::ShapeTreeControl* InkHost::shapeTreeControl() { return &m_host->layer; }

HRESULT InkHost::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IZInkLayer*>(this);
    AddRef();
    return 0;
}

void InkHost::beforeInsertInk() { m_host->log.add(QStringLiteral("ink before-insert")); }

// A null rectangle keeps the previous lastInserted. The name comes from the model by id; a null or
// unknown shape is logged as "?".
void InkHost::inkInserted(drawing::AbstractShape* shape, const QRect* rect) {
    if (rect) lastInserted = *rect;
    const Shape* s = shape ? m_host->model.find(shape->id()) : nullptr;
    m_host->log.add(QStringLiteral("ink inserted %1").arg(s ? s->name : QStringLiteral("?")));
}

void InkHost::toolStateChanged() { m_host->log.add(QStringLiteral("ink tool-state")); }

HRESULT InkPenMode::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZInkPenMode>(this, iids::IZInkPenMode, iid, out);
}

// The code is logged in hexadecimal, the two parameters in decimal: 0x331, 1, 0 gives "notify view
// 0x331 1 0".
HRESULT InkPenMode::postViewNotify(uint32_t code, uint64_t w, int64_t l) {
    m_host->log.add(QStringLiteral("notify view 0x%1 %2 %3").arg(code, 0, 16).arg(w).arg(l));
    return 0;
}

}  // namespace hostsim

