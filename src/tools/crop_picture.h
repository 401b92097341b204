// The crop tool as the crop command starts it: the crop hit test, cursors,
// painting and the button handlers over ZCropPictureBase. While it runs the
// picture shows whole: the crop frame with dark crop handles, the uncropped
// picture with its resize handles, the part outside the frame dimmed.
#pragma once
#include "host/popup_shape.h"
#include "host/tri_state.h"
#include "tools/crop_picture_base.h"

class ZCropPicture : public ZCropPictureBase {
public:
    ZCropPicture();
    ~ZCropPicture() override;

    HRESULT HitTest(int x, int y, oldapi::VuxShape** shape, VUX_HitTest* hit, bool flag) override;
    bool HitControlHandleTypeUil(VUX_MouseEvent ev, VUX_ShiftState ss, const QPointF& pt) override;
    HRESULT OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct* ps) override;
    HRESULT OnLButtonDown(VUX_ShiftState ss, int x, int y) override;
    HRESULT OnMouseMove(VUX_ShiftState ss, int x, int y) override;
    HRESULT OnLButtonUp(VUX_ShiftState ss, int x, int y) override;
    void OnFocusLeave() override;
    void OnSelectionChange() override;
    // Notification 834: w points at a VuxAutoTestHitRequest, l at a QPoint that
    // comes back as where a click reaches the requested hit code (1 when it
    // already does).
    HRESULT OnAutoTestNotify(int code, uint64_t w, int64_t l) override;
    // Adds the crop-to-shape gallery (Crop to Shape, query kind 0x501).
    HRESULT Get(const GUID& group, uint32_t id, void* reserved, void* item) override;

    // The crop handle (0..7, handle 10 + index) whose bar holds the point,
    // in the frame's own coordinates, at a view scale.
    static bool _HitTestCropHandle(const QPoint& pt, const QRect& frame, double angle, oldapi::VuxTriState flipH,
                                   oldapi::VuxTriState flipV, double scale, int* index);
    // The handle whose cursor shows, as the user sees the turned and flipped shape.
    static uint32_t GetCropHandle(uint32_t code, double angle, bool flipH, bool flipV);
    // The cursor of a crop-handle code (1 for others).
    static int cropCursor(uint32_t code);
    HRESULT HitTestCropHandles(int x, int y, IZOpWorkSpace* workspace, oldapi::VuxShape** shape, VUX_HitTest* hit);

private:
    HRESULT _HitTestResizeHandles(int x, int y, oldapi::VuxShape* shape, VUX_HitTest* hit);
    bool _HitTestCropPath(int x, int y, oldapi::VuxShape* shape);
    bool _HitTestOriginPic(int x, int y, oldapi::VuxShape* shape);
    HRESULT _setHoverCursor(int x, int y);
    // Hands the application's test recorder a press's hit of the frame or the picture.
    void _recordHit(const VUX_HitTest& hit);
    HRESULT DrawPic(zpt::PainterExt* painter, oldapi::VuxShape* shape, QRectF picture, QPainterPath outline);
    HRESULT DrawCropHandles(zpt::PainterExt* painter, oldapi::VuxShape* shape, double scale);
    void _DrawCropHandles(zpt::PainterExt* painter, const QRect& frame, float angle, oldapi::VuxTriState flipH,
                          oldapi::VuxTriState flipV);
    void DrawResizeHanles(zpt::PainterExt* painter, oldapi::VuxShape* shape, const QRectF& picture,
                          const QPainterPath& outline);
    void _DrawFrame(zpt::PainterExt* painter, const QRectF& frame);
    static int32_t _GetShapeType(drawing::ShapeVisual* visual);

    // The hit tests note a placement of the picture the host failed to give.
    bool _noteRead(bool read);
    QRectF _picBound(oldapi::VuxShape* shape);

    IZPopupShape* m_gallery = nullptr;  // owned
    IZPopupShapes* m_galleryItems = nullptr;  // owned
    bool m_placementUnread = false;
};
