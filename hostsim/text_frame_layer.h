#pragma once
#include <QVector>

#include "../src/host/com.h"
#include "../src/host/msg_handler.h"
#include "../src/host/smartart_layers.h"
#include "../src/host/text_frame_layer.h"
#include "drop_target_manager.h"
#include "ime_context.h"
#include "sub_layer.h"
#include "text_caret.h"
#include "text_drag_service.h"
#include "text_frame_model.h"
#include "text_math_document.h"
#include "text_frame_view.h"
#include "text_para_source.h"
#include "text_selection_impl.h"
#include "text_stream.h"
#include "text_window.h"

namespace hostsim {

class TextViewHit;
class OMathManager;

// The layer of a shape's text frame (kind 8): it keeps the text edit filter
// it is handed, gives the shape's automation text frame, and keeps a current
// selection list that a test sets until text editing keeps one
// (hasSelectionList off: the layer keeps none). While the frame is edited
// it gives its filter the frame visual, the text selection, the caret and
// window, its own view (text_frame_view.h) and the drawing layer as parent.
// Its frame interface gives the shape's equation manager (omath_manager.h).
// A SmartArt node's layer (smart_art_text_frame_layer.h) is one of kind 6
// that names its graphic; the others name none.
class TextFrameLayer : public SubLayer<drawing::smartart::SmartArtTextFrameControl> {
public:
    explicit TextFrameLayer(Host* host, int shapeId = 0, int kind = 8);
    ~TextFrameLayer() override;
    drawing::smartart::SmartArt* getSmartArt() override { return nullptr; }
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
    // The shape's frame, or the one a test puts in its place (not owned).
    drawing::AbstractTextFrame* textFrameInterface() override { return frameInPlace ? frameInPlace : &m_frame; }
    drawing::AbstractTextFrame* frameInPlace = nullptr;
    drawing::AbstractTextFrame* shapeFrame() { return &m_frame; }

    IZView* getView() override { return &m_view; }
    // Device pixels of the view to the screen: moved by the view's screen origin.
    HRESULT deviceToPopup(double x, double y, QPointF* out) override;
    IZApplication* getApplication() override;
    drawing::AbstractTextframeVisual* textframeVisual() override;
    IZTextCaret* caret() override { return &m_caret; }
    IZTextWindow* window() override { return &m_window; }
    IZPainterSource* painterSource() override;
    AbstractLayerControl* parentLayerControl() override;
    IZImeContext* imeContext() override { return &m_ime; }
    // Text drag and drop: the frame's service and the layer's own drop
    // targets; the hit test finds the framed shape at a point of the
    // frame's units (family 7, code 0x4000 over text, 0x4001 over a
    // frame's vertically flowing text).
    IZTextDragService* getTextDragService() override { return &m_drag; }
    HRESULT hitTest(double x, double y, int depth, VuxHitTest* out) override;
    DropTargetManager& dropTargets() { return m_dropTargets; }
    void beginTextEdit() override { ++editCalls; }
    void endTextEdit() override { --editCalls; }

    int shapeId() const { return m_frame.shapeId(); }
    bool hasSelectionList = true;
    QVector<drawing::TextSelRange> selection;  // empty: the list holds no range
    int editCalls = 0;                         // begin-edit calls less end-edit calls

    TextSelectionImpl& textSelection() { return m_selection; }
    TextStream& textStream() { return m_stream; }
    TextParaSource& paraSource() { return m_paraSource; }
    TextViewHit* viewHit() { return m_viewHit; }
    OMathManager* mathManager() { return m_math; }
    TextCaret& caretObject() { return m_caret; }
    TextWindow& windowObject() { return m_window; }
    TextFrameView& frameView() { return m_view; }
    ImeContext& ime() { return m_ime; }

private:
    zv_comptr<IZTextEditFilter> m_filter;
    TextFrameModel m_frame;
    TextMathDocumentImpl m_document;
    TextFrameView m_view;
    TextSelectionImpl m_selection;
    TextStream m_stream;
    TextParaSource m_paraSource;
    TextCaret m_caret;
    TextWindow m_window;
    ImeContext m_ime;
    TextViewHit* m_viewHit;  // one reference
    OMathManager* m_math;    // one reference
    TextDragService m_drag{host(), this};
    DropTargetManager m_dropTargets;  // released before the rest of the layer goes
};

}  // namespace hostsim
