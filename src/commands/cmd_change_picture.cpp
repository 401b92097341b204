/*
 * Puts a picture file chosen by the user into the selected shape, either by replacing a picture or
 * by filling a shape. Both commands take shape 1 of the selection, ask for the file, open an undo
 * step, make the change and let endChange commit it or roll it back. Changing a picture keeps the
 * old frame and crops to it, while filling shows the picture whole. The fill command hands over to
 * the change command whenever its own enable test fails, so button state and action follow the
 * same test.
 */
#include "commands/cmd_change_picture.h"

#include <cmath>

#include "commands/insert_media.h"
#include "bridges/picture_dialogs.h"
#include "commands/picture_fit.h"
#include "commands/shape_range_reads.h"
#include "frame/dg_trans_caption.h"
#include "frame/dg_trans_guard.h"
#include "host/bstr.h"
#include "host/command.h"
#include "host/dialog_host.h"
#include "host/fill_format.h"
#include "host/picture.h"
#include "host/picture_insert.h"
#include "host/selection.h"
#include "host/layer.h"
#include "host/layer_uil_control.h"
#include "host/shape.h"
#include "host/smartart_shape.h"
#include "host/usage_collector.h"
#include "host/visual.h"
#include "host/zrt.h"

namespace {

constexpr uint32_t kInvalidPictureStyle = 0x20;
constexpr double kNoSize = 1e-12;
// A SmartArt node: the drawing shape's kind and the kind of its shape tree.
constexpr int32_t kSmartArtKind = 8;
constexpr int32_t kNodeShapeTree = 5;
// A node's fill goes through the host's fill type 4 before it takes the picture.
constexpr int32_t kNodePictureFillType = 4;
constexpr int32_t kVisible = -1;
constexpr int32_t kFillProperty = 0;

ZDgTransCaption dguilTr(const char* key, const char* text) { return ZDgTransCaption::tr("vux_dguil", key, text); }

// The selection's range (its child range when it has one).
HRESULT selectedRange(IZApplication* app, zv_comptr<oldapi::VuxShapeRange>& range) {
    zv_comptr<IZAppSelection> selection;
    if (!app || FAILED(app->getSelection(selection.put())) || !selection) return status::kFail;
    oldapi::VuxTriState hasChildren = oldapi::kVuxFalse;
    // If the question about child shapes fails, the plain shape range is used.
    const HRESULT got = SUCCEEDED(selection->get_HasChildShapeRange(hasChildren)) && hasChildren != oldapi::kVuxFalse
                            ? selection->get_ChildShapeRange(range.put())
                            : selection->get_ShapeRange(range.put());
    if (FAILED(got)) return got;
    // Success without a range is turned into a failure, so callers may use the range unchecked
    // after a success.
    return range ? status::S_OK_ : status::kFail;
}

// Shape 1 of the selection's range, how many the range holds and its kind.
HRESULT firstSelected(IZApplication* app, zv_comptr<oldapi::VuxShape>& out, int32_t* count = nullptr,
                      int32_t* kind = nullptr) {
    zv_comptr<oldapi::VuxShapeRange> range;
    const HRESULT got = selectedRange(app, range);
    if (FAILED(got)) return got;
    int32_t n = 0;
    // An empty range is a failure, not a success with no shape, and leaves the count and kind of
    // the caller as they were.
    if (FAILED(range->get_Count(n)) || n < 1) return status::kFail;
    if (count) *count = n;
    // A range without the extended interface reports kind 0, which the fill command does not count
    // as fillable.
    if (kind) {
        zv_comptr<oldapi::IVuxShapeRangeEx> ex;
        *kind = SUCCEEDED(range->QueryInterface(iids::IVuxShapeRangeEx, ex.putVoid())) && ex ? ex->rangeKind() : 0;
    }
    // The range counts from 1.
    return range->Item(1, out.put());
}

bool isPictureShape(drawing::AbstractShape* core) {
    if (!core) return false;
    drawing::Fill* fill = core->isPicture() ? core->mutablePicture() : nullptr;
    // SVG content is enough on its own, so a shape can pass this test and still have no picture
    // fill; callers have to check the fill themselves.
    return (fill && fill->mutableBlip()) || core->hasSvg();
}

// The chosen file, or the dialog's own answer (1 is a cancel).
HRESULT chooseFile(IZApplication* app, const ZDgTransCaption& title, IDataPump* pump, QString& file) {
    // The string starts as null and is freed here after its text is copied; freeing null is
    // allowed, so a dialog that returns no string needs no separate path.
    BSTR files = nullptr;
    const HRESULT chosen = _DgPictureDialog(app, utf16Of(title.text()), 0, &files, 1, 0, pump);
    file = qstringFromBstr(files);
    SysFreeString(files);
    // Success with an empty name becomes the cancel answer. Cancel is not a failure code, so
    // callers must compare with S_OK; a FAILED test would let it through.
    if (chosen == status::S_OK_ && file.isEmpty()) return status::S_FALSE_;
    return chosen;
}

void showInvalidPicture(IZApplication* app) {
    // Needs a non-null application; a missing shell service only means that no message appears.
    IZShellService* shell = app->getShellService();
    const ZDgTransCaption msg = dguilTr("DgUil_VUX_Invalid_Picture", "Unidentifiable picture format.");
    if (shell) shell->showMessageBox(msg.key(), msg.text(), kInvalidPictureStyle);
}

// The new picture is framed by the host; it goes back into the old frame,
// cropped to it.
HRESULT keepFrame(drawing::ShapeVisual* visual, drawing::Fill* fill, const QRectF& oldFrame) {
    // A failure here also fails the change as a whole, and endChange then rolls the new picture
    // back.
    if (!fill) return status::kFail;
    const QRectF now = visual->boundingRect();
    // The crop is worked out from both frames before the bounds are reset; afterwards the frame
    // the host gave the new picture could no longer be read.
    const PictureCrop crop = pictureCropFor(oldFrame, now);
    // A picture of no size keeps the bounds the host gave it.
    if (std::abs(now.width()) > kNoSize && std::abs(now.height()) > kNoSize) {
        // The bounds come first, and the crop is not written if they are refused.
        const HRESULT hr = visual->setBounds(oldFrame);
        if (FAILED(hr)) return hr;
    }
    return fill->setSourceRectangle({crop.left, crop.top, crop.right, crop.bottom});
}

// The usage event of a click on a picture command's button.
void reportPictureClick(IZApplication* app, const QString& command) {
    zv_comptr<IZUsageCollector> collector;
    // Reporting is best effort: without a collector the command goes on silently.
    if (FAILED(app->getUsageCollector(collector.put())) || !collector) return;
    collector->Send(QStringLiteral("command_click"), {{QStringLiteral("command"), command},
                                                      {QStringLiteral("component"), QStringLiteral("duv")},
                                                      {QStringLiteral("type"), QStringLiteral("3")}});
}

// The buttons whose clicks are reported, by the pump's id.
struct ClickReport {
    const char* pumpId;
    const char* command;
};
constexpr ClickReport kClickReports[] = {
    {"ChangePictureInPictureToolTabSplit",
     "ZRbCategory:CT_PictureTool|ZRbLogicGroup:RB_AdjustPicture_Settings|ZToolButton:ChangePictureInPictureToolTab,1"},
    {"InsertPictureInInsertTab", "ZMenuWidget:m_changepicture|ZMenuWidgetTriggerItem:InsertPictureInInsertTab"},
};

void reportClickOf(IZApplication* app, IDataPump* pump) {
    // The pump identifies its button through the Qt property "id". A pump that is no QObject, or
    // whose id is not in the table, reports nothing.
    const auto* object = dynamic_cast<const QObject*>(pump);
    if (!object) return;
    const QString id = object->property("id").toString();
    for (const ClickReport& r : kClickReports)
        if (id == QLatin1String(r.pumpId)) reportPictureClick(app, QLatin1String(r.command));
}

// The picture shape takes the file; the host's picture command needs the crop
// tool on a picture not yet cropped.
HRESULT replacePicture(AbstractLayerControl* context, IVuxShapeEx* ex, const QString& file) {
    const HRESULT hr = ex->ChangePicture(utf16Of(file));
    if (FAILED(hr)) return hr;
    // Starting at -1 means that a failed or silent query does not run the crop command; only a
    // reported state of 0 does.
    int32_t cropState = -1;
    // The outcome of the crop command is not passed on; the answer stays that of the picture
    // change.
    if (SUCCEEDED(ex->GetCropState(cropState)) && cropState == 0)
        if (LayerUilControl* uil = context ? context->getUilControl() : nullptr)
            uil->OnCommand(cmdgroup::kShape, cmdid::kCropPicture, cmdopt::kDefault, nullptr);
    return hr;
}

HRESULT fillWithPicture(oldapi::VuxShape* shape, const QString& file) {
    zv_comptr<oldapi::VuxFillFormat> fill;
    const HRESULT hr = shape->get_Fill(fill.put());
    if (FAILED(hr)) return hr;
    return fill ? fill->userPicture(utf16Of(file)) : status::kFail;
}

// A SmartArt node's fill: changed under the shape tree's transaction lock and
// written back into the graphic's data before the step commits.
HRESULT fillNodeWithPicture(AbstractLayerControl* context, oldapi::VuxShape* shape, drawing::AbstractShape* core,
                            const QString& file) {
    zv_comptr<oldapi::VuxFillFormat> fill;
    HRESULT hr = shape->get_Fill(fill.put());
    if (FAILED(hr)) return hr;
    if (!fill) return status::kFail;
    zv_comptr<IVuxFillFormatEx> fillEx;
    // The result is not tested here: a missing interface leaves fillEx null, which becomes
    // kNoInterface below, before the fill is touched.
    fill->QueryInterface(iids::IVuxFillFormatEx, fillEx.putVoid());
    {
        AbstractLayerControl* tree = drawing::smartart::SmartArtShapeImpl::shapeTreeLayer(core);
        // The lock falls back to the command's own layer when the node has no shape tree layer. It
        // lasts only to the end of this block, so the write into the graphic's data runs after it
        // is gone.
        drawing::smartart::TransactionLockGuard lock(tree ? tree : context, true);
        // The three steps form a chain: fill type, then picture, then visibility, each run only if
        // the one before succeeded.
        hr = fillEx ? fillEx->put_FillType(kNodePictureFillType) : status::kNoInterface;
        if (SUCCEEDED(hr)) hr = fill->userPicture(utf16Of(file));
        if (SUCCEEDED(hr)) hr = fill->put_Visible(kVisible);
    }
    // A node with hidden geometry skips the write into the graphic's data.
    if (SUCCEEDED(hr) && !core->isGeometryHidden())
        hr = drawing::smartart::SmartArtShapeImpl::syncDataBeforeCommitTrans(core, kFillProperty);
    return hr;
}

// Ends the change's step: a failed change is told and rolled back; a refused
// commit took the change back, and is the answer.
HRESULT endChange(IZApplication* app, ZDgTransGuard& guard, HRESULT changed) {
    // The message is the same whatever failed, be it the file, the bounds or the crop. Ending the
    // guard without setCommit is what drops the change.
    if (FAILED(changed)) {
        showInvalidPicture(app);
        guard.end();
        return changed;
    }
    // The commit mark has to be set before end(), which acts on it. Success codes other than S_OK
    // are folded into S_OK.
    guard.setCommit();
    const HRESULT ended = guard.end();
    return FAILED(ended) ? ended : status::S_OK_;
}

void notifyChanged(IZApplication* app, oldapi::VuxShape* shape) {
    // The notice carries the picture object as it is after the change, which is why the caller
    // sends it only once the step has ended well.
    IZNotifier* notifier = app->getNotifier();
    zv_comptr<IUnknown> picture = pictureObjectOf(shape);
    if (notifier) notifier->postNotify(vuxInsertOrChangePictureNotify(app, picture.get(), pictureaction::kChanged));
}

}  // namespace

