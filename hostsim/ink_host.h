#pragma once
#include <QPoint>
#include <optional>

#include "../src/host/ink.h"

namespace hostsim {

class Host;

// The ink host the sandbox gives the ink tool: an origin (none by default),
// a scale (1, 1), and the host's drawing layer; it logs `ink before-insert`,
// `ink inserted NAME` and `ink tool-state`.
class InkHost final : public IZInkHost, public IZInkLayer {
public:
    explicit InkHost(Host* host) : m_host(host) {}
    bool inkOrigin(QPoint* out) override;
    void inkScale(float* sx, float* sy) override;
    void inkLayer(IZInkLayer** out) override;
    void beforeInsertInk() override;
    void inkInserted(drawing::AbstractShape* shape, const QRect* rect) override;
    void toolStateChanged() override;

    // IZInkLayer
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    drawing::ShapeTreeControl* shapeTreeControl() override;

    std::optional<QPoint> origin;
    float scaleX = 1.0f, scaleY = 1.0f;
    bool hasScale = true;   // off: the host leaves the factors as they are
    bool hasLayer = true;   // off: no layer for ink
    QRect lastInserted;     // the rectangle of the last inkInserted
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

// The view's pen-mode flag; a change posts view notification 0x331, logged
// `notify view 0x331 W L`.
class InkPenMode final : public IZInkPenMode {
public:
    explicit InkPenMode(Host* host) : m_host(host) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }
    bool penModeFlag() override { return flag; }
    void setPenModeFlag(bool on) override { flag = on; }
    HRESULT postViewNotify(uint32_t code, uint64_t w, int64_t l) override;

    bool flag = false;
    bool present = true;

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
