// Handler services mixed in beside a handler's message-handler base. Each
// handler reaches the layer's view, painter and shape tree through
// getShapeTreeControl; the two subclasses say where that control comes from.
//
// Points are layer points as the events carry them (ints); the host works in
// doubles. A zoom of 0 counts as 100 % everywhere here.
#pragma once
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTransform>
#include <cstdint>

#include "frame/dg_trans_caption.h"
#include "frame/snap_tool.h"
#include "host/com.h"
#include "host/cursor_codes.h"
#include "host/events.h"
#include "host/fwd.h"
#include "host/hit_test.h"
#include "host/layer.h"
#include "host/rubber.h"
#include "host/snap.h"
#include "host/transaction.h"

class ZDgUILTransGuard;
class ZGestureSession;

class ZUilBase {
public:
    ZUilBase();

    // A copy would end one transaction twice and release the guide object twice.
    ZUilBase(const ZUilBase&) = delete;
    ZUilBase& operator=(const ZUilBase&) = delete;

    // ---- virtual operations ------------------------------------------------

    // The general hit test: a handle of the shape-tree control's raw hit first,
    // else the shapes of the workspace at the point.
    virtual HRESULT HitTest(int x, int y, oldapi::VuxShape** shape, VUX_HitTest* hit, bool flag);
    // Lets a subclass pick the cursor of a Ctrl-hovered vertex; 0x20001 leaves it to SetMouseCursor.
    virtual HRESULT LetChildrenSetCursor(uint32_t hitCode, VUX_ShiftState ss);
    virtual drawing::ShapeTreeControl* getShapeTreeControl();
    // Ends an open transaction as EndTrans would and releases the guide-line object.
    virtual ~ZUilBase();

    // ---- hit testing -------------------------------------------------------

    // Out shape with a reference (null on failure); the out hit carries the raw hit on failure.
    HRESULT HitTestShapes(int x, int y, IZOpWorkSpace* workspace, oldapi::VuxShape** shape, VUX_HitTest* hit,
                          bool flag);
    // As HitTestShapes without the flag, over range when given (else the
    // workspace's), also for text-frame hits; a miss on another shape-tree
    // control's shape is answered as a body hit on it.
    HRESULT HitTestShapes2(int x, int y, IZOpWorkSpace* workspace, oldapi::VuxShape** shape, VUX_HitTest* hit,
                           oldapi::VuxShapeRange* range);
    // The workspace's shapes, topmost first, each asked itself.
    HRESULT HitTestShapesInRange(int x, int y, IZOpWorkSpace* workspace, oldapi::VuxShape** shape,
                                 VUX_HitTest* hit);
    // option and reserved go to the workspace's handle tester as they are.
    HRESULT HitTestShapeHandles(int x, int y, IZOpWorkSpace* workspace, oldapi::VuxShape** shape, VUX_HitTest* hit,
                                int option, int reserved);
    // 1 on a hit (not 0), 0x80004005 on a miss.
    HRESULT HitTestTextFrame(int x, int y, oldapi::VuxShape** shape, VUX_HitTest* hit);
    // The raw hit in the registry's hit-code scheme.
    HRESULT TranslateHitTestCode(const VuxHitTest& raw, VUX_ShiftState ss, VUX_HitTest* out);
    // A resize code (0x5000A..0x50011) turned by the shape's rotation and flips;
    // any other code, or no shape, unchanged.
    uint32_t GetResizeHandle(uint32_t hitCode, oldapi::VuxShape* shape);
    // 1 unless the shape refuses free rotation.
    int CanFreeRotate(oldapi::VuxShape* shape);
    // Whether a workspace lies under the point and the point inside its rectangle.
    bool IsInWorkSpaceRect(const QPointF& pt);

    // ---- handles and invalidation --------------------------------------------

