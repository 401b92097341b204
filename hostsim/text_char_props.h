#pragma once
#include "../src/host/text_edit_host.h"
#include "ref_counted.h"

namespace hostsim {

class ActionSettings;

// A run's character properties as the text stream hands them out: the
// baseline offset (0xE000000D) of a superscript (30) or subscript (-25) run,
// in percent of the size, and the run's action settings (0xA0000002) when it
// is linked.
class TextCharProps final : public RefCounted<IZTextCharProps> {
public:
    // actions: null for a run without a link; one reference is taken.
    TextCharProps(int32_t baselineOffset, ActionSettings* actions);
    ~TextCharProps() override;
    HRESULT getProperty(uint32_t key, int32_t* value) override;
    HRESULT getActionSettings(uint32_t key, IZActionSettingsImpl** out) override;

private:
    int32_t m_baselineOffset;
    ActionSettings* m_actions;
};

}  // namespace hostsim
