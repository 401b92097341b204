#pragma once
#include <QRect>

#include "../src/host/text_edit_host.h"

namespace hostsim {

// The hit-test and layout holder of a frame's text: its layout size, its
// vertical setting and the layout holder's line and flag. It keeps no layout
// of its own: one line a paragraph of the frame's story.
class TextViewHit final : public ZTextViewHitBase {
public:
    explicit TextViewHit(int32_t lines) : m_lines(lines) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override;

    QRect layoutRect() const override { return m_layout; }
    void setLayoutSize(int32_t width, int32_t height) override { m_layout = QRect(0, 0, width, height); }
    void setVertical(bool vertical) override { m_vertical = vertical; }
    bool isVertical() const override { return m_vertical; }
    void resetLayoutHolder(int32_t line, int32_t flag) override {
        highlightedLine = line;
        holderFlag = flag;
    }
    int32_t lineCount() const override { return m_lines; }
    void dropRenderCache() override { ++cacheDrops; }

    int32_t highlightedLine = -1, holderFlag = 0, cacheDrops = 0;

private:
    uint32_t m_refs = 1;
    QRect m_layout;
    bool m_vertical = false;
    int32_t m_lines;
};

}  // namespace hostsim
