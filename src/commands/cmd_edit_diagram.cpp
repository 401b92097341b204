#include "commands/cmd_edit_diagram.h"

#include "commands/cmd_edit_diagram_helpers.h"
#include "bridges/dgm_style_proxy.h"
#include "bridges/obj_property_exports.h"
#include "frame/dg_trans_guard.h"
#include "frame/library_services.h"
#include "host/command.h"
#include "host/shape.h"

using namespace diagramcmd;

namespace {

enum : uint32_t {
    kAddNode = 41181,
    kMoveDown = 41182,
    kMoveUp = 41183,
    kReverse = 41184,
    kHidden = 41185,
    kStyle = 41186,
    kNothing = 41187,
    kFirstType = 41188,
    kLastType = 41192,
    kNodeAction = 41197,
    kDeleteNodes = 41198,
    kDisabled = 41199,
    kFormat = 41200,
};

// The node just added becomes the selection.
HRESULT _selectNew(oldapi::_VuxDiagramNode* added) {
    zv_comptr<oldapi::VuxShape> shape = shapeOf(added);
    return shape ? shape->Select(oldapi::kVuxTrue) : status::kFail;
}

}  // namespace

int32_t ZCmdEditDiagram::s_bChecked = 0;

HRESULT ZCmdEditDiagram::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    if (!app) return status::kInvalidArg;
    const uint32_t low = id & 0xFFFFu;
    if (low == kNothing) return status::S_OK_;
    ZDgTransGuard guard(m_context, ZDgTransCaption::tr("vux_dguil", "Insert Shape", "DgUil_InsertShape"));
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    zv_comptr<oldapi::VuxShape> diagram;
    GetSelectDiagram(app, diagram.put(), nullptr, nullptr);
    bool found = false;
    HRESULT hr = _exec(low, app, diagram.get(), found);
    // A failed command leaves no step; a found-nothing (1) is a step like a success.
    guard.setCommit(hr >= 0);
    const HRESULT ended = guard.end();
    if (hr >= 0 && FAILED(ended)) return ended;
    if (found && SUCCEEDED(hr)) {
        if (diagram) invalidateDiagram(diagram.get(), m_context);
        hr = status::S_OK_;
    }
    return hr;
}

