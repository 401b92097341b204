// The text format painter of one edited text frame: while its record is
// active it picks up the character format of the frame's selection and gives
// it to the text selected when the left button is released (or to the keys'
// and touch's paste). One application clears the record unless it is locked;
// Escape, the painter's own command and the commands of three groups clear it
// at once. The engine of the frame makes it and keeps it.
#pragma once
#include <QPointF>

#include "frame/text_fmt_painter_share_info.h"
#include "frame/zmsg_handler.h"
#include "host/text_edit_host.h"
#include "host/text_frame_layer.h"

namespace oldapi { struct VuxTextRange2; }

class ZTextFormatPainter : public ZMsgHandler<IZSharedMsgHandler> {
public:
    ZTextFormatPainter() = default;
    ZTextFormatPainter(const ZTextFormatPainter&) = default;
    ZTextFormatPainter& operator=(const ZTextFormatPainter&) = default;
    ~ZTextFormatPainter() override;

    // The frame's layer is both the handler's layer and the painter's frame.
    HRESULT Init(drawing::TextFrameLayerControl* frame);

    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* out) override;
    HRESULT Reset() override;

    // Stores the format of the frame's selection in the record; a copy that
    // fails stores nothing and answers its failure.
    virtual HRESULT PickupTextFormat();
    virtual HRESULT OnLButtonUp(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y);
    // A range over the frame's current selection and the selection's
    // stretch (start, length; -1, -1 when the frame has no text selection);
    // remember keeps the selection to select again after an application.
    virtual HRESULT GetCurrTextRange(oldapi::VuxTextRange2** out, TxBeanGCPRange* range, int remember);

    // Gives the held format to the target ranges of the frame's selection.
    HRESULT ApplyTextFormat();
    HRESULT ExitUil();
    // The filter manager's record, looked up once; registers this painter on
    // it whenever it is active. Null when the manager has none.
    TextFmtPainterShareInfo* getTextFmtPainterShareInfo();

protected:
    HRESULT OnMouseMove(VUX_ShiftState ss, int x, int y);
    // Painting: cursor 21. Restoring: the cursor of what lies under the last point.
    HRESULT SetCursor(bool restore);

private:
    bool _isActive();
    // Clears the record, when there is one.
    void _clearShareInfo();
    void _forgetSelection();

    bool m_registered = false;
    drawing::TextSelection* m_rememberedSelection = nullptr;  // the frame's, not owned
    TxBeanGCPRange m_range{-1, -1};
    TextFmtPainterShareInfo* m_shareInfo = nullptr;  // the filter manager's
    QPointF m_lastPoint;
    drawing::TextFrameLayerControl* m_frame = nullptr;  // not owned: the frame's layer holds the engine
};
