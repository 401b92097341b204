/*
 * Inserts WordArt into the drawing layer at the current position. Exec raises the static
 * s_bChecked for the length of the insertion, and Get turns it into the item's check.
 */
#include "commands/cmd_shape_insert_word_art.h"

#include "commands/insert_word_art.h"
#include "frame/shape_helpers.h"
#include "host/layer.h"
#include "host/selection.h"

int32_t ZCmdShapeInsertWordArt::s_bChecked = 0;

HRESULT ZCmdShapeInsertWordArt::Exec(const GUID*, uint32_t id, OLECMDEXECOPT opt, IDataPump*, IZApplication* app) {
    AbstractLayerControl* layer = dg_Uilhelper::drawingLayerAtCurrentPosition(m_context);
    if (!layer) return status::kFail;
    // Without a layer the flag is never raised; with one it is lowered again whatever status the
    // insertion returns.
    s_bChecked = 1;
    const HRESULT hr = insertWordArt(id, opt, nullptr, app, layer);
    s_bChecked = 0;
    return hr;
}

HRESULT ZCmdShapeInsertWordArt::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kPointer;
    item->setEnabled(m_context && m_context->isCommandEnabled());
    item->setChecked(s_bChecked == 1);
    return status::S_OK_;
}

ZCmdShapeInsertWordArt& getCmdInsertWordArt() {
    static ZCmdShapeInsertWordArt s_handler;
    return s_handler;
}
