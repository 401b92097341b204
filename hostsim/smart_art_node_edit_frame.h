#pragma once
#include <QVariant>

#include "../src/host/smartart_text_frame.h"

namespace hostsim {

class Host;
class SmartArtTextFrameLayer;
class TextStory;

// An empty node's story showing its prompt: one placeholder object (U+FFFC,
// a run with prompt=1) in a paragraph with prompt=1.
void showNodePrompt(TextStory& story);

// The frame of a SmartArt node's text while it is edited, on the node's
// layer (smart_art_text_frame_layer.h): the plain frame's parts, the node's
// data sync (smart_art_node_text_frame.h) and graphic, and what the node's
// text engine asks of it, each logged `smartart OP NODE ...`:
// frame-lock / frame-unlock (counted in updateLocks), placeholder-filters
// text|select S,L, autosize MODE (the node shape's prop autofit, the one
// before kept) and autosize-reset (puts it back), text-body edit=0|1 and
// text-data S,L. A range's data needs updating while the node shape has
// prop dataupdate=1.
class SmartArtNodeEditFrame final : public drawing::smartart::SmartArtTextFrame {
public:
    SmartArtNodeEditFrame(Host* host, int shapeId, SmartArtTextFrameLayer* layer)
        : m_host(host), m_shapeId(shapeId), m_layer(layer) {}

    int32_t layerType() const override { return 6; }
    AbstractModel* modelObject() override;
    IZOMathMgr* mathManager() override;
    drawing::TextMathDocument* textDocument() override;
    drawing::TextSelection* textSelection() override;
    IZDataSync* dataSync() override;

    drawing::smartart::SmartArt* getSmartart() override;
    // The node shape's prop point.
    int32_t getRefPointId() override;
    void lockUpdate() override;
    void unlockUpdate() override;
    HRESULT updateTextPlaceholderFilters(const TxBeanGCPRange& range) override;
    HRESULT updateSelectPlaceholderFilters(const TxBeanGCPRange& range) override;
    void setAutoSizeMode(int32_t mode) override;
    void resetAutoSize() override;
    void setTextBodyEdit(int32_t on) override;
    bool textBodyNeedsDataUpdate(const TxBeanGCPRange& range) override;
    HRESULT updateTextBodyData(const TxBeanGCPRange& range) override;

    int updateLocks = 0;  // lockUpdate calls less unlockUpdate calls

private:
    void _log(const QString& line) const;
    Host* m_host;
    int m_shapeId;
    SmartArtTextFrameLayer* m_layer;
    bool m_autoSized = false;
    QVariant m_autofitBefore;  // invalid: the shape had none
};

}  // namespace hostsim
