// The model of a SmartArt graphic as the host keeps it: data points with
// their property sets, presentation nodes, the per-view node selection, the
// node shapes' links into that model, and the document services that switch
// node interaction off.
#pragma once
#include <QString>
#include <QVector>
#include <cstdint>

#include "com.h"
#include "fwd.h"

namespace drawing::smartart {

// The manual edits of a data point: group-3 property ids (smartart_schema) to
// their values. A property counts only once it is set.
// The custom values of a node's manual edits: factors and scales in 1/100000,
// the angle in 1/60000 degree, the flips 0 or 1.
enum class NodeCust : int32_t {
    LinFactX,
    LinFactNeighborX,
    LinFactY,
    LinFactNeighborY,
    ScaleX,
    ScaleY,
    FlipHor,
    FlipVert,
    Ang,
};

class PropertySet {
public:
    virtual ~PropertySet() = default;
    virtual bool isSet(uint32_t id) const = 0;
    virtual int64_t value(uint32_t id) const = 0;

    // The custom values: a value counts only once it is set; reset unsets it.
    virtual bool hasCust(NodeCust which) const = 0;
    virtual int64_t cust(NodeCust which) const = 0;
    virtual void setCust(NodeCust which, int64_t value) = 0;
    virtual void resetCust(NodeCust which) = 0;

    void setCustLinFactX(int32_t v) { setCust(NodeCust::LinFactX, v); }
    void setCustLinFactNeighborX(int32_t v) { setCust(NodeCust::LinFactNeighborX, v); }
    void setCustLinFactY(int32_t v) { setCust(NodeCust::LinFactY, v); }
    void setCustLinFactNeighborY(int32_t v) { setCust(NodeCust::LinFactNeighborY, v); }
    void resetCustLinFactX() { resetCust(NodeCust::LinFactX); }
    void resetCustLinFactNeighborX() { resetCust(NodeCust::LinFactNeighborX); }
    void resetCustLinFactY() { resetCust(NodeCust::LinFactY); }
    void resetCustLinFactNeighborY() { resetCust(NodeCust::LinFactNeighborY); }
    void setCustScaleX(int32_t v) { setCust(NodeCust::ScaleX, v); }
    void setCustScaleY(int32_t v) { setCust(NodeCust::ScaleY, v); }
    void setCustFlipHor(bool v) { setCust(NodeCust::FlipHor, v ? 1 : 0); }
    void setCustFlipVert(bool v) { setCust(NodeCust::FlipVert, v ? 1 : 0); }
    void setCustAng(int32_t v) { setCust(NodeCust::Ang, v); }
};

// A data point of the graphic's data model.
class Point {
public:
    virtual ~Point() = default;
    virtual int32_t id() const = 0;
    // Not owned; null when the point keeps none.
    virtual PropertySet* getPrSet() = 0;
};

// A presentation node: what the layout made of a data point.
class Node {
public:
    virtual ~Node() = default;
    // Degrees, as the layout turned the node.
    virtual double getLayoutAngle() const = 0;
    // The data point the node shows; null when none.
    virtual Point* getData() = 0;

