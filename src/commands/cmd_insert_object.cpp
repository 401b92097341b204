/*
 * Runs the OLE object insertion on the layer of the drawing part and reports when the command is
 * available. Exec takes that layer from the context's document and passes it on to
 * insertOleObject. Get looks at two sources: the context's own enabled state and the security mark
 * of the application's active document.
 */
#include "commands/cmd_insert_object.h"

#include "commands/insert_ole_object.h"
#include "host/document_parts.h"
#include "host/layer.h"
#include "host/security_info.h"
#include "host/selection.h"

namespace {

// A missing application, document or security info counts as not marked, so the command stays
// available then.
bool isSecurityMarked(IZApplication* app) {
    IZDocument* doc = app ? app->getActiveDocument() : nullptr;
    if (!doc) return false;
    zv_comptr<IZSecurityInfo> info;
    doc->getSecurityInfo(info.put());
    return info && info->IsXQMarked() != 0;
}

}  // namespace

HRESULT ZCmdInsertObject::_targetLayer(AbstractLayerControl** out) const {
    *out = nullptr;
    IZDocument* doc = m_context ? m_context->getDocument() : nullptr;
    if (!doc) return status::kFail;
    IZDocumentParts* parts = doc->getPartContainer();
    if (!parts) return status::kFail;
    IZDocumentPart* part = parts->getPart(docpart::kDrawing);
    *out = part ? part->layerControlAtCurrentPosition() : nullptr;
    // Success does not promise a layer: a document without the drawing part also ends here, with
    // *out null.
    return status::S_OK_;
}

HRESULT ZCmdInsertObject::Exec(const GUID*, uint32_t id, OLECMDEXECOPT opt, IDataPump*, IZApplication* app) {
    AbstractLayerControl* target = nullptr;
    const HRESULT hr = _targetLayer(&target);
    if (FAILED(hr)) return hr;
    return insertOleObject(id, opt, nullptr, app, target);
}

HRESULT ZCmdInsertObject::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    if (item) item->setEnabled(m_context && m_context->isCommandEnabled() && !isSecurityMarked(app));
    return status::S_OK_;
}

ZCmdInsertObject& getCmdInsertObject() {
    static ZCmdInsertObject s_handler;
    return s_handler;
}
