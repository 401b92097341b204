// Text orientation and the format pane, anchoring, select all and leaving
// text editing: the commands on a text frame as a whole.
#include <QVariant>

#include "host/command.h"
#include "host/command_ids.h"
#include "host/dialog_host.h"
#include "host/drawing_extension.h"
#include "host/text_frame.h"
#include "text/dg_tx_cmd.h"
#include "text/dg_tx_cmd_rows.h"
#include "text/dg_tx_cmds.h"

namespace {

constexpr int32_t kFormatPaneId = 0x6007;
constexpr int32_t kPaneShownState = 2;
constexpr int32_t kFormatContentSelect = 0x70C;
// The command value that opens the format pane instead of setting an orientation.
constexpr int32_t kOrientationInPane = 6;

// The orientation a command value sets; value 5 keeps 6 and 7 as they are.
int32_t _orientationOf(int32_t value, int32_t current) {
    // Values and orientations are numbered differently: value 2 sets orientation 4 and value 4
    // sets 2. With value 5, a frame at 7 stays at 7, while one at 1 goes to 6. Value 6 has no case
    // because Exec sends it to the format pane first.
    switch (value) {
    case 1: return 1;
    case 2: return 4;
    case 3: return 3;
    case 4: return 2;
    case 5: return current == 6 || current == 7 ? current : 6;
    case 7: return 5;
    default: return -2;
    }
}

// The reverse of _orientationOf and to be changed together with it: value 7 sets orientation 5,
// which reads back as 7. Orientations 6 and 7 both read back as value 5, which is why
// _orientationOf needs the current one to keep them apart.
int32_t _valueOfOrientation(int32_t orientation) {
    switch (orientation) {
    case 1: return 1;
    case 4: return 2;
    case 3: return 3;
    case 2: return 4;
    case 6:
    case 7: return 5;
    case 5: return 7;
    default: return 0;
    }
}

// The anchoring command's values against the frame's vertical anchors.
struct Anchor {
    // One pair serves both directions: Exec looks up the vertical anchor by value, Get the value
    // by vertical anchor.
    int32_t value, vertical;
};
constexpr Anchor kAnchors[] = {{-4160, 1}, {-4108, 3}, {-4107, 4}};
// Exec writes this horizontal anchor every time, and Get reports a value only for frames that have
// it.
constexpr int32_t kPlainHorizontalAnchor = 1;

int32_t _readValue(const GUID* group, IDataPump* pump, uint32_t id) {
    // A missing pump and a value that is not a number both end as 0, which matches no entry of
    // kAnchors and no case of _orientationOf.
    QVariant value(0);
    if (pump) pump->GetData(group, cmdkind::packed(cmdkind::kValue, id & 0xFFFFu), 0, &value);
    bool ok = false;
    const int32_t v = value.toInt(&ok);
    return ok ? v : 0;
}

zv_comptr<oldapi::IVuxTextFrameEdit> _editOf(oldapi::VuxTextFrame2* frame) {
    zv_comptr<oldapi::IVuxTextFrameEdit> edit;
    if (!frame || FAILED(frame->QueryInterface(iids::IVuxTextFrameEdit, edit.putVoid()))) return {};
    return edit;
}

// The edited frame's visual through the frame's edit interface and service; null when a link is missing.
drawing::AbstractTextframeVisual* _editedVisual(oldapi::VuxTextFrame2* frame) {
    zv_comptr<oldapi::IVuxTextFrameEdit> edit = _editOf(frame);
    zv_comptr<oldapi::IVuxTextEditService> service;
    if (!edit || FAILED(edit->QueryInterface(iids::IVuxTextEditService, service.putVoid())) || !service)
        return nullptr;
    // The visual is returned as a raw pointer that the smart pointers here do not keep alive.
    // Callers use it at once and neither store nor release it.
    return service->textframeVisual();
}

}  // namespace

HRESULT DgTxPopUpTaskPane(IZApplication* app, FormatOptionType option, FormatPropertyType property,
                          GroupContentType group) {
    IZMainWindow* window = app ? app->getMainWindow() : nullptr;
    if (!window) return status::kFail;
    IZTaskPaneManager* panes = window->getTaskPaneManager();
    zv_comptr<IZTaskPane> pane;
    if (!panes || FAILED(panes->findPane(kFormatPaneId, pane.put())) || !pane) return status::kFail;
    // Written only when it differs, so a pane area already in this state is left alone.
    if (window->getPaneState() != kPaneShownState) window->setPaneState(kPaneShownState);
    // A pane that cannot be activated is left as it is, and the call still succeeds. Otherwise the
    // notification goes last, to a pane already shown and activated.
    if (pane->canActivate()) {
        pane->show(1);
        pane->activate();
        pane->notify(vuxTaskPaneFormatContentSelectNotify(kFormatContentSelect, pane.get(), option, property, group));
    }
    return status::S_OK_;
}

// ---- orientation -----------------------------------------------------------------------

