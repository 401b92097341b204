/*
 * Starts the host's OLE drag of the selected text: after the host agrees to begin, the mouse
 * capture is released and a new drag source is handed to DoTextOleDrop, whose result goes back to
 * the caller.
 */
#include "host/drag_drop.h"
#include "text/text_drag_source.h"
#include "text/tx_filter_helper.h"

namespace {
template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;
}

HRESULT ZTxFilterHelper::_BeginTextOleDrag() {
    if (!m_selection || !m_host) return status::S_OK_;
    m_dragStart = m_selection->insertionPoint();
    if (!m_selection->isPitch() || !m_transTool) return status::S_OK_;
    if (FAILED(m_host->BeginOleDrop())) {
        m_selection->setDrag(false);
        return 1;
    }
    _releaseSelectionCapture();
    Obj<ZTextDragSource>* source = nullptr;
    if (FAILED(Obj<ZTextDragSource>::CreateInstance(&source))) return status::kOutOfMemory;
    const HRESULT hr = m_host->DoTextOleDrop(source);
    source->Release();
    return hr;
}
