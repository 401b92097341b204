/*
 * Answers for whichever shape is being edited at the moment of the call: _edited() asks the host's
 * text services afresh, and the other methods look up that shape's layer or visual from the id.
 * Nothing found is kept between calls, and the object lives by its own reference count, which
 * starts at one.
 */
#include "text_frame_edit.h"

#include "../src/host/command.h"
#include "../src/host/msg_handler.h"
#include "../src/host/command_ids.h"
#include "host.h"
#include "shape_ref.h"
#include "text_frame_layer.h"

namespace hostsim {

HRESULT TextFrameEdit::QueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::IVuxTextFrameEdit)
        *out = static_cast<oldapi::IVuxTextFrameEdit*>(this);
    else if (iid == iids::IVuxTextEditService)
        *out = static_cast<oldapi::IVuxTextEditService*>(this);
    else
        return status::kNoInterface;
    AddRef();
    return 0;
}

uint32_t TextFrameEdit::Release() {
    const int32_t n = --m_ref;
    if (n == 0) delete this;
    return uint32_t(n);
}

int TextFrameEdit::_edited() const {
    const int editing = m_host->textServices.editingShape();
    return editing && m_ids.contains(editing) ? editing : 0;
}

// At most one entry, as the text services name a single editing shape.
QVector<drawing::AbstractTextFrame*> TextFrameEdit::editedTextObjects() {
    QVector<drawing::AbstractTextFrame*> out;
    if (const int id = _edited())
        if (TextFrameLayer* layer = m_host->textServices.textFrameLayer(id)) out.append(layer->textFrameInterface());
    return out;
}

HRESULT TextFrameEdit::selectAll() {
    const int id = _edited();
    TextFrameLayer* layer = id ? m_host->textServices.textFrameLayer(id) : nullptr;
    IZTextEditFilter* filter = layer ? layer->textEditFilter() : nullptr;
    if (!filter) return status::kFail;
    return filter->OnCommand(m_host->commandGroup, cmdid::kSelectAll, 0, nullptr);
}

drawing::AbstractTextframeVisual* TextFrameEdit::textframeVisual() {
    // With ids 4 and 7, editing 7 gives 7; editing 9, which is not among them, falls back to 4.
    const int id = _edited() ? _edited() : (m_ids.isEmpty() ? 0 : m_ids.first());
    // The ids can outlast their shapes, so the model is asked before a reference is fetched.
    ShapeRef* ref = id && m_host->model.find(id) ? m_host->shapeRef(id) : nullptr;
    return ref ? ref->textFrameVisual() : nullptr;
}

}  // namespace hostsim
