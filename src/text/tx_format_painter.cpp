// The engine's text format painter: made at Init for the frame's layer, and
// driven by Ctrl+Shift+C and Ctrl+Shift+V.
#include "host/filter_mgr.h"
#include "text/text_format_painter.h"
#include "text/tx_filter_helper.h"

namespace {

template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;

}  // namespace

// Clears the output before creating the object, so a failed creation leaves the caller with null.
HRESULT ZTxFilterHelper::CreateTextFormatPainter(ZTextFormatPainter** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Obj<ZTextFormatPainter>* painter = nullptr;
    const HRESULT hr = Obj<ZTextFormatPainter>::CreateInstance(&painter);
    if (FAILED(hr)) return hr;
    *out = painter;
    return status::S_OK_;
}

void ZTxFilterHelper::_initFormatPainter() {
    // Dropping the old painter first lets this run again, and if creation then fails the field
    // stays null, which the copy, paste and touch paths test for.
    _releaseFormatPainter();
    ZTextFormatPainter* painter = nullptr;
    if (FAILED(CreateTextFormatPainter(&painter)) || !painter) return;
    painter->Init(m_visual ? m_visual->frameLayer() : nullptr);
    m_fmtPainter = painter;
}

void ZTxFilterHelper::_releaseFormatPainter() {
    if (ZTextFormatPainter* painter = m_fmtPainter) {
        // The field is cleared before Release, so code reached during the release can't pick up
        // the outgoing painter.
        m_fmtPainter = nullptr;
        painter->Release();
    }
}

// Leaves the output untouched when there is no shared info, so callers must set their pointer to
// null first, as the ones below do.
void ZTxFilterHelper::GetFormatPainterSharedInfo(TextFmtPainterShareInfo** out) {
    if (!out) return;
    drawing::TextFrameLayerControl* layer = m_visual ? m_visual->frameLayer() : nullptr;
    if (TextFmtPainterShareInfo* info = TextFmtPainterShareInfo::from(layer ? layer->getGlobalFilterMgr() : nullptr))
        *out = info;
}

HRESULT ZTxFilterHelper::_FormatCopy() {
    if (!m_visual || !m_visual->allowsFormatPainting() || !m_fmtPainter) return status::kNotHandled;
    const HRESULT hr = m_fmtPainter->PickupTextFormat();
    // Locks only after a successful pickup; the lock keeps the painting going after a paste, so
    // one copy can serve several pastes.
    if (SUCCEEDED(hr))
        if (TextFmtPainterShareInfo* info = m_fmtPainter->getTextFmtPainterShareInfo()) info->setLocked(true);
    return hr;
}

HRESULT ZTxFilterHelper::_FormatPaste() {
    if (!m_visual || !m_visual->allowsFormatPainting() || !m_fmtPainter) return status::kNotHandled;
    TextFmtPainterShareInfo* info = nullptr;
    GetFormatPainterSharedInfo(&info);
    if (!info) return status::kNotHandled;
    // With no format picked up, the paste succeeds without applying anything, unlike the
    // not-handled results above.
    if (!info->hasTextFormat()) return status::S_OK_;
    return m_fmtPainter->ApplyTextFormat();
}

// True means a painting was active and an application was tried, whatever its result.
bool ZTxFilterHelper::_touchApplyFormatPainter() {
    TextFmtPainterShareInfo* info = nullptr;
    GetFormatPainterSharedInfo(&info);
    if (!info || !info->isActive() || !m_fmtPainter) return false;
    // An application ends a painting that is not locked.
    m_fmtPainter->ApplyTextFormat();
    return true;
}
