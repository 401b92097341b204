/*
 * Reads and writes the shadow of a fixed list of shapes through their props, with no cached state.
 * Getters check their fault themselves and let commonValue reduce the shapes' values to one;
 * setters leave the whole write to writeEvery, passing the operation's name and the prop's key.
 */
#include "shadow_format.h"

#include "effect_values.h"

namespace hostsim {

namespace {
constexpr int32_t kFirstPreset = 1, kLastPreset = 20;
}  // namespace

HRESULT ShadowFormat::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<oldapi::VuxShadowFormat*>(this);
    AddRef();
    return 0;
}

uint32_t ShadowFormat::Release() {
    const int32_t n = --m_ref;
    // The count was copied to n because m_ref is gone after the delete.
    if (n == 0) delete this;
    return uint32_t(n);
}

HRESULT ShadowFormat::get_Visible(oldapi::VuxTriState& v) {
    if (m_host->faults.shouldFail(QStringLiteral("Shadow.get_Visible"))) return status::kFail;
    const double common = commonValue(m_host, m_ids, "shadow", 0);
    // Mixed is tested first, as a nonzero marker would otherwise read as visible.
    v = common == kMixedValue ? oldapi::kVuxMixed : common != 0 ? oldapi::kVuxTrue : oldapi::kVuxFalse;
    return 0;
}

HRESULT ShadowFormat::put_Visible(oldapi::VuxTriState v) {
    return writeEvery(m_host, m_ids, "Shadow", "put_Visible", "shadow", v != 0 ? oldapi::kVuxTrue : 0);
}

HRESULT ShadowFormat::get_Type(int32_t& type) {
    if (m_host->faults.shouldFail(QStringLiteral("Shadow.get_Type"))) return status::kFail;
    // Unlike get_Visible, a kMixedValue result is not translated: it goes out as a number, with
    // success.
    type = int32_t(commonValue(m_host, m_ids, "shadowType", 0));
    return 0;
}

HRESULT ShadowFormat::put_Type(int32_t type) {
    // Type 0, which get_Type gives for an absent prop, is refused here like 21, before anything is
    // written.
    if (type < kFirstPreset || type > kLastPreset) return status::kInvalidArg;
    return writeEvery(m_host, m_ids, "Shadow", "put_Type", "shadowType", type);
}

HRESULT ShadowFormat::get_Transparency(float& v) {
    if (m_host->faults.shouldFail(QStringLiteral("Shadow.get_Transparency"))) return status::kFail;
    v = float(commonValue(m_host, m_ids, "shadowTransparency", 0));
    return 0;
}

HRESULT ShadowFormat::put_Transparency(float v) {
    return writeEvery(m_host, m_ids, "Shadow", "put_Transparency", "shadowTransparency", v);
}

HRESULT ShadowFormat::IncrementOffsetX(float dx) {
    return writeEvery(m_host, m_ids, "Shadow", "IncrementOffsetX", "shadowX", dx, true);
}

HRESULT ShadowFormat::IncrementOffsetY(float dy) {
    return writeEvery(m_host, m_ids, "Shadow", "IncrementOffsetY", "shadowY", dy, true);
}

}  // namespace hostsim
