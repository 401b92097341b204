#pragma once
#include <map>
#include <memory>
#include <vector>

#include "../src/host/com.h"
#include "../src/host/msg_handler.h"
#include "../src/host/status.h"
#include "command_param_store.h"
#include "text_frame_layer.h"

namespace hostsim {

class Host;

// What the text commands ask of the host beyond shapes: the command-parameter
// store (offered while hasParamStore is on) and one text-frame layer a framed
// shape, made on first request. It also routes the drawing layer's events
// into text editing: each framed shape's layer gets its control from the
// host's control factory (the creators the library registered) on first use.
class TextServices {
public:
    explicit TextServices(Host* host) : paramStore(host), m_host(host) {}
    ~TextServices();
    TextServices(const TextServices&) = delete;
    TextServices& operator=(const TextServices&) = delete;

    CommandParamStore paramStore;
    bool hasParamStore = true;
    // The page the paragraph dialog opens at (ParagraphFormat2Ex.GetDialogPage).
    int32_t paragraphDialogPage = 0;
    // What the shell's direction-command support answers (text_direction_support.h).
    int32_t directionCommandsAvailable = 1;
    // Null when the shape is gone or has no text frame (prop textframe).
    TextFrameLayer* textFrameLayer(int shapeId);
    // The layer's control (not referenced); null when the factory has no
    // creator for text-frame layers or the shape has no frame.
    LayerUilControl* frameControl(int shapeId);
    // A control that edits the shape's text in place of one of its own frame
    // (a chart text frame's, whose story the shape keeps); held.
    void setFrameControl(int shapeId, LayerUilControl* control) { m_controls[shapeId] = control; }
    // The framed shape whose text is edited; 0 for none.
    int editingShape() const;
    // A mouse event at a layer point: a press outside the edited frame ends
    // its editing first; inside a frame's text the event goes to its layer
    // (in the frame's units), whose answer stands unless it is 0x20001.
    bool routeMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y, HRESULT* result);
    bool routeTouch(const tagVUX_TouchGesture& g, HRESULT* result);
    // The control of the edited frame's layer; null when none is edited.
    LayerUilControl* editingControl();
    // While a frame is edited and the text format painter's record (0x20001)
    // is active, the handlers registered on it are offered the frame's
    // events before its control: each call in registration order, each
    // handler held for its call, until one answers other than 0x20001
    // (true, with that answer). False when none answers.
    template <class F>
    bool offerPainters(F&& call, HRESULT* result) {
        const std::vector<IZSharedMsgHandler*> painters = _activePainters();
        for (IZSharedMsgHandler* h : painters) h->AddRef();
        bool answered = false;
        for (IZSharedMsgHandler* h : painters) {
            if (answered) break;
            const HRESULT hr = call(h);
            if (hr != status::kNotHandled) {
                *result = hr;
                answered = true;
            }
        }
        for (IZSharedMsgHandler* h : painters) h->Release();
        return answered;
    }
    // The drop target the edited frame's layer holds; null when none.
    IZDropTarget* editedDropTarget();
    // An IME notification (809-816) to the edited frame's layer; one its
    // filter leaves (0x20001) goes to the filter's IME handler, as the host
    // hands a plain frame's. False when no frame is edited.
    bool imeMessage(int code, uint64_t w, int64_t l, HRESULT* result);
    // Every frame's filter lets go of its layer and the controls go (host teardown).
    void releaseControls();
    // The shape is going: its frame's filter lets go of the layer, which goes too.
    void shapeRemoved(int shapeId);
    // The topmost framed shape holding a layer point (0: none), and a layer
    // point in the frame's units, whole units down.
    int frameAt(double x, double y) const { return _frameAt(x, y); }
    QPoint toFrame(int shapeId, int x, int y) { return _toFrame(shapeId, x, y); }

private:
    std::vector<IZSharedMsgHandler*> _activePainters();
    // A mouse event at a point of the edited frame, to the painters that
    // claim it (HitControlHandleTypeUil).
    bool _offerMouse(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& at, HRESULT* result);
    int _frameAt(double x, double y) const;
    QPoint _toFrame(int shapeId, int x, int y);
    Host* m_host;
    std::map<int, std::unique_ptr<TextFrameLayer>> m_layers;
    std::map<int, zv_comptr<LayerUilControl>> m_controls;  // released before the layers
    int m_pressFrame = 0;                                   // the frame a button press went to
};

}  // namespace hostsim