HRESULT ZCmdEditDiagram::_exec(uint32_t id, IZApplication* app, oldapi::VuxShape* diagram, bool& found) {
    found = false;
    if (id == kFormat) {
        found = true;
        return _ObjPropertyDlg(app, m_context, kFormat, nullptr, 0);
    }
    if (id == kHidden || id == kDisabled) return status::kFail;
    const bool known = (id >= kAddNode && id <= kStyle) || (id >= kFirstType && id <= kLastType) ||
                       id == kNodeAction || id == kDeleteNodes;
    if (!known) return status::kFail;
    if (!diagram) return status::S_FALSE_;

    zv_comptr<oldapi::VuxShape> nodeShape;
    getSelectedNodeShape(m_context, nodeShape.put());
    zv_comptr<oldapi::_VuxDiagramNode> node = nodeOf(nodeShape.get());
    zv_comptr<oldapi::VuxDiagram> object;
    HRESULT hr = diagram->get_Diagram(object.put());
    if (FAILED(hr) || !object) return FAILED(hr) ? hr : status::kFail;

    switch (id) {
    case kAddNode: {
        zv_comptr<oldapi::_VuxDiagramNode> added;
        if (node) {
            hr = node->AddNode(2, oldapi::nodetype::kNode, added.put());
        } else {
            zv_comptr<oldapi::_VuxDiagramNode> own = nodeOf(diagram);
            zv_comptr<oldapi::_VuxDiagramNodes> children;
            if (!own) return status::kFail;
            hr = own->get_Children(children.put());
            if (SUCCEEDED(hr) && !children) hr = status::kFail;
            if (SUCCEEDED(hr)) hr = children->AddNode(2, oldapi::nodetype::kNode, added.put());
        }
        if (SUCCEEDED(hr)) hr = _selectNew(added.get());
        break;
    }
    case kMoveDown:
    case kMoveUp: {
        if (!node) return status::S_FALSE_;
        const bool down = id == kMoveDown;
        hr = nodeShape->Select(oldapi::kVuxTrue);
        zv_comptr<oldapi::_VuxDiagramNode> sibling;
        if (SUCCEEDED(hr)) hr = down ? node->get_NextSibling(sibling.put()) : node->get_PrevSibling(sibling.put());
        if (SUCCEEDED(hr) && sibling) hr = node->MoveNode(nullptr, down ? 2 : 1);
        break;
    }
    case kReverse: {
        int32_t reversed = 0;
        hr = object->get_Reverse(reversed);
        if (SUCCEEDED(hr)) hr = object->put_Reverse(reversed != oldapi::kVuxTrue ? oldapi::kVuxTrue : 0);
        break;
    }
    case kStyle: hr = showDiagramStyleDialog(diagram, app); break;
    case kNodeAction: {
        if (!nodeShape) return status::S_FALSE_;
        zv_comptr<IVuxShapeEx> ex;
        if (FAILED(nodeShape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) return status::kFail;
        hr = ex->RunAction();
        break;
    }
    case kDeleteNodes: {
        zv_comptr<oldapi::VuxShapeRange> range;
        hr = selectedChildRange(m_context, range.put());
        if (hr == status::S_OK_) hr = deleteDiagramNodesInRange(range.get());
        break;
    }
    default:  // the type changes
        hr = object->Convert(diagramTypeOfCommand(id));
        if (SUCCEEDED(hr)) hr = diagram->Select(oldapi::kVuxTrue);
        break;
    }
    found = true;
    return hr;
}

HRESULT ZCmdEditDiagram::Get(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    if (!app || !item) return status::kInvalidArg;
    const uint32_t low = id & 0xFFFFu;
    item->setEnabled(false);
    if (low >= kAddNode && low <= kMoveUp) item->setValue(0);
    if (low == kHidden) {
        item->setVisible(false);
        return status::S_OK_;
    }
    if (low == kDisabled) return status::S_OK_;
    zv_comptr<oldapi::VuxShape> diagram;
    int32_t type = 0;
    GetSelectDiagram(app, diagram.put(), nullptr, &type);
    if (!diagram) {
        const bool asks = low == kMoveDown || low == kMoveUp || (low >= kFirstType && low <= kLastType) ||
                          low == kDeleteNodes;
        return asks ? status::S_FALSE_ : status::S_OK_;
    }
    return _state(low, diagram.get(), type, item);
}

HRESULT ZCmdEditDiagram::_state(uint32_t id, oldapi::VuxShape* diagram, int32_t type, ICommandItem* item) {
    zv_comptr<oldapi::VuxShape> nodeShape;
    getSelectedNodeShape(m_context, nodeShape.put());
    zv_comptr<oldapi::_VuxDiagramNode> node = nodeOf(nodeShape.get());
    zv_comptr<oldapi::_VuxDiagramNode> next, prev;
    if (node) {
        node->get_NextSibling(next.put());
        node->get_PrevSibling(prev.put());
    }
    switch (id) {
    case kAddNode:
    case kReverse:
    case kStyle:
    case kNothing: item->setEnabled(true); break;
    case kMoveDown:
        if (!node) return status::S_FALSE_;
        // A radial diagram's centre stays first.
        item->setEnabled(next && (type != 3 || prev));
        break;
    case kMoveUp:
        if (!node) return status::S_FALSE_;
        item->setEnabled(bool(prev));
        break;
    case kNodeAction: {
        zv_comptr<oldapi::IVuxDiagramNodeEx> ex = nodeExOf(node.get());
        int32_t flag = 0;
        item->setEnabled(ex && SUCCEEDED(ex->get_ActionFlag(flag)) && flag != 0);
        break;
    }
    case kDeleteNodes:
        item->setEnabled(SUCCEEDED(collectSelectedNodes(m_context, m_nodes)) &&
                         CanDeleteDiagramNodes(m_nodes, diagram));
        break;
    case kFormat: item->setEnabled(bool(nodeShape)); break;
    default:
        if (id >= kFirstType && id <= kLastType) item->setEnabled(diagramTypeOfCommand(id) != type);
        break;
    }
    return status::S_OK_;
}

ZCmdEditDiagram& getCmdEditDiagram() {
    static ZCmdEditDiagram s_handler;
    return s_handler;
}
