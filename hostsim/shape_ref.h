#pragma once
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

#include "../src/host/selection.h"
#include "../src/host/shape.h"
#include "../src/host/snap.h"
#include "../src/host/workspace.h"

#include "drawing_object.h"
#include "prop_columns.h"
#include "shape_vector.h"
#include "drawing_shape.h"
#include "shape_ex.h"
#include "shape_visual_impl.h"
#include "text_frame_visual.h"

namespace hostsim {

class Host;
class FillFormat;
class LineFormat;
struct Shape;

// The stand-in's object for one shape: the object of a raw hit and the
// object-model shape; QueryInterface gives its shape extension and drawing
// object. One per shape id, made on first use, owned by the host (which holds
// one reference).
constexpr GUID kShapeRefIID = GUID::parse("{5E1D0B7A-3C2F-4E8B-9A61-0D4C7F2B9E10}");
class ShapeRef final : public oldapi::VuxShape {
public:
    ShapeRef(Host* host, int shapeId);
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    HRESULT put_Name(const char16_t* name) override;  // create_services.cpp
    uint32_t AddRef() override;
    uint32_t Release() override;

    // oldapi::VuxShape (points; hostsim/README.md)
    HRESULT get_ID(int32_t& id) override;
    HRESULT get_Name(QString& name) override;
    HRESULT get_Type(int32_t& type) override;
    HRESULT get_AutoShapeType(int32_t& type) override;
    HRESULT get_Left(float& v) override;
    HRESULT get_Top(float& v) override;
    HRESULT get_Width(float& v) override;
    HRESULT get_Height(float& v) override;
    HRESULT put_Left(float v) override;
    HRESULT put_Top(float v) override;
    HRESULT put_Width(float v) override;
    HRESULT put_Height(float v) override;
    HRESULT IncrementLeft(float dx) override;
    HRESULT IncrementTop(float dy) override;
    HRESULT get_Rotation(float& deg) override;
    HRESULT put_Rotation(float deg) override;
    HRESULT IncrementRotation(float deg) override;
    HRESULT get_HorizontalFlip(oldapi::VuxTriState& v) override;
    HRESULT get_VerticalFlip(oldapi::VuxTriState& v) override;
    HRESULT get_Visible(oldapi::VuxTriState& v) override;
    HRESULT get_Connector(oldapi::VuxTriState& v) override;
    HRESULT get_ConnectorFormat(oldapi::VuxConnectorFormat** out) override;
    HRESULT get_HasDiagramNode(oldapi::VuxTriState& v) override;  // diagram_node.cpp
    HRESULT get_Child(oldapi::VuxTriState& v) override;
    HRESULT get_ParentGroup(oldapi::VuxShape** out) override;
    HRESULT get_GroupItems(oldapi::VuxShapeRange** out) override;
    HRESULT get_ZOrderPosition(int32_t& pos) override;
    HRESULT Select(oldapi::VuxTriState replace) override;
    HRESULT Delete() override;
    HRESULT Flip(int32_t command) override;  // create_services.cpp
    HRESULT get_Callout(IUnknown** out) override;  // callout_format.cpp
    HRESULT get_LockAspectRatio(oldapi::VuxTriState& v) override;  // resize_support.cpp: prop lockaspect
    HRESULT Serialize(binary_rw::IBinWriter* writer, int32_t* out, int32_t flag) override;  // inc_backup_recorder.cpp
    HRESULT get_Fill(oldapi::VuxFillFormat** out) override;  // fill_services.cpp: prop nofill
    HRESULT get_Line(oldapi::VuxLineFormat** out) override;  // line_format.cpp: a line's arrowheads
    HRESULT Apply() override;  // key_services.cpp
    // Classic diagrams (diagram_node.cpp): prop diagram, the node tree
    HRESULT get_HasDiagram(oldapi::VuxTriState& v) override;
    HRESULT get_Diagram(oldapi::VuxDiagram** out) override;
    HRESULT get_DiagramNode(oldapi::_VuxDiagramNode** out) override;
    HRESULT get_ConnectionSiteCount(int32_t& count) override;  // connector_sites.cpp
    HRESULT get_VertexData(IUnknown** out) override;  // vertex_data.cpp: freeforms only, fault "vertexData"
    // Arranging and editing (arrange_editing.cpp): prop lockaspect; a freeform's
    // nodes (ShapeNodes); the shape's own picture format
    HRESULT put_LockAspectRatio(oldapi::VuxTriState v) override;
    HRESULT get_Nodes(IUnknown** out) override;
    HRESULT get_PictureFormat(IUnknown** out) override;
    HRESULT get_Shadow(oldapi::VuxShadowFormat** out) override;  // shadow_format.cpp
    HRESULT get_TextEffect(IUnknown** out) override;  // text_effect_format.cpp: WordArt only
    HRESULT get_PlacementFirst(float& v) override;   // picture_files.cpp: the frame's left and top,
    HRESULT get_PlacementSecond(float& v) override;  // in points