    HRESULT DrawShapeHandle(zpt::PainterExt* painter, IZSelection* selection);
    HRESULT DrawChildShapeHandle(zpt::PainterExt* painter, IZSelection* selection);
    // Light green circles of radius 45 / scale at the corners of the shape's
    // (0, 0, w, h) box; only two opposite ones for a shape of kind 9.
    HRESULT DrawFreeRotateHandle(zpt::PainterExt* painter, IVuxShapeEx* shape, int w, int h, float scale);
    HRESULT Invalidate(const QRect* rect);
    // 1 for a null or hidden shape.
    HRESULT InvalidateShapeHandle(oldapi::VuxShape* shape);
    // 1 for a null range, else 0.
    HRESULT InvalidateRangeHandle(oldapi::VuxShapeRange* range);
    void FreshSeletState(IZSelection* selection);

    // ---- capture and scrolling -----------------------------------------------

    HRESULT CaptureMouse();
    HRESULT ReleaseMouse();
    HRESULT SetCapture(int x, int y);
    HRESULT SetViewportCapture(int x, int y);
    HRESULT ReleaseCapture();
    HRESULT ReleaseViewportCapture();
    int IsScrolling(int x, int y);
    HRESULT SetScrollRepeat(bool on);
    void ClearMouseButtonState();

    // ---- cursors -------------------------------------------------------------

    HRESULT SetCursor(int cursorCode);
    HRESULT GetCursor(int* cursorCode);
    // The cursor of a hit code; some codes set none and answer 0.
    HRESULT SetMouseCursor(uint32_t hitCode, VUX_ShiftState ss, oldapi::VuxShape* shape);
    // The cursor for whatever lies under the point, resize handles turned with their shape.
    HRESULT ResetMouseCursor(VUX_ShiftState ss, int x, int y);

    // ---- painter -------------------------------------------------------------

    // The shell drawing context's painter, readied by the view; hand it back
    // with ReleaseGpHandle.
    HRESULT GetGpHandle(zpt::PainterExt** painter, bool alternate);
    HRESULT ReleaseGpHandle(zpt::PainterExt* painter, bool alternate);
    // A painter whose release the host refused is kept and given back here:
    // before the next one is asked for, and when a gesture ends. S_OK when
    // none is kept any more.
    HRESULT ReturnKeptPainter();
    // Zoom percentage / 100.
    double GetViewScale();

    // ---- rubber bands ----------------------------------------------------------

    // The rubber service's answer; a failure without a service.
    HRESULT beginRubber(IRubberDrawer* drawer);
    void doRubber();
    void endRubber(IRubberDrawer* drawer);

    // ---- undo transactions ---------------------------------------------------

    // Ends an open transaction first (committed only when it was marked).
    // Returns the status of opening the new one.
    HRESULT StartTrans(const ZDgTransCaption& caption, VuxCommitTransMode mode);
    void RenameTrans(const ZDgTransCaption& caption);
    void CommitTrans();
    void EndTrans();
    // EndTrans with its status: a refused commit (rolled back) is returned;
    // 0 when nothing was open.
    HRESULT EndTransChecked();

    // ---- menus ---------------------------------------------------------------

    // miniToolBar non-zero: the mini toolbar named after the menu comes first.
    HRESULT ShowPopMenu(int x, int y, const QString& menuName, int miniToolBar);

    // ---- guides, snapping ------------------------------------------------------

    HRESULT InitGuideLine();
    // Not owned; null when the shape-tree control offers none.
    ISmartGuidesService* getSmartGuidesService();
    // Fills the snap tool for a drag starting at the point.
    HRESULT ResetSnapTool(int x, int y, const VuxShapeIdSet& excluded);

    // ---- state ---------------------------------------------------------------

    // The points of the handler's gesture session, read only: the session
    // tracks them. (0, 0) for a handler without one.
    QPoint startPoint() const;
    QPoint prevPoint() const;
    QPoint curPoint() const;
    // A gesture session made for this handler binds itself here; its end unbinds it.
    void bindGesture(const ZGestureSession* session) { m_gesture = session; }
    ZSnapTool& snapTool() { return m_snapTool; }
    const ZSnapTool& snapTool() const { return m_snapTool; }
    bool hasOpenTrans() const { return m_transGuard != nullptr; }
    // The open guard's caption; empty when none is open.
    ZDgTransCaption openTransCaption() const;
    int32_t mouseButtonState() const { return m_mouseButtonState; }
    IVuxGuideLine* guideLineObject() const { return m_guideLine; }
    uint64_t guideState() const { return m_guideState; }
    zpt::PainterExt* heldPainter() const { return m_painter; }

protected:
    // Refuses with 0x80004005 while a painter is held.
    HRESULT GetShellDC(bool alternate);
    HRESULT ReleaseShellDC(bool alternate);
    IZApplication* _GetApplication();
    void autoTest_UilTool_Record(int action);

