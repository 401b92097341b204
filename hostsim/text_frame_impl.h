#pragma once
#include "../src/host/text_frame.h"

namespace hostsim {

class ShapeRef;

// A shape's text frame (prop textframe) and its control, the same in every
// view context. Its coordinates are the shape visual's own; editing: prop editing.
class TextFrameImpl final : public drawing::TextFrame, public drawing::TextFrameControl {
public:
    explicit TextFrameImpl(ShapeRef* ref) : m_ref(ref) {}
    drawing::TextFrameControl* getControl(AbstractContext* ctx) override;
    IZTextEditFilter* getTextEditFilter() override;
    bool isEditing() const override;
    QRectF rect() const override;
    QTransform transform() const override;
    // The body's sizing option as prop autosize (line_textbox_insert.cpp).
    HRESULT setSizingOption(int32_t option) override;

private:
    ShapeRef* m_ref;
};

}  // namespace hostsim