    int shapeId() const { return m_id; }
    // The shape in the host's current model; null when it is gone (or the host is).
    Shape* shape() const;
    // The shape for reading only: its place is not noted as written, so a
    // query over a large selection leaves the page index as it is.
    const Shape* readShape() const;
    Host* host() const { return m_host; }
    // The object as the IUnknown of hit records.
    IUnknown* unknown() { return this; }
    ShapeEx* shapeEx() { return &m_ex; }
    DrawingShape* drawingShape() { return &m_drawing; }
    ShapeVisualImpl* visual() { return &m_visual; }
    TextFrameVisualImpl* textFrameVisual() { return &m_textFrameVisual; }
    int32_t refCount() const { return m_ref; }
    void detach() { m_host = nullptr; }

    // Answers kept while the shapes are as they were (their version): a
    // command-state refresh asks the same few things of every selected shape
    // for each of its queries, as a host that keeps its shapes' properties in
    // fields would answer them. Debug builds check every kept answer against
    // the shape as it is.
    // The shape is in the model.
    bool present() const {
        if (!_answersCurrent()) return false;
        if (m_present < 0) m_present = readShape() ? 1 : 0;
#ifndef NDEBUG
        _checkPresent();
#endif
        return m_present == 1;
    }
    // A stand-in property as intProp reads it (def also when the shape is
    // gone), as a real (commonValue's reading), and whether the shape holds
    // the key. KEY must be a string literal: its answer is found again by the
    // address of its characters.
    int propInt(const char* key, int def = 0) const {
        const PropColumns::Answer* a = _answer(key);
        return a && a->valid ? a->asInt : def;
    }
    double propReal(const char* key, double def) const {
        const PropColumns::Answer* a = _answer(key);
        return a && a->valid ? a->asReal : def;
    }
    bool hasProp(const char* key) const {
        const PropColumns::Answer* a = _answer(key);
        return a && a->held;
    }
    // Its extension is refused (`shapeex` 0), and its face has a geometry
    // (`geomkind`, `geomoutline` or `geomframe` held): asked at every
    // QueryInterface, they are kept as flags.
    bool refusesExtension() const;
    bool hasGeometry() const;
    // The object-model type get_Type answers; the `kind` property (kindOf).
    int32_t modelType() const;
    const QString& kind() const;

private:
    ~ShapeRef() override;
    HRESULT _moveBy(const char* op, QPointF d);
    HRESULT _setFrame(const char* op, const QRectF& f);
    // The shape's place in the model's shapes, -1 when it is not there.
    int _place() const;
    Host* m_host;
    int m_id;
    int32_t m_ref = 1;
    // The place found last and the shapes' stamp then: while no change moved
    // shapes between places, a query finds its shape there without a look-up.
    mutable int m_place = -1;
    mutable uint64_t m_placeStamp = 0;
    // The kept answers and the shapes' version they are for.
    static PropColumns::Answer _answerOf(const Shape& s, const char* key, uint64_t version);
    // Drops the answers when the shapes changed; false when there is no host.
    bool _answersCurrent() const {
        if (!m_host) return false;
        if (m_answersVersion != m_shapes->version()) _dropAnswers();
        return true;
    }
    void _dropAnswers() const;
    // The kept answer for key (worked out now if need be, in the host's
    // columns); null when the shape is gone.
    const PropColumns::Answer* _answer(const char* key) const;
    void _checkPresent() const;
    // The host's shapes: the vector whose version the answers are for.
    const ShapeVector* m_shapes;
    mutable uint64_t m_answersVersion = 0;
    // The answer of an id the columns do not reach.
    mutable PropColumns::Answer m_ownAnswer;
    // The shape's own id list, for the formats of the shape alone.
    QVector<int> m_ownIds;
    // Its line format, made once and handed out again while only it holds it.
    LineFormat* m_line = nullptr;
    FillFormat* m_fill = nullptr;  // its fill format, likewise
    mutable int8_t m_present = -1;  // -1 not known yet
    mutable int8_t m_refusesEx = -1, m_geometry = -1;  // likewise
    mutable bool m_typeKnown = false, m_kindKnown = false;
    mutable int32_t m_type = 0;
    mutable QString m_kind;
    ShapeEx m_ex{this};
    DrawingObject m_drawingObject{this};
    DrawingShape m_drawing{this};
    ShapeVisualImpl m_visual{this};
    TextFrameVisualImpl m_textFrameVisual{this};
};

// A property of the shape with an id as intProp and commonValue read it,
// from its object's kept answers when one was made; false when the shape is
// not in the model.
bool readIntProp(const Host* host, int id, const char* key, int def, int& out);
bool readRealProp(const Host* host, int id, const char* key, double def, double& out);

}  // namespace hostsim
