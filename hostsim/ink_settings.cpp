#include "ink_settings.h"

#include "com_answers.h"

namespace hostsim {

InkSettings::InkSettings(Host* host) : m_host(host) {
    for (int i = 0; i < kKinds; ++i) {
        colors[i] = qRgba(0, 0, 0, 255);
        widths[i] = 6350;
    }
}

HRESULT InkSettings::QueryInterface(const GUID& iid, void** out) {
    return answerOwn<IZInkSettings>(this, iids::IZInkSettings, iid, out);
}

// A kind outside the pen tab's has no colour (0, invalid once taken with alpha) and no width.
void InkSettings::setPenColor(int32_t kind, QRgb rgba) {
    if (kind >= 0 && kind < kKinds) colors[kind] = rgba;
}

QRgb InkSettings::penColor(int32_t kind) { return kind >= 0 && kind < kKinds ? colors[kind] : 0; }

void InkSettings::setPenWidth(int32_t kind, int32_t width) {
    if (kind >= 0 && kind < kKinds) widths[kind] = width;
}

int32_t InkSettings::penWidth(int32_t kind) { return kind >= 0 && kind < kKinds ? widths[kind] : 0; }

}  // namespace hostsim
