#pragma once
#include <QRect>
#include <memory>

#include "../src/host/text_edit_host.h"

namespace hostsim {

class Host;

// The hit-test and layout holder of a frame's text: its layout size, its
// vertical setting, the layout holder's line and flag, the paragraph-end
// mark, and the render cache its fixed-pitch layout of the shape's story
// builds (text_layout.h), with the word stops of the shape's prop wordstops.
// Its shrink-to-fit steps change the shape's story as text_fit.h says and
// lay it out again in the layout size; faults TextViewHit.shrinkStep and
// TextViewHit.growStep.
class TextViewHit final : public ZTextViewHitBase {
public:
    TextViewHit(Host* host, int shapeId) : m_host(host), m_shapeId(shapeId) {}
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
    // The kept layout's lines; 0 without one.
    int32_t lineCount() const override { return m_cache ? m_cache->lineCount() : 0; }
    void dropRenderCache() override;
    // Fault TextViewHit.layoutText; 0x80004005 when the shape is gone.
    HRESULT layoutText(drawing::AbstractTextStream* stream, const QRect& rect) override;
    VuxRenderCache* renderCache() override { return m_cache.get(); }
    VuxLineDrawState* lineDrawState() override { return m_lineDraw.get(); }
    VuxLineDrawState* createLineDrawState(int32_t pos) override;
    // From the kept layout, its layout positions mapped back to the story's.
    bool lineStartOf(int32_t pos, int32_t* start) override;
    bool shrinkTest(const tagRECT& rect, const TxEditEnv& env) override;
    HRESULT shrinkStep(const tagRECT& rect, const TxEditEnv& env, IZTextFont* font) override;
    bool growTest(const tagRECT& rect, const TxEditEnv& env) override;
    HRESULT growStep(const tagRECT& rect, const TxEditEnv& env, IZTextFont* font) override;

    int32_t highlightedLine = -1, holderFlag = 0, cacheDrops = 0, layouts = 0;
    int32_t shrinkSteps = 0, growSteps = 0;

private:
    HRESULT _fitStep(bool shrink);
    uint32_t m_refs = 1;
    Host* m_host;
    int m_shapeId;
    QRect m_layout;
    bool m_vertical = false;
    std::unique_ptr<VuxRenderCache> m_cache;
    std::unique_ptr<VuxLineDrawState> m_lineDraw;
};

}  // namespace hostsim
