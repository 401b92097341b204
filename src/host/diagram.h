// The host's classic diagrams: a diagram shape whose group holds the node
// shapes, each node with its place in the diagram's tree. The host lays the
// nodes out; the library only asks and rearranges the tree.
#pragma once
#include "com.h"

namespace oldapi { struct VuxShape; }
struct VuxRubberStruct;

namespace iids {
constexpr GUID VuxDiagram = GUID::parse("{22C702CD-2664-42F5-8DDF-B9DE7A226AB3}");
constexpr GUID VuxDiagramNode = GUID::parse("{BA8909C0-ABDC-480E-B02B-CB00D50E04EA}");
// The node's relatives and its host-side flags.
constexpr GUID IVuxDiagramNodeEx = GUID::parse("{A07384F1-1430-4E7B-B55A-FB11881FB49E}");
// A shape's object interface: its embedded object (told when one of its nodes
// is pressed), and the frame a control's dummy takes.
constexpr GUID IVuxEmbeddedHolder = GUID::parse("{BF157D23-2822-4C81-8FAC-6FEF88E03FA1}");
constexpr GUID IVuxEmbeddedPress = GUID::parse("{65C7B9F6-7889-453F-9271-DFD587AA1B82}");
}  // namespace iids

namespace oldapi {

// Diagram kinds (VuxDiagram::get_Type).
namespace diagramkind {
constexpr int32_t kOrgChart = 1;
constexpr int32_t kFirstOther = 2;  // cycle, radial, pyramid, Venn, target
constexpr int32_t kLastOther = 6;
}  // namespace diagramkind

// Node types (IVuxDiagramNodeEx::get_NodeType).
namespace nodetype {
constexpr int32_t kNode = 1;
constexpr int32_t kAssistant = 2;
}  // namespace nodetype

struct VuxDiagram : IUnknown {
    virtual HRESULT get_Type(int32_t& kind) = 0;  // diagramkind
};

// Relatives come with a reference; null with status 1 when there is none.
struct _VuxDiagramNode : IUnknown {
    virtual HRESULT get_Shape(VuxShape** out) = 0;
    virtual HRESULT get_NextSibling(_VuxDiagramNode** out) = 0;
    virtual HRESULT get_PrevSibling(_VuxDiagramNode** out) = 0;
    // The node becomes the last child of target; the host lays the diagram out again.
    virtual HRESULT MoveTo(_VuxDiagramNode* target) = 0;
    // The node's children take its parent as theirs.
    virtual HRESULT Delete() = 0;
};

struct IVuxDiagramNodeEx : IUnknown {
    virtual HRESULT get_Parent(_VuxDiagramNode** out) = 0;
    virtual HRESULT get_FirstChild(_VuxDiagramNode** out) = 0;
    // The node an assistant works for.
    virtual HRESULT get_RelatedNode(_VuxDiagramNode** out) = 0;
    virtual HRESULT get_NodeType(int32_t& type) = 0;  // nodetype
    // Host-side states of the node: its kind (5 takes its own cursor) and a
    // second flag (non-zero: the move cursor at once).
    virtual HRESULT get_NodeKind(int32_t& kind) = 0;
    virtual HRESULT get_NodeState(int32_t& state) = 0;
    // Shows (1) or hides (0) the node's text hint.
    virtual HRESULT EnableTextHint(int32_t on) = 0;
};

}  // namespace oldapi

struct IVuxEmbeddedHolder : IUnknown {
    // With a reference.
    virtual HRESULT get_Object(IUnknown** out) = 0;
    // A control's dummy takes the rubber record's frame (kind 1); handle is
    // the resize handle of the corner dragged (10, 12, 14 or 16).
    virtual HRESULT EditFrame(const VuxRubberStruct& rubber, int32_t handle) {
        (void)rubber, (void)handle;
        return status::kNotImpl;
    }
};

struct IVuxEmbeddedPress : IUnknown {
    virtual HRESULT OnNodePressed(int32_t on) = 0;
};
