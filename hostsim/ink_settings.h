#pragma once
#include <QColor>
#include <cstdint>

#include "../src/host/ink.h"

namespace hostsim {

class Host;

// The view's pen-tab settings: a colour and a width per pen kind (black and
// 6350 EMU to start with), the pen kind, tool mode, touch switch, eraser
// kind and pass-through switch, each as a test or script set it.
class InkSettings final : public IZInkSettings {
public:
    static constexpr int kKinds = 6;
    explicit InkSettings(Host* host);
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override { return uint32_t(--m_ref); }

    int32_t eraserKind() override { return eraser; }
    void setPenColor(int32_t kind, QRgb rgba) override;
    QRgb penColor(int32_t kind) override;
    void setPenWidth(int32_t kind, int32_t width) override;
    int32_t penWidth(int32_t kind) override;
    void setPenKind(int32_t kind) override { pen = kind; }
    int32_t penKind() override { return pen; }
    void setToolMode(int32_t m) override { mode = m; }
    int32_t toolMode() override { return mode; }
    void setTouchDraw(int32_t on) override { touch = on; }
    int32_t touchDraw() override { return touch; }
    int32_t passThrough() override { return pass; }

    QRgb colors[kKinds];
    int32_t widths[kKinds];
    int32_t pen = 0, mode = 0, touch = 0, eraser = 0, pass = 0;
    bool present = true;  // the view answers the settings' query
    int32_t refCount() const { return m_ref; }

private:
    Host* m_host;
    int32_t m_ref = 1;
};

}  // namespace hostsim
