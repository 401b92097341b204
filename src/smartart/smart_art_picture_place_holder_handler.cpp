/*
 * Turns a press or tap on a node's picture placeholder into a picture fill of that node. A tap is
 * recast as a mouse press, and a press runs _insertPicture, which asks for a file through the
 * callback set with setPictureDialog, finds the picture service and the node's shape from the
 * placeholder's layer, loads the file and changes the shape. The dialog comes before the
 * transaction, so a cancelled dialog opens none. From there on, a return ahead of setCommit leaves
 * the guard to roll the step back.
 */
#include "smartart/smart_art_picture_place_holder_handler.h"

#include <QDir>
#include <QStandardPaths>

#include "frame/dg_trans_guard.h"
#include "frame/gesture_session.h"
#include "host/bstr.h"
#include "host/command.h"
#include "host/dialog_host.h"
#include "host/layer.h"
#include "host/ro_strings.h"
#include "host/smartart_layers.h"
#include "host/smartart_shape.h"
#include "host/smartart_tree.h"
#include "host/zrt.h"

namespace drawing::smartart {

namespace {

constexpr int32_t kNodeLayerKind = 5;
// The placeholder's layer links towards its shape tree; a chain longer than
// this leads nowhere.
constexpr int kMaxLayerLinks = 64;
constexpr uint32_t kInsertOptions = 0x84206;
constexpr int32_t kDialogConfirmed = 1;
// Reading a file into a blip: from the file itself, stored in the document.
constexpr int32_t kLoadFromFile = 1;
constexpr VUX_ShiftState kTapShiftState = 0x8;

QString _tr(const char* key, const char* english) {
    return ZDgTransCaption::tr("vux_smartart", key, english).text();
}

// The name, translated by key, is joined straight to the pattern, which brings its own blank,
// bracketed wildcards and bars: the PNG row gives "Portable Network Graphics (*.png)|*.png|" when
// untranslated. A row without the closing bar has to stay last, or the next label would run into
// its wildcards.
struct FilterRow {
    const char* key;
    const char* name;
    const char* pattern;
};

constexpr FilterRow kFormats[] = {
    {"_vux_SmartArtWinEnhMetaFile", "Windows Enhanced Metafile", " (*.emf)|*.emf|"},
    {"_vux_SmartArtWinMetaFile", "Windows Metafile", " (*.wmf)|*.wmf|"},
    {"_vux_SmartArtJpegFormat", "JPEG File InterChange Format", " (*.jpg;*.jpeg)|*.jpg;*.jpeg|"},
    {"_vux_SmartArtPngFormat", "Portable Network Graphics", " (*.png)|*.png|"},
    {"_vux_SmartArtWinBitmapFormat", "Windows Bitmap", " (*.bmp)|*.bmp|"},
    {"_vux_SmartArtGifFormat", "Graphics Interchange Format", " (*.gif)|*.gif|"},
    // The host's list ends here: a blank between the two wildcards, no closing bar.
    {"_vux_SmartArtTifFormat", "Tag Image File Format", " (*.tif;*.tiff)|*.tif *.tiff"},
};

bool isPress(VUX_MouseEvent ev) { return ev == 0x101 || ev == 0x105 || ev == 0x10101 || ev == 0x10105; }

// The node layer reached from the placeholder's layer through the host's links.
ShapeTreeControl* nodeLayerFrom(AbstractLayerControl* layer) {
    // The starting layer is tested too, and a null layer ends the walk. The first layer of the
    // right kind settles the result: if the cast fails there, the answer is null and the walk does
    // not go on.
    for (int step = 0; layer && step < kMaxLayerLinks; ++step, layer = layer->nextLayer())
        if (layer->layerType() == kNodeLayerKind) return dynamic_cast<ShapeTreeControl*>(layer);
    return nullptr;
}

// The first chosen name of the dialog's result; empty when none.
QString chosenFile(IZShellResult* result) {
    zv_comptr<IROStringsMap> values;
    if (FAILED(result->QueryInterface(iids::IROStringsMap, values.putVoid())) || !values) return QString();
    BSTR names = nullptr;
    const HRESULT got = values->ValueOf(u"FileNames", &names);
    const QString text = SUCCEEDED(got) ? qstringFromBstr(names) : QString();
    // Freed on the failure path as well; SysFreeString accepts null. The section call below keeps
    // what stands before the first bar, so "a.png|b.png" gives "a.png".
    SysFreeString(names);
    return text.section(QLatin1Char('|'), 0, 0);
}

}  // namespace

const QString& ZSmartArtPicturePlaceHolderHandler::pictureFilter() {
    static const QString filter = [] {
        QString f = _tr("_vux_SmartArtAllPicture", "All Pictures") +
                    QLatin1String(" (*.emf;*.wmf;*.jpg;*.jpeg;*.jpe;*.png;*.bmp;*.gif;*.tif;*.tiff)|") +
                    QLatin1String("*.emf;*.wmf;*.jpg;*.jpeg;*.jpe;*.png;*.bmp;*.gif;*.tif;*.tiff|");
        for (const FilterRow& row : kFormats) f += _tr(row.key, row.name) + QLatin1String(row.pattern);
        return f;
    }();
    return filter;
}

const QString& ZSmartArtPicturePlaceHolderHandler::picturesFolder() {
    static const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)).absolutePath();
    return folder;
}

