/*
 * Reads and switches paragraph markers through the text segments, so a marker is not stored here
 * and each call sees the current paragraphs. Both getters start from the first paragraph's answer
 * and turn it into -2 when another differs; with no paragraphs they fail.
 */
#include "bullet_format.h"

namespace hostsim {

HRESULT BulletFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    // IUnknown goes through one fixed base, so both interfaces give the same identity pointer.
    if (iid == iids::IUnknown || iid == iids::VuxBulletFormat2)
        *out = static_cast<oldapi::VuxBulletFormat2*>(this);
    else if (iid == iids::VuxBulletFormat2Ex)
        *out = static_cast<oldapi::VuxBulletFormat2Ex*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t BulletFormat::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT BulletFormat::get_Visible(oldapi::VuxTriState& v) {
    const QVector<ParaProps> all = m_segments.paragraphs();
    if (all.isEmpty()) return status::kFail;
    const bool first = all.first().marker != 0;
    v = first ? -1 : 0;
    // Bulleted and numbered both count as visible: markers 1, 2 give -1, while 1, 0 give -2.
    for (const ParaProps& p : all)
        if ((p.marker != 0) != first) v = -2;
    return 0;
}

HRESULT BulletFormat::GetType(int32_t, int32_t& type) {
    const QVector<ParaProps> all = m_segments.paragraphs();
    if (all.isEmpty()) return status::kFail;
    type = all.first().marker;
    for (const ParaProps& p : all)
        if (p.marker != type) type = -2;
    return 0;
}

HRESULT BulletFormat::Switch(bool on, bool numbered) {
    if (m_segments.fails(QStringLiteral("BulletFormat2.Switch"))) return status::kFail;
    // With on false, numbered has no effect.
    const int32_t marker = on ? (numbered ? 2 : 1) : 0;
    return m_segments.applyParagraphs([&](ParaProps& p) { p.marker = marker; }) ? 0 : status::kFail;
}

}  // namespace hostsim