HRESULT ZCmdChangePicture::ChangePicture(IZApplication* app, oldapi::VuxShape* shape, IDataPump* pump) {
    if (!app || !shape) return status::kInvalidArg;
    // The click is reported ahead of the checks and the dialog, so it counts even when the user
    // cancels.
    reportClickOf(app, pump);
    zv_comptr<IVuxShapeEx> ex = rangereads::shapeExOf(shape);
    drawing::AbstractShape* core = getCoreShape(shape);
    drawing::ShapeVisual* visual = core ? core->getVisual(nullptr) : nullptr;
    // Checked before the dialog opens, so the user is not asked for a file that could not be used.
    if (!ex || !core || !visual || !app->getShellService()) return status::kFail;
    // Read before the change, because the host frames the new picture anew and keepFrame needs the
    // old rectangle.
    const QRectF oldFrame = visual->boundingRect();
    QString file;
    const HRESULT chosen = chooseFile(app, dguilTr("DgUil_DlgChangePictureTitle", "Change Picture"), pump, file);
    // A cancel returns before the undo step is opened, so it leaves no trace in the history.
    if (chosen != status::S_OK_) return chosen;
    ZDgTransGuard guard(GetContext(), dguilTr("DgUil_VUX_Cmd_ChangePicture", "Change Picture"));
    // No undo step, no change: a picture changed outside the history could not be taken back.
    if (!guard.isOpen()) return guard.notOpenStatus();
    HRESULT hr;
    // A picture is replaced and put back into its old frame; another shape keeps its geometry and
    // just gets a picture fill.
    if (isPictureShape(core)) {
        hr = replacePicture(GetContext(), ex.get(), file);
        if (SUCCEEDED(hr)) hr = keepFrame(visual, core->mutablePicture(), oldFrame);
    } else {
        hr = fillWithPicture(shape, file);
    }
    hr = endChange(app, guard, hr);
    if (SUCCEEDED(hr)) notifyChanged(app, shape);
    return hr;
}

