#pragma once
#include <QVector>
#include <vector>

#include "../src/host/layer.h"
#include "../src/host/selection.h"
#include "../src/host/shape.h"
#include "../src/host/snap.h"
#include "../src/host/visual.h"
#include "../src/host/workspace.h"

namespace hostsim {

class Host;
class ShapeRef;

// Shapes in a fixed order; holds a reference on each shape object, so it stays
// safe after the host is gone (its shapes then fail).
class ShapeRange final : public oldapi::VuxShapeRange, public oldapi::IVuxShapeRangeEx, public oldapi::IVuxCoreRange {
public:
    // Unknown ids are left out. The range starts with one reference.
    ShapeRange(Host* host, const QVector<int>& ids);
    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    HRESULT get_Count(int32_t& count) override;
    HRESULT Item(int32_t index, oldapi::VuxShape** out) override;
    HRESULT Select(oldapi::VuxTriState replace) override;
    int32_t itemCount() override;
    drawing::AbstractShape* itemAt(int32_t index) override;
    HRESULT Nudge(int32_t dx, int32_t dy, bool fine) override;
    // Kind, properties and transfer data (drag_services.cpp)
    int32_t rangeKind() override;
    HRESULT getProperty(int32_t id, int32_t& value) override;
    HRESULT getTransferData(IZSelection* selection, QMimeData** out) override;
    // Format objects and the dialog state (fill_services.cpp)
    HRESULT get_Fill(oldapi::VuxFillFormat** out) override;
    HRESULT get_Line(IUnknown** out) override;
    HRESULT get_PictureFormat(IUnknown** out) override;
    HRESULT get_FillType(int32_t& type) override;
    HRESULT queryDialogState() override;
    // Delete and formats (key_services.cpp)
    HRESULT Delete() override;
    HRESULT PickUp() override;
    HRESULT Apply() override;
    HRESULT IncrementRotation(float deg) override;  // touch_services.cpp
    // Type, VML and barcode questions (menu_services.cpp)
    HRESULT get_Type(int32_t& type) override;
    bool IsVmlShapes() override;
    bool HasDocumentBarcode() override;
    HRESULT useClassicDialog(int32_t& answer) override;
    HRESULT get_TextEffect(IUnknown** out) override;  // text_effect_format.cpp: WordArts only
    HRESULT findShapeAt(const QPoint& pt, int32_t& id) override;  // connector_sites.cpp
    // Arranging and the core range (arrange_services.cpp)
    HRESULT ZOrder(int32_t cmd) override;
    HRESULT Flip(int32_t cmd) override;
    HRESULT Group(oldapi::VuxShape** out) override;
    HRESULT Ungroup(oldapi::VuxShapeRange** out) override;
    HRESULT MergeShapes(int32_t kind, int32_t reserved) override;
    int32_t legacyDrawing() override;
    // Lining up, defaults, connector type, geometry and serialisation (arrange_editing.cpp)
    HRESULT Align(int32_t kind, int32_t relativeTo) override;
    HRESULT Distribute(int32_t kind, int32_t relativeTo) override;
    HRESULT SetShapesDefaultProperties() override;
    HRESULT get_ConnectorFormat(oldapi::VuxConnectorFormat** out) override;
    HRESULT put_AutoShapeType(int32_t type) override;
    HRESULT Serialize(binary_rw::IBinWriter* writer, int32_t* out, int32_t flag) override;
    // The drawing shapes and the 3-D format (range_query_services.cpp)
    HRESULT getDrawingShapeList(IVuxDrawingShapeList** out) override;
    HRESULT get_ThreeD(IUnknown** out) override;
    HRESULT get_Shadow(oldapi::VuxShadowFormat** out) override;  // shadow_format.cpp
    // Command state (command_state_services.cpp): props nogroup, noungroup, changeshape, flagf, nomerge
    int32_t canGroup() override;
    int32_t canUngroup() override;
    int32_t canChangeShape() override;
    int32_t flagF() override;
    bool canMergeShapes() override;
    // The ids of its shapes, in its order (made with the range).
    const QVector<int>& ids() const { return m_ids; }
    // The host of its first shape; null for an empty range.
    Host* host() const { return _host(); }
    // The ids a range made now of these would hold.
    static QVector<int> presentIds(Host* host, const QVector<int>& ids);

private:
    ~ShapeRange() override;
    Host* _host() const;
    std::vector<ShapeRef*> m_items;
    QVector<int> m_ids;
    int32_t m_ref = 1;
};

}  // namespace hostsim
