/*
 * Leads the user through two host dialogs and turns their outcome into a shape. The effect chosen
 * in the gallery is read from the picker object, shapes the starting values of the text dialog,
 * and is used again for the add. The text object works both ways: it is filled before its dialog
 * runs and read back once that dialog is confirmed. Shapes are added only after both dialogs,
 * inside one guarded undo step.
 */
#include "commands/insert_word_art.h"

#include <QString>

#include "bridges/edit_word_art_dlg_obj_param.h"
#include "bridges/insert_word_art_dlg_obj_param.h"
#include "bridges/word_art_edit_text_impl.h"
#include "bridges/word_art_effect_impl.h"
#include "frame/dg_trans_caption.h"
#include "frame/dg_trans_guard.h"
#include "host/bstr.h"
#include "host/dialog_host.h"
#include "host/connector_edit.h"
#include "host/l10n.h"
#include "host/layer.h"
#include "host/ole_insert.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/word_art.h"

namespace {

constexpr uint32_t kGalleryDialog = 20481;
constexpr uint32_t kTextDialog = 20482;
constexpr int32_t kConfirmed = 1;
constexpr int32_t kDataInsertedDrawing = 2;
constexpr float kHostPlaces = -1.0f;

// A missing result object counts as not confirmed.
bool confirmed(IZShellResult* result) { return result && result->getState() == kConfirmed; }

// A text for the add: present and not empty.
bool given(BSTR s) { return s && SysStringLen(s) > 0; }

// Frees the two strings filled in by the text object on every way out of the scope; SysFreeString
// accepts null, so a string that was not filled does no harm.
struct Strings {
    BSTR text = nullptr, font = nullptr;
    ~Strings() {
        SysFreeString(text);
        SysFreeString(font);
    }
};

}  // namespace

HRESULT initWordArtText(WordArtEditTextImpl* text, int32_t effect) {
    if (!text) return status::kPointer;
    const ZDgTransCaption sample = ZDgTransCaption::tr("vux_dguil", "DgUil_VUX_WordArtText", "Your Text Here");
    const QString font = zrt::l10n::getString("DEFAULT_WORDART_TEXT_FONT");
    // The flag is passed on as -1 for italic and 0 for upright: effect 11 starts with -1, effect 5
    // with 0.
    const bool italic = effect == 6 || effect == 11;
    return text->set(utf16Of(sample.text()), utf16Of(font), 36, 0, italic ? -1 : 0);
}

HRESULT insertWordArt(uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app, AbstractLayerControl* layer) {
    if (!app) return status::kInvalidArg;
    IZShellService* shell = app->getShellService();
    if (!shell) return status::kFail;

    zv_comptr<ZInsertWordArtDlgObjParam> galleryParam;
    zv_comptr<WordArtEffectImpl> picker;
    HRESULT hr = ZInsertWordArtDlgObjParam::CreateInstance(galleryParam.put());
    if (SUCCEEDED(hr)) hr = WordArtEffectImpl::CreateInstance(nullptr, picker.put());
    if (FAILED(hr)) return hr;
    galleryParam->SetDialogObject(picker.get());
    zv_comptr<IZShellResult> result;
    HRESULT run = shell->executeCommand(kGalleryDialog, galleryParam.get(), nullptr, 0, 0, result.put());
    // A gallery closed without confirming returns the dialog call's own status, which can be a
    // success code.
    if (FAILED(run) || !confirmed(result.get())) return run;

    int32_t effect = 0;
    picker->getWordArtEffectPreset(&effect);
    // The layer's shapes are fetched before the text dialog, so that nobody types a text that has
    // nowhere to go.
    auto* control = dynamic_cast<drawing::ShapeTreeControl*>(layer);
    zv_comptr<IUnknown> layerShape;
    zv_comptr<IVuxLayerShapes> shapes;
    if (!control || FAILED(control->getLayerShape(layerShape.put())) || !layerShape ||
        FAILED(layerShape->QueryInterface(iids::IVuxLayerShapes, shapes.putVoid())) || !shapes)
        return status::kFail;

    zv_comptr<WordArtEditTextImpl> text;
    zv_comptr<ZEditWordArtDlgObjParam> textParam;
    hr = WordArtEditTextImpl::CreateInstance(text.put());
    if (SUCCEEDED(hr)) hr = initWordArtText(text.get(), effect);
    if (SUCCEEDED(hr)) hr = ZEditWordArtDlgObjParam::CreateInstance(textParam.put());
    if (FAILED(hr)) return hr;
    textParam->SetDialogObject(text.get());
    zv_comptr<IZSelection> selection;
    control->getSelection(selection.put());
    zv_comptr<IZShellResult> textResult;
    run = shell->executeCommand(kTextDialog, textParam.get(), selection.get(), 0, 0, textResult.put());
    if (!confirmed(textResult.get())) return run;

    Strings typed;
    int32_t size = 0;
    int16_t bold = 0, italic = 0;
    text->get(&typed.text, &typed.font, &size, &bold, &italic);
    // Stays the dialog's status when the text or the font is empty; nothing is added then, but the
    // view is still redrawn.
    HRESULT added = run;
    if (given(typed.text) && given(typed.font)) {
        ZDgTransGuard guard(layer, ZDgTransCaption::tr("vux_dguil", "DgUil_VUX_Cmd_InsertWordArt", "Insert WordArt"));
        // No undo step, no change: a shape outside the history could not be taken back.
        if (!guard.isOpen()) {
            added = FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
        } else {
            zv_comptr<oldapi::VuxShape> shape;
            // Any value but 0 counts as on here, 1 as well as -1.
            const oldapi::VuxTriState isBold = bold ? oldapi::kVuxTrue : oldapi::kVuxFalse;
            const oldapi::VuxTriState isItalic = italic ? oldapi::kVuxTrue : oldapi::kVuxFalse;
            added = shapes->AddTextEffect(effect, typed.font, typed.text, float(size), isBold, isItalic, kHostPlaces,
                                          kHostPlaces, shape.put());
            if (SUCCEEDED(added) && shape) {
                shape->Select(oldapi::kVuxTrue);
                _NotifyDataInserted(app->getActiveView(), kDataInsertedDrawing, u"");
                // Reached only with a shape in hand; selecting it and notifying the host come
                // first, while the undo step is still open.
                guard.setCommit();
            }
            // A refused commit took the WordArt back: that is no insertion.
            const HRESULT ended = guard.end();
            // A failure of the add itself is kept; the closing status replaces only a success.
            if (SUCCEEDED(added) && FAILED(ended)) added = ended;
        }
    }
    IZView* view = layer->getView();
    if (!view) return status::kFail;
    view->invalidateRect(nullptr, true);
    return added;
}