void ZCmdChangePicture::AttachDlgJyorePictureParam(IDataPump* pump, ZOpenSaveDlgParams* params) {
    attachPictureSourceParams(pump, params);
}

HRESULT ZCmdChangePicture::GetEnable(IZApplication* app, int32_t& enable) {
    // Set first, so that an early return on a failed selection leaves the command disabled.
    enable = 0;
    zv_comptr<oldapi::VuxShape> shape;
    int32_t count = 0;
    const HRESULT hr = firstSelected(app, shape, &count);
    if (FAILED(hr)) return hr;
    zv_comptr<IVuxShapeEx> ex = rangereads::shapeExOf(shape.get());
    // One shape exactly: with two selected the count test already gives 0, even if the first could
    // change its picture.
    enable = count == 1 && ex && ex->CanChangePicture() ? 1 : 0;
    return status::S_OK_;
}

HRESULT ZCmdChangePicture::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump* pump, IZApplication* app) {
    zv_comptr<oldapi::VuxShape> shape;
    const HRESULT hr = firstSelected(app, shape);
    if (FAILED(hr) || !shape) return status::kFail;
    return ChangePicture(app, shape.get(), pump);
}

HRESULT ZCmdChangePicture::GetVisible(IZApplication* app, int32_t& visible) {
    visible = zrt::zcmc::support(QStringLiteral("CommonShowChangePicture")) ? 1 : 0;
    zv_comptr<oldapi::VuxShapeRange> range;
    const HRESULT hr = selectedRange(app, range);
    // A document barcode in the selection overrides the feature answer. If there is no range, the
    // feature answer stands, though the failure is returned.
    if (SUCCEEDED(hr) && range->HasDocumentBarcode()) visible = 0;
    return hr;
}

