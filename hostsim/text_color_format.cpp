/*
 * Reads and writes one colour of a range's characters, the one the member pointer m_color selects,
 * so the same code serves each kind of colour. SetColor turns a drawing colour into a TextColor
 * and applies it to the segments; GetColor merges the characters' colours and converts back.
 */
#include "text_color_format.h"

#include "../src/host/picture.h"

namespace hostsim {

HRESULT TextColorFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // The two interface bases sit at different addresses, so each id needs its own cast before the
    // pointer goes through void**.
    if (iid == iids::IUnknown)
        *out = static_cast<oldapi::VuxColorFormat*>(this);
    else if (iid == iids::VuxColorFormatEx)
        *out = static_cast<oldapi::VuxColorFormatEx*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t TextColorFormat::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT TextColorFormat::SetColor(const drawing::Color& color) {
    if (m_segments.fails(QStringLiteral("ColorFormat.SetColor"))) return status::kFail;
    TextColor c;
    if (color.isEmpty())
        c = TextColor();
    else if (color.isScheme() && color.getScheme() >= 0)
        c = TextColor::scheme(color.getScheme());
    else
        c = TextColor::rgb(color.getRgb());
    return m_segments.apply([&](CharProps& p) { p.*m_color = c; }) ? 0 : status::kFail;
}

HRESULT TextColorFormat::GetColor(drawing::Color& color) {
    const QVector<CharProps> all = m_segments.props();
    if (all.isEmpty()) return status::kFail;
    // Stands for characters that differ; its kind -1 reaches the default case below and comes out
    // as an empty colour.
    const TextColor mixed{-1, 0};
    const TextColor c = TextSegments::common<TextColor>(all, [this](const CharProps& p) { return p.*m_color; }, mixed);
    switch (c.kind) {
    case TextColor::kRgb: color = drawing::Color::fromRgb(c.value); break;
    case TextColor::kScheme: color = drawing::Color::fromScheme(int32_t(c.value)); break;
    default: color = drawing::Color::none(); break;
    }
    return 0;
}

}  // namespace hostsim
