// The callout creation filter. A hook filter armed by its share-info record:
// the press makes a provisional callout inside an open transaction, and the
// callout's own tracker computes its geometry as the pointer moves; the
// release makes it the final callout in one undo step. Every other way out
// ends the transaction uncommitted, so no provisional callout is left.
#pragma once
#include "create/callout_create_share_info.h"
#include "create/create_filter_base.h"
#include "host/callout.h"
#include "host/com.h"
#include "host/rubber_record.h"
#include "host/shape.h"

struct IZShapeFactory;
namespace oldapi { struct VuxShape; }

class ZCreateCalloutFilter : public ZCreateFilterBase<CalloutCreateShareInfo> {
public:
    ZCreateCalloutFilter();
    ~ZCreateCalloutFilter() override;

    // Also answers the rubber drawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    // Over a workspace while armed (whatever the document's mode): no handle tool may start there.
    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    // Always 0x20001; for the gallery commands writes the armed item.
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* out) override;
    HRESULT Reset() override;

    // The nested rubber drawer's drawing: the provisional callout, half-transparent.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

    // Ends a callout or the tool: what was not committed goes.
    void ExitFilter();

    // The driver's answers: the press makes the provisional callout, the
    // drag tracks it, the release makes it.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override { return gestureHover(ss, pt); }
    // The release, or Enter (the driver's key drop), makes the callout in
    // the gesture's step; once the driver has ended it, gestureDropped
    // repaints what changed and exits.
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;

protected:
    void _exitTool(int) override { ExitFilter(); }

private:
    HRESULT _beginCallout(VUX_ShiftState ss, int x, int y);
    // The callout's geometry for a pointer point; only while a drag runs.
    void _track(VUX_ShiftState ss, int x, int y);
    // The callout's writes: 0 when it was made. dragged: the drag had
    // started, and the tracked adjustments apply.
    HRESULT _onRelease(VUX_ShiftState ss, int x, int y, bool dragged);
    HRESULT _makeDummy(IZShapeFactory* factory);
    HRESULT _dummyShape(oldapi::VuxShape** out);
    // The record's adjustment values go to the callout, as many as the record holds.
    void _applyAdjustments();
    // The dummy draws itself on the view at the tracked geometry, erasing the band.
    void _eraseWithDummy();

    zv_comptr<IUnknown> m_dummy;
    zv_comptr<IVuxCalloutTracker> m_tracker;
    VuxRubberStruct m_rubber;
    // What the drop made, repainted once it stands.
    bool m_calloutMade = false;
    zv_comptr<oldapi::VuxShapeRange> m_previousRange;
    zv_comptr<IVuxShapeEx> m_madeCallout;
};
