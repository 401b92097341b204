/*
 * Runs the host's insert-object dialog on a record that the dialog fills in, then adds the
 * described object to the layer's shapes within one undo step. A cancelled dialog, a protected
 * source file or a layer without shapes ends the command before that step is opened. The step is
 * closed explicitly rather than left to the end of the scope, because its closing status decides
 * whether a successful add still counts.
 */
#include "commands/insert_ole_object.h"

#include "bridges/ole_insert_ui_object.h"
#include "frame/dg_trans_caption.h"
#include "frame/dg_trans_guard.h"
#include "host/connector_edit.h"
#include "host/dialog_host.h"
#include "host/layer.h"
#include "host/shape.h"

namespace {

constexpr int16_t kSet = -1;
constexpr uint32_t kExclamation = 0x30;

// Only -1 counts as set: a flag of 1 gives kVuxFalse, just as 0 does.
oldapi::VuxTriState triState(int16_t flag) { return flag == kSet ? oldapi::kVuxTrue : oldapi::kVuxFalse; }

bool isProtected(const QString& path) {
    const char16_t* p = utf16Of(path);
    return CheckIrm(p) != 0 || _vux_IsSecurityDocFile(p) != 0;
}

HRESULT layerShapes(AbstractLayerControl* layer, IVuxLayerShapes** out) {
    *out = nullptr;
    // A null layer and a layer of another kind both give a null tree, and so the plain failure.
    auto* tree = dynamic_cast<drawing::ShapeTreeControl*>(layer);
    zv_comptr<IUnknown> layerShape;
    if (!tree || FAILED(tree->getLayerShape(layerShape.put())) || !layerShape) return status::kFail;
    // The reference from the query goes to the caller, who has to release it.
    if (FAILED(layerShape->QueryInterface(iids::IVuxLayerShapes, reinterpret_cast<void**>(out))) || !*out)
        return status::kFail;
    return status::S_OK_;
}

}  // namespace

HRESULT insertOleObject(uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app, AbstractLayerControl* layer) {
    // A null application would be read through below; refuse it as the other insertions do.
    if (!app) return status::kInvalidArg;
    IZShellService* shell = app->getShellService();
    if (!shell) return status::kFail;

    zbase::ZComObject<ZOleInsertUiObject>* record = nullptr;
    HRESULT hr = zbase::ZComObject<ZOleInsertUiObject>::CreateInstance(&record);
    if (FAILED(hr)) return hr;
    // Holds the record until the function returns, since its fields are still read after the
    // dialog has closed.
    zv_comptr<IZOleInsertUi> held = zv_comptr<IZOleInsertUi>::adopt(record);
    zv_comptr<IZShellResult> result;
    hr = shell->executeCommand(hostcmd::kInsertObjectDialog, record, nullptr, 0, 0, result.put());
    // Without a result object the state counts as 0, neither cancelled nor confirmed, and ends in
    // the failure below.
    const int32_t state = result ? result->getState() : 0;
    if (state == 2) return 1;
    if (state != 1) return status::kFail;

    const QString path = record->filePath();
    if (isProtected(path)) {
        const ZDgTransCaption msg = ZDgTransCaption::tr(
            "vux_vuxcomm", "_vux_zrim_Error_insertOleInvalid",
            "Permission for %1 is currently restricted. Files with restricted permission cannot be inserted into "
            "this document.");
        QString text = msg.text();
        text.replace(QLatin1String("%1"), path);
        shell->showMessageBox(msg.key(), text, kExclamation);
        return status::kFail;
    }
    zv_comptr<IVuxLayerShapes> shapes;
    if (FAILED(layerShapes(layer, shapes.put()))) return status::kFail;

    // Only an object made from a file, or shown as its icon, names the file.
    const bool passPath = record->flag(1) == kSet || record->flag(2) == kSet;
    const QString className = record->className(), iconFile = record->iconFile(), iconLabel = record->iconLabel();
    zv_comptr<oldapi::VuxShape> shape;
    ZDgTransGuard guard(layer, ZDgTransCaption::tr("vux_dguil", "Insert OLE Object", "DgUil_VUX_Cmd_InsertOle"));
    // No undo step, no change: an object outside the history could not be taken back.
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    hr = shapes->AddOLEObject(-1.0f, -1.0f, -1.0f, -1.0f, utf16Of(className), passPath ? utf16Of(path) : nullptr,
                              triState(record->flag(3)), utf16Of(iconFile), record->iconIndex(), utf16Of(iconLabel),
                              triState(record->flag(2)), shape.put());
    // A failed add leaves the step uncommitted, and its status is returned whatever closing the
    // step reports.
    guard.setCommit(SUCCEEDED(hr));
    // A refused commit took the object back: that is no insertion.
    const HRESULT ended = guard.end();
    if (SUCCEEDED(hr) && FAILED(ended)) return ended;
    // Selecting waits until the step has closed, so an object that was taken back is not selected.
    if (SUCCEEDED(hr) && shape) shape->Select(oldapi::kVuxTrue);
    return hr;
}
