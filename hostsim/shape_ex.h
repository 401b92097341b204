#pragma once
#include <QPointF>
#include <QRectF>

#include "../src/host/shape.h"
#include "../src/host/workspace.h"

namespace hostsim {

class ShapeRef;

// The shape extension of a ShapeRef; its IUnknown is the ShapeRef's.
class ShapeEx final : public IVuxShapeEx {
public:
    explicit ShapeEx(ShapeRef* owner) : m_owner(owner) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT GetHandleRect(double scale, QRect& out) override;
    int32_t IsDisplayed() override;
    HRESULT GetTransform(QTransform& out) override;
    int32_t GetKind() override;
    int32_t CanFreeRotate() override;
    HRESULT HitTest(const QPointF& pt, VuxHitTest& out) override;
    bool IsInk() override;
    HRESULT GetBoundingRect(QRectF& out) override;
    // OLE verbs (selection_services.cpp): props kind=ole, defverb, verb
    HRESULT GetDefaultVerb(int32_t& verb) override;
    HRESULT DoVerb(int32_t verb) override;
    HRESULT Delete() override;
    HRESULT RunAction() override;  // diagram_node.cpp
    HRESULT GetBoundsAtScale(double scale, QRect& out) override;
    // A creation tool's new shape (create_services.cpp): prop unprepared
    HRESULT CheckInsert() override;
    HRESULT PrepareInsert() override;
    HRESULT FollowUpInsert() override;
    HRESULT Activate(int32_t on, int32_t option) override;
    HRESULT DrawDummyRubber(zpt::PainterExt* painter, const VuxRubberStruct& rubber) override;
    HRESULT SetRect(const QRect& rect, int32_t mode) override;  // callout_format.cpp
    // Resizing (resize_support.cpp)
    HRESULT SetRotation(float deg) override;
    HRESULT SetAdjustValues(const int32_t* values, int32_t count) override;
    HRESULT flipTraceVec(bool horizontal, bool vertical) override;
    HRESULT NoteBackupFrame(const QRect& frame) override;
    HRESULT UpdateShape(int32_t what, int32_t flags) override;
    HRESULT CompleteChange() override;  // control_points.cpp: logged
    // Moving (drag_services.cpp): prop standalone
    int32_t IsStandalone() override;
    HRESULT HideInnerSelection() override;
    bool RefusesDragOut() override;  // a non-zero property `nodragout`
    // Text editing (key_services.cpp): logged; prop noedit refuses
    HRESULT EnterTextEdit(const QPoint* pt, uint32_t ch) override;
    // Non-zero while the shape is the framed shape whose text is edited.
    int32_t isTextEditing() override;
    // Touch rotation (touch_services.cpp): logged
    HRESULT AfterRotation() override;
    // Touch taps (touch_services.cpp): kind=ole, text, tapedit
    bool IsOleObject() override;
    bool HasText() override;
    // Shadow groups (effect_services.cpp): prop formcontrol; a group's children
    bool IsFormControl() override;
    HRESULT GetGroupMembers(oldapi::VuxShapeRange** out) override;
    HRESULT GetTextFrameState(bool& editable) override;
    // A diagram node's rubber (diagram_node.cpp): a dashed rectangle
    HRESULT DrawNodeRubber(zpt::PainterExt* painter, const VuxRubberStruct& rubber) override;
    // Rotating (rotate_services.cpp): the render's handles
    HRESULT DrawHandles(zpt::PainterExt* painter, bool single, bool last) override;
    // Connection sites in the shape's own box (connector_sites.cpp)
    HRESULT GetShapeRect(QRect& out) override;
    HRESULT GetConnectionSites(QVector<QPointF>& points) override;
    HRESULT GetConnectionSiteAngles(QVector<int32_t>& angles) override;

    // Pictures (picture_services.cpp): props nocrop, norecolor
    HRESULT GetPictureCrop(int32_t& can) override;
    int32_t CanRecolor() override;
    // Arranging (arrange_services.cpp): logged; props capN
    HRESULT UpdateConnections() override;
    int32_t GetCapability(int32_t which) override;
    // Arranging and editing (arrange_editing.cpp): logged; props nativew, nativeh
    HRESULT StartTextEntry(int32_t mode, int32_t option) override;
    HRESULT GetNativeSize(float& width, float& height) override;
    HRESULT GetLineKind(int32_t& kind) override;  // range_query_services.cpp: prop linekind
    // Command state (command_state_services.cpp): props texteditvisible, texteditenabled, addtext (1 each)
    bool TextEditVisible() override;
    bool TextEditEnabled() override;
    bool CanAddText() override;
    // Changing pictures (picture_change.cpp).
    bool CanChangePicture() override;
    HRESULT ChangePicture(const char16_t* file) override;
    HRESULT GetCropState(int32_t& state) override;

private:
    ShapeRef* m_owner;
};

}  // namespace hostsim
