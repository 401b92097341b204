/*
 * Watches mouse moves over a layer and keeps a reference to the web extension under the pointer.
 * When a move finds a different one, or none, the held extension gets a last move event before the
 * new one is stored. Events are answered as not handled, so they travel on.
 */
#include "webext/osr_global_msg_handler.h"

#include "host/hit_codes.h"
#include "host/hit_test.h"
#include "webext/webext_exports.h"

ZOsrGlobalMsgHandler::~ZOsrGlobalMsgHandler() = default;

IZWebExtension* ZOsrGlobalMsgHandler::_extensionAt(int x, int y) const {
    VuxHitTest hit;
    if (!layer() || FAILED(layer()->hitTest(x, y, -1, &hit))) return nullptr;
    if (hit.family != hit::kFamilyWebExtension || !hit.object) return nullptr;
    zv_comptr<IZWebExtensionModel> model;
    if (FAILED(hit.object->QueryInterface(iids::IZWebExtensionModel, model.putVoid())) || !model) return nullptr;
    return model->GetWebExtension();
}

// m_held is emptied before the call, so heldExtension() is already null while the extension
// handles the event.
void ZOsrGlobalMsgHandler::_leave(VUX_ShiftState ss) {
    zv_comptr<IZWebExtension> left = std::move(m_held);
    if (left) left->sendMouse(mouse::kMove, ss, 0, 0, true);
}

HRESULT ZOsrGlobalMsgHandler::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (ev != mouse::kMove) return status::kNotHandled;
    IZWebExtension* under = _extensionAt(x, y);
    // Moves within one extension change nothing; moving onto empty ground leaves the old one and
    // holds null.
    if (under != m_held.get()) {
        _leave(ss);
        m_held = zv_comptr<IZWebExtension>(under);
    }
    return status::kNotHandled;
}

extern "C" HRESULT _Dg_CreateOsrGlobalUil(AbstractLayerControl* layer, IZMsgHandler** out) {
    if (!out) return status::kInvalidArg;
    *out = nullptr;
    zbase::ZComObject<ZOsrGlobalMsgHandler>* handler = nullptr;
    const HRESULT hr = zbase::ZComObject<ZOsrGlobalMsgHandler>::CreateInstance(&handler);
    if (FAILED(hr)) return hr;
    handler->Init(layer);
    *out = handler;
    return status::S_OK_;
}