    // The node's size and place as the layout made them, before any manual
    // edit, in the node layer's units.
    virtual double normalWidth() const { return 0.0; }
    virtual double normalHeight() const { return 0.0; }
    virtual double normalOffsetX() const { return 0.0; }
    virtual double normalOffsetY() const { return 0.0; }
    // The node a manual offset is measured against: axis 0 along x, 1 along
    // y; null when none.
    virtual Node* getNeigbor(int32_t axis) { return (void)axis, nullptr; }
    // The node the layout placed this one in; null for the root.
    virtual Node* getParent() { return nullptr; }
    // The offset of the node's normal anchor; false when the anchor keeps none.
    virtual bool normalAnchorOffset(double* x, double* y) const {
        (void)x, (void)y;
        return false;
    }
    // The type of the layout algorithm that places the node; false when it has none.
    virtual bool getAlg(int32_t* type) const { return (void)type, false; }
    // The name the layout gives the node's part ("divider", say).
    virtual QString getPresName() const { return QString(); }
};

// The presentation point a node shape refers to.
class PresPoint {
public:
    virtual ~PresPoint() = default;
    virtual Point* getPoint() = 0;
    // The two presentation points that show one data point together (a
    // twin pair); false when the point has no twin.
    virtual bool getTwins(PresPoint** first, PresPoint** second) = 0;
};

// The node selection of one view.
class SmartArtSelection {
public:
    virtual ~SmartArtSelection() = default;
    // The data points of the selected nodes, in selection order.
    virtual QVector<int32_t> getSelectedPointId() const = 0;
    // The point a press went to: where text editing and the next edit start.
    virtual void updatePressPointInfo(int32_t pointId) = 0;
    // How many nodes are selected.
    virtual int32_t getSelectedChildrenCount() const { return int32_t(getSelectedPointId().size()); }
};

// How a node edit moves the selected nodes (changeNodeRelation).
enum SmartArtEditNodeRelation : int32_t {
    kPromote = 0,
    kDemote = 1,
    kMoveUp = 2,
    kMoveDown = 3,
};

// Where a new node goes, from the selected one (addNode).
enum SmartArtEditAddNodePos : int32_t {
    kAddAfter = 2,
    kAddBefore = 3,
    kAddAbove = 4,
    kAddBelow = 5,
    kAddAssistant = 6,
    kAddBullet = 7,
};

// A graphic's layout by the host's number; kNoLayoutType for none.
using SmartArtLayoutType = int32_t;
constexpr SmartArtLayoutType kNoLayoutType = -1;

}  // namespace drawing::smartart

namespace iids {
// The document's object that gives the SmartArt property store.
constexpr GUID IZSmartArtPropertyStoreSource = GUID::parse("{14EFEBDA-BED0-405D-A60F-B26F167A1748}");
// The document service that blocks node edits while it answers non-zero.
constexpr GUID IZSmartArtNodeEditBlock = GUID::parse("{8020A55F-2649-46BD-B636-D98FDFA58DF0}");
}  // namespace iids

namespace drawing::smartart {

// The schema of a property group as the stores read it, 4-byte packed.
#pragma pack(push, 4)
struct PropertyDefinition {
    uint32_t kindWord;     // the id's value kind in the top 4 bits, the rest 0
    int64_t defaultValue;
};
struct DefinitionDescriptor {
    uint32_t count;
    const PropertyDefinition* entries;
    // Releases the interface pointer in a value slot (null: nothing); 0.
    int32_t (*release)(void* slot);
    uint32_t reserved;
};
struct PropertyRecord {
    uint32_t id;
    uint32_t typeCode;  // passed to the store as it stands
    uint64_t reserved;
};
struct GroupSchema {
    uint32_t group;
    uint32_t count;
    const PropertyRecord* records;
    const DefinitionDescriptor* definitions;
};
#pragma pack(pop)

// The document's store of SmartArt document properties.
struct IZSmartArtPropertyStore {
    virtual ~IZSmartArtPropertyStore() = default;
    // Makes a group's ids, type codes and defaults known to the store; the
    // schema lives as long as the library.
    virtual HRESULT registerSchema(const GroupSchema* schema) = 0;
    // The value of a property (flags 0: as stored); a property that was never
    // set answers its default. 0x80070057 for an id of no registered group.
    virtual HRESULT getValue(uint32_t id, int32_t flags, int64_t* out) = 0;
};

struct IZSmartArtPropertyStoreSource : IUnknown {
    // Store 1 is the document's own; null for others. Not referenced.
    virtual IZSmartArtPropertyStore* getPropertyStore(int32_t which) = 0;
};

struct IZSmartArtNodeEditBlock : IUnknown {
    virtual int32_t isNodeEditBlocked() = 0;
};

}  // namespace drawing::smartart

// True when the document is opened read-only by its security settings.
bool IsSecurityDocReadOnly(IZDocument* doc);
