/*
 * Answers lookups of one run's character properties, holding a counted reference on the action
 * settings from construction to destruction.
 */
#include "text_char_props.h"

#include "../src/host/text_edit.h"
#include "action_settings.h"

namespace hostsim {

namespace {
constexpr uint32_t kBaselineOffsetKey = 0xE000000Du;
constexpr uint32_t kActionSettingsKey = 0xA0000002u;
}  // namespace

TextCharProps::TextCharProps(int32_t baselineOffset, ActionSettings* actions)
    : m_baselineOffset(baselineOffset), m_actions(actions) {
    if (m_actions) m_actions->AddRef();
}

TextCharProps::~TextCharProps() {
    if (m_actions) m_actions->Release();
}

HRESULT TextCharProps::getProperty(uint32_t key, int32_t* value) {
    if (!value) return status::kPointer;
    // An offset of 0 means none is set: the caller gets kNotFound and *value stays as it was.
    if (key != kBaselineOffsetKey || m_baselineOffset == 0) return txstatus::kNotFound;
    *value = m_baselineOffset;
    return status::S_OK_;
}

HRESULT TextCharProps::getActionSettings(uint32_t key, IZActionSettingsImpl** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (key != kActionSettingsKey || !m_actions) return txstatus::kNotFound;
    // This reference belongs to the caller, who must release it; m_actions keeps its own.
    m_actions->AddRef();
    *out = m_actions;
    return status::S_OK_;
}

}  // namespace hostsim
