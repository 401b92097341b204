/*
 * Puts pictures, movies and sounds on a drawing layer and shows the messages for failed insertions
 * in co-editing. The command entry points lead to insertMediaFromFile, which lets the user choose
 * files and hands them to insertMediaFiles as one string joined by '|'. That function adds the
 * files within one undo step, selects the new shapes and, unless the context skips it, asks the
 * host's extension service about each; then it closes the step, announces the last shape and
 * repaints. The co-editing messages stand apart from this path and only build texts and show a
 * dialog.
 */
#include "commands/insert_media.h"

#include <QStringList>
#include <algorithm>

#include "bridges/picture_dialogs.h"
#include "frame/dg_trans_caption.h"
#include "frame/dg_trans_guard.h"
#include "host/bstr.h"
#include "host/connector_edit.h"
#include "host/picture_insert.h"
#include "host/resource_path.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/shape_factory.h"

namespace {

constexpr uint32_t kInvalidPictureStyle = 0x20;
// Counted in UTF-16 units, with the terminating null included.
constexpr uint32_t kPathCapacity = 260;
constexpr int32_t kResourceFolder = 4;
// Fills the four fixed float arguments of the add calls and starts off both placements, until an
// inserted shape reports its own.
constexpr float kHostPlaces = -1.0f;
constexpr int32_t kNoLink = 0, kSaveWithDocument = -1;
// The request mode that asks about one shape; notifyNeedCompressPictures uses modes 0 and 1.
constexpr int32_t kSingleShapeMode = 2;
constexpr int kListedExtensions = 3;
// The co-editing messages' dialog: its buttons, default, icon and options.
// A BSTR freed on every way out.
struct Bstr {
    // The value may be null when the allocation fails, so users test get() before passing it on;
    // SysFreeString accepts null. Copying is barred because two copies would free the same string.
    explicit Bstr(const QString& s) : value(bstrFromQString(s)) {}
    ~Bstr() { SysFreeString(value); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR get() const { return value; }
    BSTR value;
};

constexpr int32_t kCoopButtons = 5, kCoopDefault = 0, kCoopIcon = 1, kCoopOptions = 0;

// The result carries the key along with the text, and the message dialogs are given both.
ZDgTransCaption dguilTr(const char* key, const char* text) { return ZDgTransCaption::tr("vux_dguil", key, text); }

// The placeholder image of a movie or sound; empty when the host cannot resolve it.
QString placeholderOf(int32_t kind) {
    // Anything but a movie gets the sound image; addMedia has dealt with pictures before it asks
    // for a placeholder.
    const char16_t* name = kind == mediakind::kMovie ? u"movie.bmp" : u"sound.png";
    char16_t buffer[kPathCapacity] = {};
    // The host is offered 259 of the 260 units and the last one is zeroed afterwards, because
    // fromUtf16 without a length reads until it meets a null.
    if (FAILED(_vux_GetFilePath(kResourceFolder, name, buffer, kPathCapacity - 1))) return QString();
    buffer[kPathCapacity - 1] = 0;
    return QString::fromUtf16(buffer);
}

// A kind that is neither picture nor movie is added as a sound, so the caller must have ruled out
// other values, as insertMediaFiles does. Both strings stay allocated until the host's call has
// returned.
HRESULT addMedia(IVuxLayerShapes* shapes, int32_t kind, const QString& file, float place1, float place2,
                 oldapi::VuxShape** out) {
    const Bstr path(file);
    if (!path.get()) return status::kOutOfMemory;
    if (kind == mediakind::kPicture)
        return shapes->AddPicture(path.get(), kNoLink, kSaveWithDocument, kHostPlaces, kHostPlaces, kHostPlaces,
                                  kHostPlaces, place1, place2, out);
    const Bstr placeholder(placeholderOf(kind));
    if (!placeholder.get()) return status::kOutOfMemory;
    if (kind == mediakind::kMovie)
        return shapes->AddMovie(placeholder.get(), path.get(), kNoLink, kSaveWithDocument, kHostPlaces, kHostPlaces,
                                kHostPlaces, kHostPlaces, place1, place2, out);
    return shapes->AddSound(placeholder.get(), path.get(), kHostPlaces, kHostPlaces, kHostPlaces, kHostPlaces, place1,
                            place2, out);
}

// The layer's own application when it names one: the dialog and the insertion both use it.
IZApplication* layerApplication(AbstractLayerControl* layer, IZApplication* given) {
    auto* control = dynamic_cast<drawing::ShapeTreeControl*>(layer);
    IZApplication* own = control ? control->getApplication() : nullptr;
    return own ? own : given;
}

// The host's extension service, or null.
IZExtensionService* extensionsOf(IZApplication* app) {
    IZShellService* shell = app ? app->getShellService() : nullptr;
    return shell ? shell->getExtensionService() : nullptr;
}

// Writes hr only when there is no selection, so the caller must set it to success beforehand. A
// range that cannot be read leaves hr alone and comes back null, which lets the caller treat a
// missing selection as an error and a missing range as nothing to do.
zv_comptr<oldapi::VuxShapeRange> selectedRange(drawing::ShapeTreeControl* control, HRESULT* hr) {
    zv_comptr<IZSelection> selection;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (FAILED(control->getSelection(selection.put())) || !selection) {
        *hr = status::kFail;
        return range;
    }
    oldapi::VuxTriState child = oldapi::kVuxFalse;
    HRESULT got = selection->get_HasChildShapeRange(child);
    if (SUCCEEDED(got))
        got = child ? selection->get_ChildShapeRange(range.put()) : selection->get_ShapeRange(range.put());
    // Drops whatever a failed call may have left in the pointer, so a non-null range means
    // success.
    if (FAILED(got)) range = zv_comptr<oldapi::VuxShapeRange>();
    return range;
}

// The dialog's own status is not passed on. The answer starts at 0 and keeps that value unless the
// dialog writes one, so callers read the outcome from the answer, not from the result. The shell
// must not be null.
HRESULT showCoopMessage(IZShellService* shell, const ZDgTransCaption& msg, const QString& text, int32_t& answer) {
    const ZDgTransCaption caption = dguilTr("DgUil_InsertPictureFailedCaption", "Insert Picture Failed");
    int32_t chosen = 0;
    const HRESULT hr = shell->showMessageDialog(msg.key(), text, caption.text(), kCoopButtons, kCoopDefault,
                                                kCoopIcon, kCoopOptions, chosen);
    answer = chosen;
    (void)hr;
    return status::S_OK_;
}

// In the untranslated text, a count of 3 gives "3 count of picture".
QString countPrefix(int32_t count) {
    return dguilTr("DgUil_InsertPictureCount", "%1 count of picture").text().arg(count);
}

// A single file gets the plain message, and from two files on the count comes first. A count below
// 1 is refused before a dialog is shown.
HRESULT countedMessage(IZShellService* shell, int32_t count, int32_t& answer, const ZDgTransCaption& msg) {
    if (!shell || count < 1) return status::kInvalidArg;
    const QString text = count == 1 ? msg.text() : countPrefix(count) + msg.text();
    return showCoopMessage(shell, msg, text, answer);
}

}  // namespace

// The whole list is checked before the request goes out, so a single null shape cancels it for all
// of them.
HRESULT notifyNeedCompressPictures(IZApplication* app, IUnknown* range, const std::vector<IUnknown*>& shapes,
                                   const QString& from, bool mode) {
    IZExtensionService* extensions = extensionsOf(app);
    if (!extensions || shapes.empty()) return status::kFail;
    QVariantList list;
    for (IUnknown* shape : shapes) {
        if (!shape) return status::kFail;
        // The variant stores the bare pointer without taking a reference, so the caller must keep
        // the shapes and the range alive until the request returns.
        list.append(QVariant::fromValue(shape));
    }
    QMap<QString, QVariant> params;
    params.insert(QStringLiteral("shapeRange"), QVariant::fromValue(range));
    params.insert(QStringLiteral("needCompressShapeList"), list);
    params.insert(QStringLiteral("from"), from);
    return extensions->request(mode ? 1 : 0, params);
}

// Adds each file in turn and makes the new shapes the selection. The first error met is the one
// reported, and handled, which may be null, is set once a file has got past the failure check.
HRESULT insertMediaFiles(IZApplication* app, AbstractLayerControl* layer, bool* handled, int32_t kind,
                         const QString& files) {
    // Another kind is answered with S_FALSE before anything is touched, and handled keeps its
    // value.
    if (kind != mediakind::kMovie && kind != mediakind::kSound && kind != mediakind::kPicture)
        return status::S_FALSE_;
    auto* control = dynamic_cast<drawing::ShapeTreeControl*>(layer);
    app = layerApplication(layer, app);
    // A null layer fails the cast above, so testing control first makes the call on layer valid.
    if (!app || !app->getShellService() || !control || !layer->getContext()) return status::kFail;
    zv_comptr<IUnknown> layerShape;
    zv_comptr<IVuxLayerShapes> shapes;
    if (FAILED(control->getLayerShape(layerShape.put())) || !layerShape ||
        FAILED(layerShape->QueryInterface(iids::IVuxLayerShapes, shapes.putVoid())) || !shapes)
        return status::kFail;
    IZView* view = layer->getView();

    HRESULT result = status::S_OK_;
    // Holds its own references, because last is released at the start of each pass while the list
    // is used after the loop.
    std::vector<zv_comptr<IUnknown>> needCompress;
    zv_comptr<oldapi::VuxShape> last;
    {
        // Opened before the first add, so that all files of one call fall into the same undo step.
        ZDgTransGuard guard(layer, dguilTr("DgUil_VUX_Cmd_InsertPictureFromFile", "Insert Picture"));
        // No undo step, no change: shapes outside the history could not be taken back.
        if (!guard.isOpen()) return guard.notOpenStatus();
        // The placements read back from one shape are handed to the add of the next; the first
        // file gets -1 for both.
        float place1 = kHostPlaces, place2 = kHostPlaces;
        // "a.png|b.png" gives two paths. The empty string is handled apart because split would
        // turn it into one empty path, and the loop would then try to insert it.
        const QStringList paths = files.isEmpty() ? QStringList() : files.split(QLatin1Char('|'));
        int counted = 0;
        for (const QString& path : paths) {
            ++counted;
            // Cleared so that an add which yields no shape cannot leave the previous file's shape
            // to be selected or announced.
            last = zv_comptr<oldapi::VuxShape>();
            const HRESULT added = addMedia(shapes.get(), kind, path, place1, place2, last.put());
            IZShellService* shell = app->getShellService();
            // The first failing file ends the call: with three files and a failure at the second,
            // the first stays in and the third is not tried.
            if (FAILED(added) && shell) {
                const ZDgTransCaption msg = dguilTr("DgUil_VUX_Invalid_Picture", "Unidentifiable picture format.");
                shell->showMessageBox(msg.key(), msg.text(), kInvalidPictureStyle);
                // What went in before this file stays as the one step (committed at its add).
                return added;
            }
            if (handled) *handled = true;
            // A failure gets this far only when there is no shell to show the message. A success
            // without a shape is passed over in the same way.
            if (FAILED(added) || !last) continue;
            guard.setCommit();
            last->get_PlacementFirst(place1);
            last->get_PlacementSecond(place2);
            zv_comptr<IZShapeFactory> state;
            shapes->QueryInterface(iids::IZShapeFactory, state.putVoid());
            // The insert state is read before the selection and the extension request but reset
            // after both, so they run with it still in place.
            const bool resetAfter = state && state->getInsertState() != 0;
            // The first path passes true and the later ones false, which builds up one selection;
            // selectedRange reads it after the loop.
            last->Select(counted == 1 ? oldapi::kVuxTrue : oldapi::kVuxFalse);
            if (!layer->getContext()->skipsPictureAdvice()) {
                IZExtensionService* extensions = extensionsOf(app);
                QMap<QString, QVariant> single;
                single.insert(QStringLiteral("singleShape"), QVariant::fromValue(static_cast<IUnknown*>(last.get())));
                // Compared with S_OK itself, since S_FALSE is also a success code and must not put
                // the shape on the list.
                if (extensions && extensions->request(kSingleShapeMode, single) == status::S_OK_)
                    needCompress.emplace_back(static_cast<IUnknown*>(last.get()));
            }
            if (resetAfter) state->resetInsertState();
        }
        if (!needCompress.empty()) {
            HRESULT selected = status::S_OK_;
            // The range covers what is selected now, while the list holds only the shapes the
            // service answered S_OK for. A missing selection changes the result but does not undo
            // the insertion.
            zv_comptr<oldapi::VuxShapeRange> range = selectedRange(control, &selected);
            if (FAILED(selected))
                result = selected;
            else if (range) {
                std::vector<IUnknown*> listed;
                // These pointers are borrowed from needCompress, which outlives the request.
                for (const auto& s : needCompress) listed.push_back(s.get());
                notifyNeedCompressPictures(app, range.get(), listed, QStringLiteral("insert"), true);
            }
        }
        // A refused commit took the new shapes back: that is no insertion.
        const HRESULT ended = guard.end();
        // An earlier error takes precedence over the one from closing the step.
        if (SUCCEEDED(result) && FAILED(ended)) result = ended;
        // One notice goes out for the whole call, for the shape of the last path. It is sent after
        // the step has closed, and not when the commit was refused.
        if (SUCCEEDED(result) && last) {
            zv_comptr<IUnknown> picture = pictureObjectOf(last.get());
            IZNotifier* notifier = app->getNotifier();
            if (picture && notifier)
                notifier->postNotify(vuxInsertOrChangePictureNotify(app, picture.get(), pictureaction::kInserted));
        }
    }
    if (!view) return status::kFail;
    view->invalidateRect(nullptr, true);
    return result;
}

// The size limit appears only in the text; nothing is measured here, so the caller must already
// have found the files too large and counted them.
HRESULT CoopInsertPicOutSizeMsg(IZShellService* shell, int32_t count, int32_t& answer) {
    return countedMessage(
        shell, count, answer,
        dguilTr("DgUil_InsertLargePictureFailed",
                "Failed to insert picture, the size exceeds 20M, Please compress the image and try again."));
}

HRESULT CoopInsertPicUnsupportFormatMsg(IZShellService* shell, int32_t count, int32_t& answer) {
    return countedMessage(
        shell, count, answer,
        dguilTr("DgUil_InsertCorruptedPictureFailedText",
                "Failed to insert picture, the file may be damaged, Please reselect."));
}

// Names the refused extensions in one message. The count is the number of files and picks the
// wording, while the set supplies the names, so the two may differ: five files can share one
// extension.
HRESULT CoopInsertPicUnsupportExtMsg(IZShellService* shell, const QSet<QString>& extensions, int32_t count,
                                     int32_t& answer) {
    if (!shell || extensions.isEmpty()) return status::kInvalidArg;
    // A QSet has no fixed order, so sorting gives the same message for the same extensions.
    QStringList sorted = extensions.values();
    std::sort(sorted.begin(), sorted.end());
    const QString each = dguilTr("DgUil_UnSupportedFormatByQuote", "Unsupported Format of %1 by coop-edit mode.").text();
    QString list;
    // At most three are spelled out: bmp, heic, tiff and webp list the first three. Each one fills
    // its own copy of the phrase, and the copies are joined.
    for (int i = 0; i < std::min(kListedExtensions, int(sorted.size())); ++i) list += each.arg(sorted[i]);
    if (count == 1) {
        const ZDgTransCaption msg = dguilTr("DgUil_PictureFormatUnsupportedText",
                                            "This picture format %1 is not supported by coop-edit mode. Please reselect.");
        return showCoopMessage(shell, msg, msg.text().arg(list), answer);
    }
    if (count > kListedExtensions) list += dguilTr("DgUil_AndSoOn", "and so on").text();
    const ZDgTransCaption msg = dguilTr("DgUil_PictureFormatUnsupportedTextByCount",
                                        "Failed to insert pictures, The pictures format of %1 are not supported by "
                                        "coop-edit mode. Please reselect.");
    return showCoopMessage(shell, msg, countPrefix(count) + msg.text().arg(list), answer);
}

// Shows the dialog for the kind and inserts what was chosen. The application is settled first, so
// that the dialog and the insertion work with the same one. The pump is passed on only to the
// picture dialog.
HRESULT insertMediaFromFile(IZApplication* app, AbstractLayerControl* layer, bool* handled, int32_t kind,
                            IDataPump* pump) {
    app = layerApplication(layer, app);
    if (!app || !app->getShellService() || !layer || !layer->getContext()) return status::kFail;
    BSTR files = nullptr;
    // Also the answer for a kind that has no dialog, since none of the branches below replaces it.
    HRESULT chosen = status::S_FALSE_;
    if (kind == mediakind::kMovie)
        chosen = _DgVideoDialog(app, utf16Of(dguilTr("DgUil_DlgMovieTitle", "Insert Movie").text()), 0, &files, 1);
    else if (kind == mediakind::kSound)
        chosen = _DgSoundDialog(app, utf16Of(dguilTr("DgUil_DlgSoundTitle", "Insert Sound").text()), 0, &files, 1);
    else if (kind == mediakind::kPicture)
        chosen = _DgPictureDialog(app, utf16Of(dguilTr("DgUil_DlgPictureTitle", "Insert Picture").text()), 1, &files,
                                  1, 0, pump);
    // Copied before the string is freed, and freed before the status is tested, so a dialog that
    // ends without a choice leaks nothing.
    const QString list = qstringFromBstr(files);
    SysFreeString(files);
    // S_FALSE is a success code too, so a SUCCEEDED test would go on to insert without a choice.
    if (chosen != status::S_OK_) return chosen;
    return insertMediaFiles(app, layer, handled, kind, list);
}

HRESULT _DgCmdInsertMedia(uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app, AbstractLayerControl* layer,
                          bool* handled) {
    return insertMediaFromFile(app, layer, handled, mediakind::kMovie, nullptr);
}

HRESULT _DgCmdInsertSound(uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication* app, AbstractLayerControl* layer,
                          bool* handled) {
    return insertMediaFromFile(app, layer, handled, mediakind::kSound, nullptr);
}

// C linkage keeps the name unmangled, so it can be found under this plain name. Of the entry
// points here, this one alone passes its pump on.
extern "C" HRESULT _DgCmdInsertPicture(uint32_t, OLECMDEXECOPT, IDataPump* pump, IZApplication* app,
                                       AbstractLayerControl* layer, bool* handled) {
    return insertMediaFromFile(app, layer, handled, mediakind::kPicture, pump);
}

// For callers that have a control but no command context: the application comes from the control
// itself, and there is no pump.
HRESULT _DoInsertPicture(drawing::ShapeTreeControl* control, bool* handled) {
    if (!control) return status::kFail;
    return insertMediaFromFile(control->getApplication(), control, handled, mediakind::kPicture, nullptr);
}

// Takes two steps, from the shape to its extended interface and from there to the drawing object.
// A null shape or a refused query gives null, and insertMediaFiles then sends no notice.
zv_comptr<IUnknown> pictureObjectOf(oldapi::VuxShape* shape) {
    zv_comptr<IVuxShapeEx> ex;
    zv_comptr<IUnknown> picture;
    if (shape && SUCCEEDED(shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) && ex)
        ex->QueryInterface(iids::IVuxDrawingObject, picture.putVoid());
    return picture;
}
