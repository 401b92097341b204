// The message handler of a web-extension layer, pushed as a hook filter on
// the layer's control: the layer's input goes on to the extension, in the
// extension's own pixels.
#pragma once
#include "frame/zmsg_handler.h"
#include "host/uil_capture.h"
#include "host/web_extension.h"

class OsrShareInfo;

namespace drawing {

// The extension of a web-extension layer's host object; not referenced, null
// when the layer has none.
IZWebExtension* webExtensionOf(AbstractLayerControl* layer);

class ZOsrMsgHandler : public ZMsgHandler<IZSharedMsgHandler> {
public:
    ZOsrMsgHandler() = default;
    ~ZOsrMsgHandler() override = default;

    HRESULT Reset() override { return status::S_OK_; }

    void OnFocusLeave() override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT OnNotify(int code, uint64_t w, int64_t l) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;

    // The visual is in edit state and the extension takes keyboard input.
    virtual bool IsEditState();

    // The layer's extension; not referenced, null when there is none.
    IZWebExtension* GetWebExtension();
    // The filter manager's record of this family; null when it has none.
    OsrShareInfo* GetOsrShareInfo();
    // False while the pointer is held: compositions then wait.
    bool CheckStateForIme();
    void SetEditState(bool on);
    HRESULT OnImeComposition(int code, uint64_t w, int64_t l);
    HRESULT OnImeEndComposition(int code, uint64_t w, int64_t l);

private:
    WebExtensionLayerControl* _webLayer() const;
    WebExtensionOsrVisual* _visual() const;
    // The host layer says the layer takes no input.
    bool _locked() const;
    // The interaction control's pointer capture, with a reference; null when it has none.
    zv_comptr<IZUilCapture> _capture() const;
    bool _captured() const;
    void _releaseCapture() const;
};

}  // namespace drawing