HRESULT ZDgTxCmdTextDirection::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump,
                                    IZApplication* app) {
    zv_comptr<oldapi::VuxTextFrame2> frame;
    const HRESULT got = textFrame(frame.put());
    if (FAILED(got)) return got;
    const int32_t value = _readValue(group, pump, id);
    // Leaves before the transaction, so opening the pane adds no undo step and does not touch the
    // frame.
    if (value == kOrientationInPane)
        return DgTxPopUpTaskPane(app, FormatOptionType(2), FormatPropertyType(16), GroupContentType(0x4000));
    // If the orientation cannot be read, -2 stands for neither 6 nor 7, and value 5 then sets 6.
    int32_t current = -2;
    frame->get_Orientation(current);
    const int32_t orientation = _orientationOf(value, current);
    runInTransaction(caption(txrows::kTextDirection[0].undo), [&] {
        frame->put_Orientation(orientation);
        return true;
    });
    return got;
}

HRESULT ZDgTxCmdTextDirection::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    // Disabled first, so that the early return below leaves the item disabled.
    item->setEnabled(false);
    zv_comptr<oldapi::VuxTextFrame2> frame;
    if (FAILED(textFrame(frame.put()))) return status::kNotHandled;
    item->setEnabled(true);
    // An orientation that stays at -2 is shown as value 0, the same as an unknown one.
    int32_t orientation = -2;
    frame->get_Orientation(orientation);
    item->setValue(_valueOfOrientation(orientation));
    return status::S_OK_;
}

// ---- anchoring ---------------------------------------------------------------------------

HRESULT ZDgTxCmdBaseLineAlignment::Exec(const GUID* group, uint32_t id, OLECMDEXECOPT, IDataPump* pump,
                                        IZApplication*) {
    zv_comptr<oldapi::VuxTextFrame2> frame;
    const HRESULT got = textFrame(frame.put());
    if (FAILED(got)) return status::kNotHandled;
    const int32_t value = _readValue(group, pump, id);
    runInTransaction(caption(txrows::kBaseLineAlignment[0].undo), [&] {
        // A value outside the table leaves the vertical anchor alone, but the horizontal one is
        // still reset. For example, -4107 gives vertical 4 and horizontal 1.
        for (const Anchor& a : kAnchors)
            if (a.value == value) frame->put_VerticalAnchor(a.vertical);
        frame->put_HorizontalAnchor(kPlainHorizontalAnchor);
        return true;
    });
    return got;
}

HRESULT ZDgTxCmdBaseLineAlignment::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    item->setEnabled(false);
    zv_comptr<oldapi::VuxTextFrame2> frame;
    if (FAILED(textFrame(frame.put()))) return status::kNotHandled;
    item->setEnabled(true);
    int32_t horizontal = 0, vertical = 0;
    // Stays -1 when no table entry describes the frame, for instance with a horizontal anchor
    // other than 1 or a vertical anchor of 2.
    int32_t value = -1;
    // The vertical anchor is read only after the horizontal one has proved plain.
    if (SUCCEEDED(frame->get_HorizontalAnchor(horizontal)) && horizontal == kPlainHorizontalAnchor &&
        SUCCEEDED(frame->get_VerticalAnchor(vertical)))
        for (const Anchor& a : kAnchors)
            if (a.vertical == vertical) value = a.value;
    item->setValue(value);
    return status::S_OK_;
}

// ---- select all and leaving editing --------------------------------------------------

HRESULT ZDgTxCmdSelectAll::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    zv_comptr<oldapi::VuxTextFrame2> frame;
    if (FAILED(textFrame(frame.put()))) return status::kNotHandled;
    zv_comptr<oldapi::IVuxTextFrameEdit> edit = _editOf(frame.get());
    // Having a frame is not enough: selecting goes through its edit interface, and a frame without
    // one leaves the command unhandled. No transaction is opened, as only the selection changes.
    return edit ? edit->selectAll() : status::kNotHandled;
}

HRESULT ZDgTxCmdSelectAll::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    zv_comptr<oldapi::VuxTextFrame2> frame;
    // Looks for the frame alone and does not query the edit interface that Exec also needs.
    const bool has = SUCCEEDED(textFrame(frame.put()));
    item->setEnabled(has);
    return has ? status::S_OK_ : status::kNotHandled;
}

HRESULT ZDgTxCmdExitEdit::Exec(const GUID*, uint32_t, OLECMDEXECOPT, IDataPump*, IZApplication*) {
    zv_comptr<oldapi::VuxTextFrame2> frame;
    if (FAILED(textFrame(frame.put()))) return status::kNotHandled;
    // Leaving is done by the visual, not by the automation frame, so the command is unhandled when
    // any link to the visual is missing.
    drawing::AbstractTextframeVisual* visual = _editedVisual(frame.get());
    if (!visual) return status::kNotHandled;
    visual->leaveTextEdit();
    return status::S_OK_;
}

HRESULT ZDgTxCmdExitEdit::Get(uint32_t, void*, IZApplication*, ICommandItem* item) {
    if (!item) return status::kNotHandled;
    zv_comptr<oldapi::VuxTextFrame2> frame;
    if (FAILED(textFrame(frame.put()))) return status::kNotHandled;
    drawing::AbstractTextframeVisual* visual = _editedVisual(frame.get());
    if (!visual) return status::kNotHandled;
    // The item is shown only during text editing, and visibility and enabled state change
    // together. The early returns above leave the item as it came.
    const bool editing = visual->isTextEdit();
    item->setVisible(editing);
    item->setEnabled(editing);
    return status::S_OK_;
}
