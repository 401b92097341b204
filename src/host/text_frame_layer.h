// The layer of one shape's text frame while its text is edited (kind 8), and
// the text-frame interface a layer may offer.
#pragma once
#include <QVector>

#include "layer.h"
#include "text_frame.h"

struct IZImeContext;
struct IZTextDragService;

namespace oldapi {
struct VuxTextFrame2;
struct VuxTextRange2;
}  // namespace oldapi

struct IZOMathMgr;

namespace drawing {

class TextMathDocument;
class TextSelection;

// What a layer tells of the text frame it stands on.
class AbstractTextFrame {
public:
    virtual ~AbstractTextFrame() = default;
    // The kind of the layer the frame is edited in (8 for a drawing shape's text frame).
    virtual int32_t layerType() const = 0;
    // The host's model object behind the frame; null when there is none.
    virtual AbstractModel* modelObject() = 0;
    // The equation manager of the frame's text, not referenced; null when it has none.
    virtual IZOMathMgr* mathManager() { return nullptr; }
    // The frame's text document and the selection of its edited text; not
    // owned, null when it has none.
    virtual TextMathDocument* textDocument() { return nullptr; }
    virtual TextSelection* textSelection() { return nullptr; }
    // The frame's data sync (a SmartArt node's); not referenced, null when none.
    virtual IZDataSync* dataSync() { return nullptr; }
};

// The host's test that a model object is a shape tree.
bool isShapeTreeModel(AbstractModel* model);

// A stretch of a frame's text: the first character and the count.
struct TextSelRange {
    int32_t start = 0;
    int32_t length = 0;
    bool operator==(const TextSelRange& o) const { return start == o.start && length == o.length; }
};

class TextFrameLayerControl : public AbstractLayerControl {
public:
    // Text editing: the frame's visual, caret and window, the painter source
    // and the parent layer; not owned, null when the layer has none.
    virtual AbstractTextframeVisual* textframeVisual() { return nullptr; }
    virtual IZTextCaret* caret() { return nullptr; }
    virtual IZTextWindow* window() { return nullptr; }
    virtual IZPainterSource* painterSource() { return nullptr; }
    virtual AbstractLayerControl* parentLayerControl() { return nullptr; }
    // The layer's IME context; null when the layer has none.
    virtual IZImeContext* imeContext() { return nullptr; }
    // Dragging the frame's text and dropping data on it (text_drag.h); null
    // when the host offers none.
    virtual IZTextDragService* getTextDragService() { return nullptr; }
    // The layer keeps a reference; null takes the filter away.
    virtual void setTextEditFilter(IZTextEditFilter* filter) = 0;
    // Not referenced; null when none was handed over.
    virtual IZTextEditFilter* textEditFilter() = 0;
    // The operations below answer "none" here; the host's text-frame layer overrides them.
    // The automation text frame of the layer's frame, with a reference.
    virtual HRESULT getTextFrame2(oldapi::VuxTextFrame2** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // The current selection: false when the layer keeps no selection list,
    // else true with the selected stretches in order.
    virtual bool getCurrentSelection(QVector<TextSelRange>& ranges) {
        ranges.clear();
        return false;
    }
    // A point of the layer's view in device pixels as popup menus take it (screen pixels).
    virtual HRESULT deviceToPopup(double x, double y, QPointF* out) {
        if (out) *out = QPointF(x, y);
        return status::kNotImpl;
    }
    // The range factory: one text range of the frame over the stretches, with a reference.
    virtual HRESULT createTextRange(const TextSelRange* ranges, int32_t count, oldapi::VuxTextRange2** out) {
        (void)ranges, (void)count;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
};

}  // namespace drawing
