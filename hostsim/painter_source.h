#pragma once
#include <QStringList>
#include <cstdint>
#include <memory>

#include "../src/host/painter_source.h"

#include "recording_painter.h"

namespace hostsim {

class Host;

// Hands out one painter and one alternate painter at a time. Both record only
// (no pixels): they work in view units, layer units times zoom / 100, which is
// what their transform() reports.
class PainterSource final : public IZPainterSource {
public:
    explicit PainterSource(Host* host);
    ~PainterSource();
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    HRESULT getPainter(zpt::PainterExt** out) override;
    HRESULT getAltPainter(zpt::PainterExt** out) override;
    HRESULT releasePainter(zpt::PainterExt* painter) override;
    HRESULT releaseAltPainter(zpt::PainterExt* painter) override;

    // The painters handed out and not yet given back (null when none).
    RecordingPainter* painterOut() const { return m_painter.get(); }
    RecordingPainter* altPainterOut() const { return m_alt.get(); }
    // The calls of the painter given back last (either kind).
    QStringList lastCalls;
    int32_t refCount() const { return m_ref; }

private:
    HRESULT _get(std::unique_ptr<RecordingPainter>& slot, const char* op, zpt::PainterExt** out);
    HRESULT _release(std::unique_ptr<RecordingPainter>& slot, const char* op, zpt::PainterExt* painter);
    Host* m_host;
    int32_t m_ref = 1;  // the host's
    std::unique_ptr<RecordingPainter> m_painter, m_alt;
};

}  // namespace hostsim
