#pragma once
#include "../src/host/layer.h"
#include "../src/host/shape.h"
#include "../src/host/visual.h"
#include "../src/host/workspace.h"
#include "text_frame_impl.h"
#include "picture_fill.h"
#include "geometry_2d_impl.h"
#include "word_art_control.h"

namespace hostsim {

// Whether a group holds SmartArt at any depth: the shape groups' and the
// root group's answer.
bool groupHoldsSmartArt(const drawing::GroupShape& group);

struct Shape;
class ShapeRef;

// The drawing shape behind a ShapeRef; it answers from the shape's fields and
// stand-in properties (hostsim/README.md). A group also answers as GroupShape.
class DrawingShape final : public drawing::GroupShape {
public:
    HRESULT queryExtension() const override;  // selection_services.cpp: prop ext
    explicit DrawingShape(ShapeRef* ref) : m_ref(ref) {}
    // Double click (menu_services.cpp): props dgm, noactivate
    bool hasDgmElement() const override;
    bool blocksActivation() const override;
    HRESULT getOleControl(IUnknown** out) override;  // prop control=activex/jde
    drawing::WordArtControl* getWordArtControl() override;  // word_art_control.cpp: WordArts only
    int32_t id() const override;
    int32_t shapeType() const override;
    drawing::AbstractShape* parent() const override;
    drawing::GroupShape* toGroupShape() override;
    drawing::ShapeVisual* getVisual(AbstractContext* ctx) override;
    int32_t getShapeKind() const override;
    bool queryState(uint32_t state) const override;
    bool hasChart() const override;
    bool isChartShape() const override;
    bool hasSmartArt() const override;
    // The graphic made of the shape (Host::smartArts); null for any other.
    drawing::smartart::SmartArt* getSmartArt() override;
    bool IsCommentShape() const override;
    bool isDiagramElement() const override;
    bool hasLockedCanvas() const override;
    bool isWebExtHostShape() const override;
    bool isXQFlagShape() const override;
    bool isLocked() const override;
    uint32_t locks() const override;
    bool locksApply() const override;  // arrange_editing.cpp: prop lockapply (1)
    bool isConnector() const override;
    bool hasStartConnection() const override;
    bool hasEndConnection() const override;
    IZDataSync* getSmartArtChildTxFrameDataSync() override { return nullptr; }
    int32_t childCount() const override;
    drawing::AbstractShape* childAt(int32_t index) const override;
    bool hasSmartArtChildShape() const override;
    // Container and right press (drag_services.cpp)
    drawing::GroupShape* GetShapeContainer() const override;
    bool hasOwnRightPress() const override;
    bool skipConnectorPreview() const override;  // connector_router.cpp: prop skippreview
    // connector_sites.cpp: props noconnect, connectexcluded
    bool refusesConnectorEnds() const override;
    bool isConnectorExcluded() const override;
    // Resizing (resize_support.cpp): props kind=table, nomirror, noresize, hostkind, hostdir
    bool hasTable() const override;
    bool canMirror() const override;
    bool isCallout() const override;
    bool isSmartArtPartResizable() const override;
    HRESULT getResizeHook(IZShapeResizeHook** out) override;
    void setFlipH(bool on) override;
    void setFlipV(bool on) override;
    int32_t hostObjectKind() const override;
    bool hostObjectDirection() const override;
    void resetPath() override;
    // equal_spacing.cpp: logged, kept in Host::equidistantMoving
    void setEquidistantMoving(bool on) override;
    // Text (touch_services.cpp): props holdtext, textframe
    bool canHoldText() const override;
    drawing::TextFrame* getTextFrame() override;
    // Sets the shape's textframe property (text_frame_impl.cpp); fault addTextFrame.
    HRESULT addTextFrame() override;
    // Rotating (rotate_services.cpp): prop rotatelock refuses
    bool canRotate() const override;
    // Pictures (picture_services.cpp): props special, geometry; the fill answers from the props
    bool isPicture() const override;
    bool isSpecialObject(int32_t query) const override;
    drawing::Fill* mutablePicture() override;
    int32_t geometryType() const override;
    HRESULT setGeometryType(int32_t type) override;
    void notifyChange(uint32_t code, int64_t arg) override;
    // Point editing (geometry_2d_impl.cpp): prop autovertex; a freeform's geometry
    bool isAutoVertex() const override;
    drawing::Geometry2D* geometry2D() override;
    // The connectors whose ends lie on the shape, in model order
    int32_t connectionCount() const override;
    HRESULT getConnection(int32_t index, drawing::ConnectionEntry& out) const override;
    HRESULT setConnection(int32_t index, const drawing::ConnectionEntry& entry) override;
    // Picture reset and command-state questions (range_query_services.cpp):
    // kind=ink, props svg, customgeom, testp, childtest; the removals drop props
    HRESULT removeFill() override;
    HRESULT setDescription(const QString& text) override;  // picture_change.cpp
    // props containerkind (0), geometryhidden (0): picture_change.cpp
    int32_t containerKind() const override;
    bool isGeometryHidden() const override;
    HRESULT removeOutline() override;
    HRESULT removeEffects() override;
    HRESULT removeShape3D() override;
    HRESULT removeScene3D() override;
    bool isInk() const override;
    // Ink shapes (ink_shapes.cpp): EMU to layer units at 635 a unit; faults setInkFrame, setInk
    HRESULT setPositionEmu(double x, double y) override;
    HRESULT setSizeEmu(double width, double height) override;
    HRESULT setInk(const drawing::ink::Ink& ink) override;
    bool hasSvg() const override;
    bool isCustomGeometry() const override;
    bool testP() const override;
    bool childShapeTest() const override;
    // Shadow and 3-D (effect_services.cpp): props testu, testv
    bool testU() const override;
    bool testV() const override;
    // Command state (command_state_services.cpp): props testq, testr, tests
    bool testQ() const override;
    bool testR() const override;
    bool testS() const override;
    HRESULT getZShape(IZShape** out) override;
    ShapeRef* ref() const { return m_ref; }
    // Ink shapes: a copy of the ink; its removal leaves the
    // shape without traces (fault removeInk).
    HRESULT ink(drawing::ink::Ink& out) const override;
    HRESULT removeInk() override;

private:
    const Shape* _shape() const;
    bool _kindIs(const char* kind) const;
    QVector<int> _connectorsOn() const;
    HRESULT _remove(const char* what, const char* prefix);
    ShapeRef* m_ref;
    TextFrameImpl m_textFrame{m_ref};
    PictureFill m_picture{m_ref};
    Geometry2DImpl m_geometry{m_ref};
    WordArtControl m_wordArt{m_ref};
};

}  // namespace hostsim
