#pragma once
#include <cstdint>

#include "../src/host/smartart_text_frame.h"

namespace hostsim {

// A node's prompt as its text stream hands it out: one placeholder object
// whose state query answers as the character's promptstate property says
// (true unless set to 0).
class PromptTextObject final : public drawing::smartart::SmartArtTextObject {
public:
    explicit PromptTextObject(bool state) : m_state(state) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return uint32_t(++m_ref); }
    uint32_t Release() override;
    int32_t objectType() const override { return drawing::smartart::kPlaceholderObjectType; }
    bool objectState() const override { return m_state; }

private:
    ~PromptTextObject() = default;
    bool m_state;
    int32_t m_ref = 1;
};

}  // namespace hostsim