HRESULT ZCmdChangePicture::Get(uint32_t, void*, IZApplication* app, ICommandItem* item) {
    if (!item) return status::kPointer;
    int32_t enable = 0, visible = 0;
    // The status can be ignored because a failure leaves enable at 0; the returned status is that
    // of the visibility query.
    GetEnable(app, enable);
    const HRESULT hr = GetVisible(app, visible);
    item->setEnabled(enable != 0);
    item->setVisible(visible != 0);
    return hr;
}

HRESULT ZCmdFillPicture::GetEnable(IZApplication* app, int32_t& enable) {
    enable = 0;
    zv_comptr<oldapi::VuxShape> shape;
    int32_t count = 0, kind = 0;
    const HRESULT hr = firstSelected(app, shape, &count, &kind);
    if (FAILED(hr)) return hr;
    // Kind 0, the answer when the extended interface is missing, fails this test. A range of kind
    // 1 holding one shape passes, unless that shape is of the picture type.
    const bool fillable = kind == 1 || kind == 2 || kind == 5;
    enable = count == 1 && fillable && rangereads::typeOf(shape.get()) != oldapi::shapetype::kPicture ? 1 : 0;
    return status::S_OK_;
}

HRESULT ZCmdFillPicture::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump,
                              IZApplication* app) {
    int32_t enable = 0;
    GetEnable(app, enable);
    if (!enable) {
        // The shared change command works on whatever layer was set last, so it needs this
        // command's context before it opens its undo step.
        getCmdChangePicture().SetContext(GetContext());
        return getCmdChangePicture().Exec(group, id, opt, pump, app);
    }
    zv_comptr<oldapi::VuxShape> shape;
    const HRESULT got = firstSelected(app, shape);
    if (FAILED(got)) return got;
    drawing::AbstractShape* core = getCoreShape(shape.get());
    if (!shape || !core) return status::kFail;
    QString file;
    const ZDgTransCaption title = dguilTr("DgUil_VUX_Cmd_FillPicture", "Fill Picture");
    const HRESULT chosen = chooseFile(app, title, pump, file);
    // As in the change command, a cancel leaves before an undo step exists.
    if (chosen != status::S_OK_) return chosen;
    ZDgTransGuard guard(GetContext(), title);
    if (!guard.isOpen()) return guard.notOpenStatus();
    HRESULT hr;
    // The shape's type was not picture, yet its core may still hold one; it is then replaced
    // rather than filled.
    if (isPictureShape(core)) {
        zv_comptr<IVuxShapeEx> ex = rangereads::shapeExOf(shape.get());
        hr = ex ? replacePicture(GetContext(), ex.get(), file) : status::kNoInterface;
        // Shown whole: a picture with SVG content may have no picture fill to reset.
        drawing::Fill* picture = core->mutablePicture();
        // Zero on all four sides removes the crop. Unlike the change command, this path does not
        // restore the old frame.
        if (SUCCEEDED(hr) && picture) hr = picture->setSourceRectangle({0, 0, 0, 0});
    } else {
        // Both tests are needed: the shape's own kind and the kind of its container. Only such a
        // node has data to be written back.
        const bool node = core->getShapeKind() == kSmartArtKind && core->containerKind() == kNodeShapeTree;
        hr = node ? fillNodeWithPicture(GetContext(), shape.get(), core, file) : fillWithPicture(shape.get(), file);
        // The description is emptied only after the fill succeeded, and a failure here rolls the
        // fill back too.
        if (SUCCEEDED(hr)) hr = core->setDescription(QString());
    }
    return endChange(app, guard, hr);
}

HRESULT ZCmdFillPicture::Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) {
    if (!item) return status::kPointer;
    int32_t enable = 0;
    const HRESULT hr = GetEnable(app, enable);
    // Uses the same test as Exec, so the item shows the state of the command that a click would
    // run.
    if (!enable) return getCmdChangePicture().Get(id, reserved, app, item);
    item->setEnabled(true);
    item->setVisible(true);
    return hr;
}

ZCmdChangePicture& getCmdChangePicture() {
    // Made on first call and shared by all callers, so a context set on it stays until the next
    // SetContext.
    static ZCmdChangePicture s_handler;
    return s_handler;
}

ZCmdFillPicture& getCmdFillPicture() {
    static ZCmdFillPicture s_handler;
    return s_handler;
}
