/*
 * Inserts a picture into the drawing layer at the current position and shows the item as checked
 * meanwhile. Exec and Get share the static flag s_bChecked, so the check does not depend on which
 * handler instance is asked.
 */
#include "commands/cmd_insert_picture.h"

#include "commands/insert_media.h"
#include "frame/shape_helpers.h"
#include "host/layer.h"
#include "host/selection.h"

int32_t ZCmdInsertPicture::s_bChecked = 0;

HRESULT ZCmdInsertPicture::Exec(const GUID*, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) {
    AbstractLayerControl* layer = dg_Uilhelper::drawingLayerAtCurrentPosition(m_context);
    if (!layer) return status::kFail;
    // Raised just around the call; the status is kept in hr so that the flag drops after a failed
    // insertion too.
    s_bChecked = 1;
    const HRESULT hr = _DgCmdInsertPicture(id, opt, pump, app, layer, nullptr);
    s_bChecked = 0;
    return hr;
}

HRESULT ZCmdInsertPicture::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kPointer;
    item->setEnabled(m_context && m_context->isCommandEnabled());
    item->setChecked(s_bChecked == 1);
    return status::S_OK_;
}

ZCmdInsertPicture& getCmdInsertPicture() {
    static ZCmdInsertPicture s_handler;
    return s_handler;
}
