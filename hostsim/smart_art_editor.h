#pragma once
#include "../src/host/smartart_text_frame.h"

namespace hostsim {

class SmartArtGraphic;

// What a graphic's layout allows its nodes' text, for the view's key (1):
// bullets of a node's own while the host shape's prop can.bulletSelf is 1 (by
// default), starting at the second level while its prop bulletlevel2 is 1 (0
// by default). Any other key is allowed nothing.
class SmartArtEditor final : public drawing::smartart::SmartartEditor {
public:
    explicit SmartArtEditor(SmartArtGraphic* graphic) : m_graphic(graphic) {}
    bool supportBulletSelf(int32_t key) override;
    bool supportBulletLevl2InSelf(int32_t key) override;

private:
    bool _answers(int32_t key, const char* prop, int fallback) const;
    SmartArtGraphic* m_graphic;
};

}  // namespace hostsim