    // Saves the painter and multiplies the shape's transform into it.
    HRESULT _DoTransForm(zpt::PainterExt* painter, IVuxShapeEx* shape);
    HRESULT _RestoreTransForm(zpt::PainterExt* painter);
    HRESULT _DrawCircle(zpt::PainterExt* painter, int x, int y, int radius, const QColor& colour);
    HRESULT _DrawCross(zpt::PainterExt* painter, int x, int y, int halfSize);

    zpt::PainterExt* m_painter = nullptr;
    IZPainterSource* m_painterSource = nullptr;  // owned while set
    QTransform m_transform;
    ZSnapTool m_snapTool;
    ZDgUILTransGuard* m_transGuard = nullptr;  // owned
    int32_t m_mouseButtonState = -1;
    IVuxGuideLine* m_guideLine = nullptr;  // owned
    uint64_t m_guideState = 0;

private:
    HRESULT ShowMiniToolBar(const QString& menuName);

    const ZGestureSession* m_gesture = nullptr;  // the handler's, not owned
    bool m_painterAlternate = false;  // which call handed out the held painter
    // A painter the host refused to take back, still to be given back.
    zpt::PainterExt* m_keptPainter = nullptr;
    bool m_keptAlternate = false;

    IZView* _view();
    IZViewHost* _viewHost();
    // The view's zoom percentage; 100 for a zoom of 0 or no view.
    int _zoomPercent();
    HRESULT _invalidateHandleArea(oldapi::VuxShape* shape);
    // The first shape of range, topmost first, whose own hit test at the point hits.
    bool _convertShapeHit(const VuxHitTest& raw, IVuxShapeEx* ex, IZOpWorkSpace* workspace, oldapi::VuxShape** shape,
                          VUX_HitTest* hit, HRESULT* result);
    HRESULT _hitRangeTopmost(oldapi::VuxShapeRange* range, int x, int y, oldapi::VuxShape** shape,
                             VUX_HitTest* hit);
};

// Keeps the shape-tree control it is given.
class ZLegacyUilBase : public ZUilBase {
public:
    ZLegacyUilBase() = default;
    ZLegacyUilBase(const ZLegacyUilBase&) = delete;
    ZLegacyUilBase& operator=(const ZLegacyUilBase&) = delete;

    drawing::ShapeTreeControl* getShapeTreeControl() override;
    ~ZLegacyUilBase() override;
    virtual HRESULT InitShapeTreeCtrl(drawing::ShapeTreeControl* control);

protected:
    drawing::ShapeTreeControl* m_shapeTreeCtrl = nullptr;
};

// Derives the shape-tree control from a host layer, asked afresh on every use.
class ZDefaultUilBase : public ZUilBase {
public:
    ZDefaultUilBase() = default;
    ZDefaultUilBase(const ZDefaultUilBase&) = delete;
    ZDefaultUilBase& operator=(const ZDefaultUilBase&) = delete;

    // Null without a host layer, a layer or a provider.
    drawing::ShapeTreeControl* getShapeTreeControl() override;
    ~ZDefaultUilBase() override;

    HRESULT InitHost(drawing::IDrawingUilHostLayer* hostLayer, AbstractLayerControl* layer);
    // Where the share-info records live.
    GlobalFilterMgr* getGlobalFilterMgr() const;

    drawing::IDrawingUilHostLayer* hostLayer() const { return m_hostLayer; }
    AbstractLayerControl* boundLayer() const { return m_defaultLayer; }

protected:
    // Tells the application's event sink that an object was inserted.
    void recordInsertEvent();

    drawing::IDrawingUilHostLayer* m_hostLayer = nullptr;
    AbstractLayerControl* m_defaultLayer = nullptr;
};
