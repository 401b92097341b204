#pragma once
#include "../src/host/text_edit_host.h"
#include "ref_counted.h"

namespace hostsim {

// The action settings of linked text: a run's link=ID. A positive ID is a
// hyperlink (it reports an action); a negative one is settings whose action
// was cleared. The stream hands out one object per ID, so runs of one link
// share it.
class ActionSettings final : public RefCounted<IZActionSettingsImpl> {
public:
    explicit ActionSettings(int32_t id) : m_id(id) {}
    bool hasAction() override { return m_id > 0; }
    int32_t id() const { return m_id; }

private:
    int32_t m_id;
};

}  // namespace hostsim
