// The shell drawing context's painter source.
#include "painter_source.h"

#include "host.h"
#include "recording_painter.h"
#include "view.h"

namespace hostsim {

PainterSource::PainterSource(Host* host) : m_host(host) {}

PainterSource::~PainterSource() = default;

HRESULT PainterSource::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown && iid != iids::IZPainterSource) return status::kNoInterface;
    *out = static_cast<IZPainterSource*>(this);
    AddRef();
    return 0;
}

// Serves both kinds of painter; the slot decides which one. The out pointer is cleared before the
// checks that can fail, so a caller never keeps an old painter after a failure.
HRESULT PainterSource::_get(std::unique_ptr<RecordingPainter>& slot, const char* op, zpt::PainterExt** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_host->faults.shouldFail(QString::fromLatin1(op))) return status::kFail;
    if (slot) return status::kFail;  // one at a time
    const View& v = m_host->view;
    // Scroll is in pixels, at 15 units each. With scale 2 and a horizontal scroll of 10 pixels,
    // layer x 100 maps to 200 - 150 = 50.
    const double s = v.viewScale();
    // View units: layer units times zoom / 100, scrolled.
    const QTransform units(s, 0, 0, s, -v.scrollPx.x() * 15.0, -v.scrollPx.y() * 15.0);
    slot.reset(new RecordingPainter(nullptr, units, s));
    *out = slot.get();
    return 0;
}

// Takes back only the painter held in this slot: a main painter given to releaseAltPainter fails
// and stays out. After any failure the slot is still taken, so the next get of that kind fails
// too.
HRESULT PainterSource::_release(std::unique_ptr<RecordingPainter>& slot, const char* op, zpt::PainterExt* painter) {
    if (m_host->faults.shouldFail(QString::fromLatin1(op))) return status::kFail;
    if (!slot || painter != slot.get()) return status::kFail;
    // The calls must be copied first, because the reset destroys the painter that holds them.
    lastCalls = slot->calls();
    slot.reset();
    return 0;
}

HRESULT PainterSource::getPainter(zpt::PainterExt** out) { return _get(m_painter, "getPainter", out); }

HRESULT PainterSource::getAltPainter(zpt::PainterExt** out) { return _get(m_alt, "getAltPainter", out); }

HRESULT PainterSource::releasePainter(zpt::PainterExt* painter) {
    return _release(m_painter, "releasePainter", painter);
}

HRESULT PainterSource::releaseAltPainter(zpt::PainterExt* painter) {
    return _release(m_alt, "releaseAltPainter", painter);
}

}  // namespace hostsim
