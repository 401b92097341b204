// The selection handler of a SmartArt node's picture-placeholder layer: a
// click or tap on the empty placeholder opens the host's picture dialog, and
// the chosen picture becomes the node's stretched picture fill in place of
// the placeholder, as one "ChangePicture" step.
#pragma once
#include <QString>

#include "frame/uil_bases.h"
#include "host/dialog_host.h"
#include "host/export_macro.h"

namespace drawing::smartart {

// What the picture dialog is opened with: the open dialog's parameters and
// the tag of the feature that asks.
struct PictureDialogRequest {
    QString defaultExt;
    QString filter;
    int filterIndex = 1;
    QString title;
    uint32_t options = 0;
    QString initialDir;
    QString businessFrom;
};
// Runs the host's file dialog (12295) for a request; the result with a
// reference. The module hands it over at bring-up: the dialog's parameter
// list is the command side's.
using RunPictureDialog = HRESULT (*)(IZShellService* shell, const PictureDialogRequest& request,
                                     IZShellResult** result);

class DGUIL_EXPORT ZSmartArtPicturePlaceHolderHandler : public ZSelectionUil {
public:
    ZSmartArtPicturePlaceHolderHandler() = default;
    ~ZSmartArtPicturePlaceHolderHandler() override = default;

    // The move shows the cursor of what lies under the pointer; a press
    // inserts the picture; anything else is swallowed.
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    // A tap presses where it lands.
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;

    void setPictureDialog(RunPictureDialog run) { m_runDialog = run; }

    // The dialog's filter and first folder, made once for the process.
    static const QString& pictureFilter();
    static const QString& picturesFolder();

private:
    HRESULT _insertPicture();
    RunPictureDialog m_runDialog = nullptr;
};

}  // namespace drawing::smartart
