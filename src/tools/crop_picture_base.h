// The crop tool's behaviour: a modal filter over the single selected picture.
// Each completed drag of a crop handle, the frame or the picture is one
// "Crop" step; the crop options crop to an aspect ratio or a preset shape.
//
// Geometry lives in the picture's own frame, layer units: F the crop frame
// (the shape's rectangle at the origin), P the rectangle the whole image
// covers, and the fill's source rectangle S tying them (each side of P cut
// away by a fraction of P's size). The host gives P from F and S; a commit
// computes S from F and P.
#pragma once
#include <QPainterPath>
#include <QRectF>
#include <QTransform>

#include "frame/gesture_driver.h"
#include "frame/uil_base.h"
#include "frame/uil_bases.h"
#include "host/picture.h"
#include "host/shape.h"

class ZCropPictureBase : public ZFilterUil, public ZLegacyUilBase, public ZGestureAnswers {
public:
    enum CROP_STATUS : int32_t { kIdle = 0, kPressed = 1, kDragStarting = 2, kDragging = 3, kApplied = 4 };
    enum DragKind : int32_t { kNoDrag = 0, kFrameDrag = 1, kPictureDrag = 2 };
    // Families of the tool's hit codes: the frame (the host's shape codes) and the picture.
    static constexpr uint32_t kFamilyPicture = 0x7;
    // Flip flags of AdjustCropPathOrPicBounding.
    static constexpr uint32_t kFlippedY = 0x0000FFFF, kFlippedX = 0xFFFF0000;

    ZCropPictureBase();
    ZCropPictureBase(const ZCropPictureBase&) = delete;
    ZCropPictureBase& operator=(const ZCropPictureBase&) = delete;
    // Switches the layer's crop filter flag off.
    ~ZCropPictureBase() override;

    HRESULT _InternalQueryInterface(const GUID& iid, void** out);

    // Binds the tool to the one selected picture: 0x80004005 (nothing bound)
    // without exactly one selected picture.
    HRESULT Initialize();
    // Ends cropping: the tool leaves the layer (and is released); its status.
    // When the host refuses the removal the tool stays ended: it passes every
    // later event on and asks for its removal again at each (retryRemoval).
    HRESULT ExitUIL();
    // 0x20001, after asking the layer once more to remove the ended tool,
    // which may release it.
    HRESULT retryRemoval();
    void SetCropStatus(int32_t state);
    int32_t GetCropStatus() const { return m_cropStatus; }

    HRESULT OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) override;
    HRESULT OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) override;
    HRESULT OnCommand(const GUID& group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump) override;
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* item) override;
    HRESULT OnTouchGesture(const tagVUX_TouchGesture& g) override;
    void EnterCoopFilterUil() override;
    void LeaveCoopFilterUil() override;
    QRectF calcUilDirtyRect(AbstractModel* model) override;

    HRESULT OnStartDrag(VUX_ShiftState ss, int x, int y);

    // ---- the driver's answers: the press picks what the drag moves, the drop
    // writes the crop in the step the driver settles --------------------------------
    HRESULT gesturePress(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureBegin(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureDrag(VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureHover(VUX_ShiftState ss, const QPoint& pt) override;
    GestureDrop gestureDrop(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt, bool dragged) override;
    // Either button's release ends the press; the right one's passes on.
    HRESULT gestureRelease(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    HRESULT gestureOther(VUX_MouseEvent ev, VUX_ShiftState ss, const QPoint& pt) override;
    // The rubber drawer's turn: snap switches from the modifiers, a repaint after a move.
    HRESULT gesturePaint(zpt::PainterExt* painter) override;

    // Applies the drag so far to a rectangle in the picture's frame (M: the
    // shape's transform); flip flags of a handle dragged past the opposite edge.
    uint32_t AdjustCropPathOrPicBounding(QRectF& rect, const QTransform& shapeTransform, zpt::PainterExt* painter);
    // The handle drag's resize of O by (dx, dy), with the current modifiers.
    uint32_t _CalcResizeRect(const QRectF& start, double dx, double dy, QRectF* out) const;
    // Shrinks the rectangle about its centre to the ratio (width / height).
    static void _AdjustBoundsByScaleOpt(double ratio, QRectF& rect);

    int32_t dragKind() const { return m_dragKind; }
    int32_t dragHandle() const { return m_dragHandle; }
    bool handleHit() const { return m_handleHit != 0; }
    int32_t panCursor() const { return m_panCursor; }
    bool isBound() const { return m_visual != nullptr; }
    bool coopBlocked() const { return m_coopBlocked != 0; }
    const ZGestureSession& session() const { return m_session; }

protected:
    // The picture shape: the workspace's first shape when one is given, else
    // the selection's (the child range inside a group).
    HRESULT GetVuxShape(oldapi::VuxShape** out, IZOpWorkSpace* workspace);
    // P of the shape; empty without the host's helper.
    QRectF getShowPicBound(oldapi::VuxShape* shape);
    // The shape's frame at the origin, its transform, S and P.
    struct Geometry {
        QRectF frame, picture, shapeRect;
        QTransform transform;
        drawing::RelativeRectangle source;
    };
    bool _geometry(oldapi::VuxShape* shape, Geometry* out);
    // S from a frame and a picture rectangle; false when P is empty.
    static bool _sourceFrom(const QRectF& frame, const QRectF& picture, drawing::RelativeRectangle* out);
    bool _canCrop(oldapi::VuxShape* shape);
    void _pressAt(int32_t kind, uint32_t code, VUX_ShiftState ss, int x, int y);

    // The crop written in the step it opens; unchanged when nothing could be written.
    GestureDrop _ApplyChange(VUX_ShiftState ss);
    // The drag's end: the crop applied and the rubber ended; the step not settled.
    GestureDrop _dropCrop(VUX_ShiftState ss);
    void _SetPicCropScaleOpt(const GUID& group, IDataPump* pump);
    void _SetPicCropShape(const GUID& group, IDataPump* pump);
    void setRepeatInformation(IDataPump* pump, int32_t type);
    void _AdjustRectToPointDown(QRectF& rect, const QTransform& shapeTransform);
    void _CalcOffsetForSnapToGridAndSmartGuideLine(const QRectF& rect, const QTransform& shapeTransform, double* dx,
                                                   double* dy, zpt::PainterExt* painter);
    void _PrepareSmartGuideLineService(int x, int y);

    ZGestureDriver m_session{*this, *this, this};
    int32_t m_dragKind = kNoDrag;
    int32_t m_dragHandle = -1;
    int32_t m_moved = 0;
    int32_t m_handleHit = 0;
    int32_t m_panCursor = 41;
    drawing::ShapeVisual* m_visual = nullptr;  // not owned
    int32_t m_cropStatus = kIdle;
    int32_t m_coopEntered = 0;
    int32_t m_coopBlocked = 0;
    bool m_exited = false;
};

// A minus B on a 10000 × 10000 integer grid laid over A's bounds, mapped
// back; empty when A has no area.
QPainterPath subtractPathOnGrid(const QPainterPath& a, const QPainterPath& b);
