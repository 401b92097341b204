// What the diagram and organisation-chart commands share: finding the
// selected diagram and nodes, the chart-wide operations, selecting branches
// and levels, the delete checks and the repaint of a diagram.
#pragma once
#include <vector>

#include "host/com.h"
#include "host/diagram.h"
#include "host/fwd.h"

namespace oldapi { struct VuxShape; }

namespace diagramcmd {

using NodeList = std::vector<zv_comptr<oldapi::_VuxDiagramNode>>;

// The single selected shape when it has a diagram; 1 otherwise. nodeChosen
// (may be null) tells whether a node of it is selected.
HRESULT getSelectedDiagramShape(IZApplication* app, oldapi::VuxShape** out, bool* nodeChosen);
// A diagram of types 2-6 with its type; 0x80004005 for another type.
HRESULT GetSelectDiagram(IZApplication* app, oldapi::VuxShape** out, bool* nodeChosen, int32_t* type);
// An organisation chart (type 1).
HRESULT GetSelectOrgChart(IZApplication* app, oldapi::VuxShape** out, bool* nodeChosen);
// The single shape of the selection's child range when it is a node; 0x80004005 otherwise.
HRESULT getSelectedNodeShape(AbstractLayerControl* layer, oldapi::VuxShape** out);
// The node of the shape, with a reference; null for none.
zv_comptr<oldapi::_VuxDiagramNode> nodeOf(oldapi::VuxShape* shape);
zv_comptr<oldapi::VuxShape> shapeOf(oldapi::_VuxDiagramNode* node);
zv_comptr<oldapi::IVuxDiagramNodeEx> nodeExOf(oldapi::_VuxDiagramNode* node);
// The nodes of the selected shapes, in range order.
HRESULT collectSelectedNodes(AbstractLayerControl* layer, NodeList& nodes);
// -1 when the selection has a child shape range, with that range.
HRESULT selectedChildRange(AbstractLayerControl* layer, oldapi::VuxShapeRange** out);

HRESULT HasAssistants(oldapi::VuxShape* chart, int32_t& v);
HRESULT HasConnectors(oldapi::VuxShape* chart, int32_t& v);
HRESULT SelectAssistants(oldapi::VuxShape* chart);
HRESULT SelectLines(oldapi::VuxShape* chart);
HRESULT SelectWholeOrgChart(oldapi::VuxShape* chart);
HRESULT ResetOrgChart(oldapi::VuxShape* chart);
HRESULT RunChartAction(oldapi::VuxShape* chart);

bool IsRootNode(oldapi::_VuxDiagramNode* node);
// The node's children and then, depth first, their branches join the selection.
HRESULT SelectBranch(oldapi::_VuxDiagramNode* node);
// The siblings before the node, nearest first, then those after it join the selection.
HRESULT SelectLevel(oldapi::_VuxDiagramNode* node);

bool CanDeleteChartNodes(const NodeList& nodes);
bool CanDeleteDiagramNodes(const NodeList& nodes, oldapi::VuxShape* diagram);

// Repaints the diagram shape where it paints at the view's zoom.
HRESULT invalidateDiagram(oldapi::VuxShape* diagram, AbstractLayerControl* layer);

}  // namespace diagramcmd
