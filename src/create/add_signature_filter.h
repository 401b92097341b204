// The signature placement filter. A hook filter armed by its share-info
// record: it makes nothing itself and opens no transaction; a press on a
// workspace and its release tell the host, through the layer's notifier,
// where the signature goes (4738 with the snapped press point), and every
// way out of the tool tells it the tool has ended (4739).
#pragma once
#include <QPointF>

#include "create/create_filter_base.h"
#include "create/signature_add_share_info.h"

class ZAddSignatureFilter : public ZCreateFilterBase<SignatureAddShareInfo> {
public:
    static constexpr int32_t kPlaceNotify = 4738;
    static constexpr int32_t kEndedNotify = 4739;

    ZAddSignatureFilter() = default;
    ~ZAddSignatureFilter() override;

    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT Reset() override;

    // The driver's answers: the press takes the point, the release places the signature there.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override { return gestureHover(ss, pt); }
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;

    virtual HRESULT OnLRButtonDown(VUX_ShiftState ss, int x, int y);
    virtual HRESULT OnLRButtonUp(VUX_ShiftState ss, int x, int y);

    // Ends the press and, unless locked, the tool; post: tell the host it ended.
    HRESULT ExitFilter(bool post);

protected:
    void _exitTool(int) override { ExitFilter(true); }

private:
    void _post(int32_t code, const QRectF& rect);
};
