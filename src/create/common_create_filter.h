// The creation filter of auto shapes and controls. A hook filter armed by its
// share-info record: at the press it makes a provisional shape inside an open
// transaction, the drag resizes it and paints it half-transparent, the release
// makes it the final shape and commits; a cancel ends the transaction without
// commit, and the provisional shape goes with it.
#pragma once
#include <QPointF>
#include <QRectF>
#include <QString>

#include "create/common_create_share_info.h"
#include "create/create_filter_base.h"
#include "host/com.h"
#include "host/workspace.h"

struct IZShapeFactory;
struct IVuxEmbeddedHolder;
struct IVuxShapeEx;
namespace oldapi {
struct VuxShape;
struct VuxShapeRange;
}  // namespace oldapi

class ZCommonCreateFilter : public ZCreateFilterBase<CommonCreateShareInfo> {
public:
    // The extent a creation rectangle never goes below, per axis, and the size of a click's shape.
    static constexpr int kMinExtent = 119;
    static constexpr int kClickSize = 1440;

    ZCommonCreateFilter();
    ~ZCommonCreateFilter() override;

    // Also answers the rubber drawer.
    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    // Over a workspace while armed: no handle tool may start there.
    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnWideChar(uint32_t ch) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT OnNotify(int code, uint64_t w, int64_t l) override;
    // Always 0x20001; writes the checked state of the buttons the record stands for.
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* out) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& gesture) override;
    HRESULT Reset() override;

    // The driver's answers: the press makes the provisional shape, moves size
    // it, the release makes the shape.
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override { return gestureHover(ss, pt); }
    // The release, or Enter (the driver's key drop), makes the shape or the
    // control; once the driver has ended the step, gestureDropped gives back
    // what the drawing held and tells of the made shape.
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    HRESULT gestureDropped(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, HRESULT settled) override;

    virtual HRESULT OnLRButtonDown(VUX_ShiftState ss, int x, int y);
    // The release's writes, in the gesture's open step: 0 when the shape or
    // the control was made. dragged: a drag had started (else the release
    // ends a click).
    virtual HRESULT OnLRButtonUp(VUX_MouseEvent ev, VUX_ShiftState ss, bool dragged);

    // The creation rectangle from the press point and the current point.
    HRESULT AdjustBound(VUX_ShiftState ss);
    HRESULT CreateDummyShape();
    // 0 when the shape was made, 1 when there was nothing to make, else the
    // failure; the step is the driver's to end.
    HRESULT CreateShape(VUX_ShiftState ss, int leftButton);
    // Controls: ActiveX controls (0x80020002 keeps the transaction open for
    // the caller), form controls and the host's own control kinds; each
    // writes in the gesture's step, which the driver keeps when it was made.
    HRESULT CreateControl(VUX_ShiftState ss);
    HRESULT _CreateFormControl(VUX_ShiftState ss);
    HRESULT CreateJdeControl(VUX_ShiftState ss);
    static VuxJdeControlType ConvertCmdId2JdeCtrlType(uint32_t cmdId);
    // A click's size for a control kind.
    void LoadJdeCtrlDefaultSize(VuxJdeControlType kind);
    // The ProgID of a fixed ActiveX button; empty for any other command.
    static QString progIdOf(uint32_t cmdId);
    void ExitFilter(int created);
    HRESULT _attachWorkspace(int x, int y);
    void _detachWorkspace();
    CommonCreateShareInfo* getCommonCreateShareInfo() { return _shareInfo(); }
    // The rectangle spanned by two points.
    static void GetShapeRect(const QPointF& a, const QPointF& b, QRectF& out);

    // The nested rubber drawer's drawing: the provisional shape, half-transparent.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

protected:
    void _exitTool(int created) override { ExitFilter(created); }
    void _DoSomethingAfterCreated(int created);

private:
    HRESULT _onDeleteKey();
    HRESULT _onEnterKey(VUX_KeyEvent ev, VUX_ShiftState ss);
    HRESULT _onModifierKey(VUX_ShiftState ss);
    HRESULT _onEscapeKey(VUX_KeyEvent ev);

    // Whether an executed command is the armed one.
    bool _isArmedCommand(const GUID& group, uint32_t id, IDataPump* pump);
    // A click makes a shape of the click size at the press point, unmirrored.
    void _sizeClickShape();
    // The correction the guides give a point; none without guides or with Alt.
    QPoint _guideDelta(const QPoint& pt, VUX_ShiftState ss);
    HRESULT _shapeFactory(IZShapeFactory** out);
    HRESULT _dummyShape(oldapi::VuxShape** out);
    // The dummy of a gallery item, made by its source in the layer.
    HRESULT _createGalleryDummy(IZShapeFactory* factory, CommonCreateShareInfo* info);
    // Whether source is the gallery of the handler that serves the document.
    bool _isOwnGallery(IZPopupShape* source);
    // Names the dummy after the item (or its id) while macros are held off.
    void _nameGalleryDummy(IZPopupShape* source, int32_t group, int32_t item);
    void _notifyInserted();
    // A click's size for a form control; nothing for a type without one.
    void _loadFormCtrlDefaultSize(VuxFormControlType type);
    // The ProgID of the registered control at the record's item index.
    HRESULT _listedProgId(int32_t index, QString* out);
    // The new control becomes the selection: through the press point's workspace when there is one.
    HRESULT _selectDummy();
    // Selects the layer's shape of the id.
    HRESULT _selectShapeById(int32_t id);
    // Enter's writes: a form control, or the shape.
    HRESULT _createByKey(VUX_ShiftState ss);
    // Once the shape's step is kept: the band goes, the shape's follow-up
    // runs and the handles of the selection before are repainted.
    void _afterShapeMade();
    // The dummy's drawing object, which the factory turns into the control,
    // and behind it the object interface that edits the dummy's frame.
    HRESULT _frameEdit(IUnknown** frameEdit, IVuxEmbeddedHolder** object);
    // The resize handle of the corner the current point drags.
    int32_t _draggedCorner() const;

    // What the drop made, for its after-drop part.
    enum class Made : uint8_t { Nothing, Shape, Control, KeptOpen };
    Made m_made = Made::Nothing;
    zv_comptr<IVuxShapeEx> m_madeShape;  // a left-button shape, for its follow-up
    zv_comptr<oldapi::VuxShapeRange> m_previousRange;

    int32_t m_guideValue = -1;
    bool m_busy = false;  // while the class registry is asked: events are ignored
    zv_comptr<IUnknown> m_dummy;
    QRectF m_shapeRect;
    QRectF m_rubberRect;
};
