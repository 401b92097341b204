// The host's classic diagrams: a diagram shape whose group holds the node
// shapes, each node with its place in the diagram's tree. The host lays the
// nodes out; the library only asks and rearranges the tree.
#pragma once
#include "bstr.h"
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
constexpr GUID IVuxDiagramStyle = GUID::parse("{F5931A54-BA09-4A9C-B623-7B173E7E4BE6}");
constexpr GUID VuxDiagramNodes = GUID::parse("{6B2A3C01-3F1E-4C6D-9A52-0D7E41C8B2F9}");
// What the diagram style dialog (host command 20516) is handed.
constexpr GUID IDgmStyleProxy = GUID::parse("{D63E0DE4-6422-4AEF-9D90-A8D6E0854DE3}");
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

struct _VuxDiagramNode;

struct VuxDiagram : IUnknown {
    virtual HRESULT get_Type(int32_t& kind) = 0;  // diagramkind
    // The editing of the diagram commands; the host lays the diagram out again.
    virtual HRESULT Convert(int32_t kind) {
        (void)kind;
        return status::kNotImpl;
    }
    virtual HRESULT get_Reverse(int32_t& v) {
        v = 0;
        return status::kNotImpl;
    }
    virtual HRESULT put_Reverse(int32_t v) {
        (void)v;
        return status::kNotImpl;
    }
};

// A node's children in order, 1-based.
struct _VuxDiagramNodes : IUnknown {
    virtual HRESULT get_Count(int32_t& count) = 0;
    virtual HRESULT Item(int32_t index, _VuxDiagramNode** out) = 0;
    // pos 1: the first child, 2: the last; type is a nodetype. out may be null.
    virtual HRESULT AddNode(int32_t pos, int32_t type, _VuxDiagramNode** out) = 0;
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
    // With a reference.
    virtual HRESULT get_Children(_VuxDiagramNodes** out) {
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // A sibling of a nodetype before (pos 1) or after (pos 2) the node. out may be null.
    virtual HRESULT AddNode(int32_t pos, int32_t type, _VuxDiagramNode** out) {
        (void)pos, (void)type;
        if (out) *out = nullptr;
        return status::kNotImpl;
    }
    // Before (pos 1) or after (pos 2) target; a null target is the sibling on that side.
    virtual HRESULT MoveNode(_VuxDiagramNode* target, int32_t pos) {
        (void)target, (void)pos;
        return status::kNotImpl;
    }
    // How a chart node sets out its children (1-4).
    virtual HRESULT get_Layout(int32_t& layout) {
        layout = 0;
        return status::kNotImpl;
    }
    virtual HRESULT put_Layout(int32_t layout) {
        (void)layout;
        return status::kNotImpl;
    }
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
    virtual HRESULT get_IsRoot(int32_t& v) {
        v = 0;
        return status::kNotImpl;
    }
    // Non-zero when the node's shape offers its action (IVuxShapeEx::RunAction).
    virtual HRESULT get_ActionFlag(int32_t& v) {
        v = 0;
        return status::kNotImpl;
    }
};

// A diagram's style and, for an organisation chart, the chart-wide
// operations (iids::IVuxDiagramStyle on the diagram).
struct IVuxDiagramStyle : IUnknown {
    virtual HRESULT get_Style(int32_t& style) = 0;
    virtual HRESULT put_Style(int32_t style) = 0;
    // The chart operations fail on a diagram that is no organisation chart.
    virtual HRESULT get_HasAssistants(int32_t& v) = 0;
    virtual HRESULT get_HasConnectors(int32_t& v) = 0;
    virtual HRESULT SelectAssistants() = 0;
    virtual HRESULT SelectLines() = 0;
    virtual HRESULT SelectWholeChart() = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT RunChartAction() = 0;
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

// The style list the diagram style dialog offers and the style chosen.
struct IDgmStyleProxy : IUnknown {
    virtual HRESULT SetKind(int32_t kind) = 0;
    virtual HRESULT GetKind(int32_t* kind) = 0;
    virtual HRESULT SetStyle(int32_t style) = 0;
    virtual HRESULT GetStyle(int32_t* style) = 0;
    virtual HRESULT GetCount(int32_t* count) = 0;
    // A copy the caller frees; out untouched for an index outside the list.
    virtual HRESULT GetName(int32_t index, BSTR* out) = 0;
};
