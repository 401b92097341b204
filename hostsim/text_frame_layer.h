#pragma once
#include <QVector>

#include "../src/host/com.h"
#include "../src/host/msg_handler.h"
#include "../src/host/text_frame_layer.h"
#include "sub_layer.h"
#include "text_frame_model.h"

namespace hostsim {

// The layer of a shape's text frame (kind 8): it keeps the text edit filter
// it is handed, gives the shape's automation text frame, and keeps a current
// selection list that a test sets until text editing keeps one
// (hasSelectionList off: the layer keeps none).
class TextFrameLayer final : public SubLayer<drawing::TextFrameLayerControl> {
public:
    explicit TextFrameLayer(Host* host, int shapeId = 0) : SubLayer(host, 8), m_frame(shapeId) {}
    void setTextEditFilter(IZTextEditFilter* filter) override { m_filter = filter; }
    IZTextEditFilter* textEditFilter() override { return m_filter.get(); }
    // A frame of the one shape (range_text_frame.h); 0x80004005 when the
    // shape is gone or has no text frame; fault TextFrameLayer.getTextFrame2.
    HRESULT getTextFrame2(oldapi::VuxTextFrame2** out) override;
    bool getCurrentSelection(QVector<drawing::TextSelRange>& ranges) override;
    // A range of the shape's story over the stretches (each clamped to the
    // story); 0x80070057 for no stretch or a negative one.
    HRESULT createTextRange(const drawing::TextSelRange* ranges, int32_t count,
                            oldapi::VuxTextRange2** out) override;
    drawing::AbstractTextFrame* textFrameInterface() override { return &m_frame; }

    int shapeId() const { return m_frame.shapeId(); }
    bool hasSelectionList = true;
    QVector<drawing::TextSelRange> selection;  // empty: the list holds no range

private:
    zv_comptr<IZTextEditFilter> m_filter;
    TextFrameModel m_frame;
};

}  // namespace hostsim