HRESULT ZSmartArtPicturePlaceHolderHandler::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (ev == mouse::kMove) return _vux_SetCursor(x, y, ss);
    if (isPress(ev)) return _insertPicture();
    return status::S_OK_;
}

HRESULT ZSmartArtPicturePlaceHolderHandler::OnTouchGesture(const tagVUX_TouchGesture& g) {
    // The later phases of a tap are swallowed, so one tap opens the dialog once.
    if (g.kind == touchgesture::kTap && g.phase == touchgesture::kBegin) return OnMouse(mouse::kLButtonDown, kTapShiftState, g.x, g.y);
    return status::S_OK_;
}

HRESULT ZSmartArtPicturePlaceHolderHandler::_insertPicture() {
    AbstractLayerControl* placeholder = layer();
    IZApplication* app = placeholder ? placeholder->getApplication() : nullptr;
    IZShellService* shell = app ? app->getShellService() : nullptr;
    // m_runDialog stays null until setPictureDialog is called; a press before that fails here
    // without showing anything.
    if (!shell || !m_runDialog) return status::kFail;
    PictureDialogRequest request;
    request.defaultExt = QStringLiteral("bmp");
    request.filter = pictureFilter();
    request.filterIndex = 1;
    request.title = ZDgTransCaption::tr("vux_dguil", "DgUil_DlgPictureTitle", "Insert Picture").text();
    request.options = kInsertOptions;
    request.initialDir = picturesFolder();
    request.businessFrom = QStringLiteral("FD_Duv_AddPictureToSmartArt");
    IZShellResult* raw = nullptr;
    const HRESULT ran = m_runDialog(shell, request, &raw);
    // Takes over the reference the dialog handed out before the outcome is looked at, so a result
    // that comes with a failure code is released too.
    zv_comptr<IZShellResult> result = zv_comptr<IZShellResult>::adopt(raw);
    if (FAILED(ran) || !result || result->getState() != kDialogConfirmed) return status::kFail;

    ZDgTransGuard guard(placeholder->getTransactionTool(),
                        ZDgTransCaption::tr("vux_smartart", "_vux_SmartArtChangePicture", "ChangePicture"),
                        VuxCommitTrans_Normal, 1);
    if (!guard.isOpen()) return guard.notOpenStatus();
    const QString path = chosenFile(result.get());
    ShapeTreeControl* nodeLayer = nodeLayerFrom(placeholder);
    SmartArtShapeTree* tree = nodeLayer ? nodeLayer->getSmartArtShapeTree() : nullptr;
    HostShapeTree* host = tree ? tree->getHostShapeTree() : nullptr;
    PictureService* pictures = host ? host->getPictureService() : nullptr;
    auto* holder = dynamic_cast<SmartArtPicturePlaceholderControl*>(placeholder);
    drawing::AbstractShape* shape = holder ? holder->getShape() : nullptr;
    SmartArt* smartArt = shape ? SmartArtShape::getSmartArt(shape) : nullptr;
    // The lookups above pass null down the chain, so these two pointers stand for all of them:
    // pictures needs the node layer, its tree and the host tree, while smartArt needs the
    // placeholder control and its shape.
    if (path.isEmpty() || !pictures || !smartArt) return status::kFail;  // the guard rolls back
    int32_t atom = 0;
    const HRESULT loaded = pictures->loadBlip(path, kLoadFromFile, false, &atom);
    if (FAILED(loaded)) return loaded;

    smartArt->mutableDataModel();
    HRESULT hr = status::S_OK_;
    {
        // The lock spans the two shape changes and is let go at the end of this block, before
        // syncDataBeforeCommitTrans runs. The placeholder goes only once the fill is in place.
        TransactionLockGuard lock(nodeLayer, true);
        hr = SmartArtShapeImpl::setPictureFill(shape, atom, true);
        if (SUCCEEDED(hr)) hr = SmartArtShapeImpl::removePicturePlaceholder(shape);
    }
    if (SUCCEEDED(hr)) hr = SmartArtShapeImpl::syncDataBeforeCommitTrans(shape, 0);
    if (FAILED(hr)) return hr;
    guard.setCommit();
    // Ended by hand rather than by the destructor, so that a failed commit reaches the caller.
    // Otherwise the caller gets the success code loadBlip gave.
    const HRESULT committed = guard.end();
    return FAILED(committed) ? committed : loaded;
}

}  // namespace drawing::smartart
