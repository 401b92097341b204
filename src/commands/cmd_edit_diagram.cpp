/*
 * Carries out and enables the commands on classic diagrams, driven by the rows of
 * kEditDiagramRows: the row's action steers Exec, its enable rule steers Get. Exec wraps the work
 * in one transaction, lets _exec do the change, and commits or abandons the step by the status it
 * gets back. S_FALSE_ means that there was nothing to act on and still counts as success. Both
 * paths look up the selected diagram and node afresh on each call, so the handler keeps no
 * selection between them except the nodes gathered for the delete rule.
 */
#include "commands/cmd_edit_diagram.h"

#include "commands/cmd_edit_diagram_helpers.h"
#include "bridges/dgm_style_proxy.h"
#include "bridges/obj_property_exports.h"
#include "frame/dg_trans_guard.h"
#include "frame/library_services.h"
#include "host/command.h"
#include "host/command_ids.h"
#include "host/shape.h"

using namespace diagramcmd;

namespace {

constexpr cmdtable::Table kRows = cmdtable::table(kEditDiagramRows);

// Without a diagram these rules answer that nothing was found to judge.
bool _asksTheDiagram(uint8_t rule) {
    return rule == dgmstate::kMoveDown || rule == dgmstate::kMoveUp || rule == dgmstate::kOtherType ||
           rule == dgmstate::kDeletable;
}

// The node just added becomes the selection.
HRESULT _selectNew(oldapi::_VuxDiagramNode* added) {
    // A node without a shape is a failure, which makes Exec abandon the step and with it the node
    // just added.
    zv_comptr<oldapi::VuxShape> shape = shapeOf(added);
    return shape ? shape->Select(oldapi::kVuxTrue) : status::kFail;
}

}  // namespace

int32_t ZCmdEditDiagram::s_bChecked = 0;

HRESULT ZCmdEditDiagram::Exec(const GUID*, uint32_t id, OLECMDEXECOPT, IDataPump*, IZApplication* app) {
    if (!app) return status::kInvalidArg;
    // Only the low 16 bits identify the command. An id without a row goes on with a null row: it
    // opens a step, fails and is abandoned.
    const cmdtable::Row* row = kRows.find(id & 0xFFFFu);
    if (row && row->action == dgmact::kNothing) return status::S_OK_;
    // A command that changes nothing still opens its step, and abandons it.
    const cmdtable::Caption undo = row && row->undo.present() ? row->undo : dgmrows::kInsertShape;
    ZDgTransGuard guard(m_context, ZDgTransCaption::tr("vux_dguil", undo.english, undo.key));
    // A guard that did not open but reports no error of its own is still turned into a failure, so
    // the caller never takes it for success.
    if (!guard.isOpen()) return FAILED(guard.startStatus()) ? guard.startStatus() : status::kFail;
    zv_comptr<oldapi::VuxShape> diagram;
    // diagram may stay null; _exec decides what that means for each action.
    GetSelectDiagram(app, diagram.put(), nullptr, nullptr);
    bool found = false;
    HRESULT hr = row ? _exec(*row, app, diagram.get(), found) : status::kFail;
    // A failed command leaves no step; a found-nothing (1) is a step like a success.
    guard.setCommit(hr >= 0);
    const HRESULT ended = guard.end();
    // A command that worked but whose step could not be closed reports the closing error.
    if (hr >= 0 && FAILED(ended)) return ended;
    // found separates a real change from an early S_FALSE_. After a change, any success code from
    // the host is evened out to S_OK_; without one, S_FALSE_ reaches the caller unchanged.
    if (found && SUCCEEDED(hr)) {
        if (diagram) invalidateDiagram(diagram.get(), m_context);
        hr = status::S_OK_;
    }
    return hr;
}

HRESULT ZCmdEditDiagram::_exec(const cmdtable::Row& row, IZApplication* app, oldapi::VuxShape* diagram,
                               bool& found) {
    found = false;
    // Formatting comes before the diagram check, so it also runs when no diagram was found.
    if (row.action == dgmact::kFormat) {
        found = true;
        return _ObjPropertyDlg(app, m_context, row.id, nullptr, 0);
    }
    // The failure is deliberate here: it makes Exec abandon the step it opened.
    if (row.action == dgmact::kNone || row.action == dgmact::kNothing) return status::kFail;
    if (!diagram) return status::S_FALSE_;

    zv_comptr<oldapi::VuxShape> nodeShape;
    getSelectedNodeShape(m_context, nodeShape.put());
    zv_comptr<oldapi::_VuxDiagramNode> node = nodeOf(nodeShape.get());
    zv_comptr<oldapi::VuxDiagram> object;
    HRESULT hr = diagram->get_Diagram(object.put());
    if (FAILED(hr) || !object) return FAILED(hr) ? hr : status::kFail;

    switch (row.action) {
    case dgmact::kAddNode: {
        zv_comptr<oldapi::_VuxDiagramNode> added;
        // With a chosen node the new one is added relative to it. Otherwise it goes into the
        // children of the diagram's own node, so that adding works with only the diagram selected.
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
    case dgmact::kMoveDown:
    case dgmact::kMoveUp: {
        if (!node) return status::S_FALSE_;
        const bool down = row.action == dgmact::kMoveDown;
        hr = nodeShape->Select(oldapi::kVuxTrue);
        zv_comptr<oldapi::_VuxDiagramNode> sibling;
        if (SUCCEEDED(hr)) hr = down ? node->get_NextSibling(sibling.put()) : node->get_PrevSibling(sibling.put());
        // At the end of the sibling row there is no neighbour, so nothing moves and the command
        // still succeeds.
        if (SUCCEEDED(hr) && sibling) hr = node->MoveNode(nullptr, down ? 2 : 1);
        break;
    }
    case dgmact::kReverse: {
        int32_t reversed = 0;
        hr = object->get_Reverse(reversed);
        // Anything other than kVuxTrue counts as not reversed, so the value written is always
        // either kVuxTrue or 0.
        if (SUCCEEDED(hr)) hr = object->put_Reverse(reversed != oldapi::kVuxTrue ? oldapi::kVuxTrue : 0);
        break;
    }
    case dgmact::kStyle: hr = showDiagramStyleDialog(diagram, app); break;
    case dgmact::kNodeAction: {
        if (!nodeShape) return status::S_FALSE_;
        zv_comptr<IVuxShapeEx> ex;
        if (FAILED(nodeShape->QueryInterface(iids::IVuxShapeEx, ex.putVoid())) || !ex) return status::kFail;
        hr = ex->RunAction();
        break;
    }
    case dgmact::kDeleteNodes: {
        zv_comptr<oldapi::VuxShapeRange> range;
        hr = selectedChildRange(m_context, range.put());
        // The test is for S_OK_ exactly: another success code, such as S_FALSE_, skips the
        // deletion but is not treated as an error.
        if (hr == status::S_OK_) hr = deleteDiagramNodesInRange(range.get());
        break;
    }
    case dgmact::kType:
        hr = object->Convert(row.arg);
        if (SUCCEEDED(hr)) hr = diagram->Select(oldapi::kVuxTrue);
        break;
    default: return status::kFail;
    }
    // Reached only by actions that ran to their break. The early returns above leave found false,
    // so no redraw follows them.
    found = true;
    return hr;
}

HRESULT ZCmdEditDiagram::Get(uint32_t id, void*, IZApplication* app, ICommandItem* item) {
    if (!app || !item) return status::kInvalidArg;
    const cmdtable::Row* row = kRows.find(id & 0xFFFFu);
    const uint8_t rule = row ? row->rules.enable : dgmstate::kNone;
    // Disabled is set first, so each early return below leaves the item disabled.
    item->setEnabled(false);
    if (row && row->regs.has(cmdkind::kButtonProperty)) item->setValue(0);
    if (rule == dgmstate::kHidden) {
        item->setVisible(false);
        return status::S_OK_;
    }
    if (rule == dgmstate::kDisabled) return status::S_OK_;
    zv_comptr<oldapi::VuxShape> diagram;
    int32_t type = 0;
    GetSelectDiagram(app, diagram.put(), nullptr, &type);
    // S_FALSE_ tells the caller that a rule about the diagram had nothing to judge; the item is
    // disabled either way.
    if (!diagram) return _asksTheDiagram(rule) ? status::S_FALSE_ : status::S_OK_;
    return row ? _state(*row, diagram.get(), type, item) : status::S_OK_;
}

HRESULT ZCmdEditDiagram::_state(const cmdtable::Row& row, oldapi::VuxShape* diagram, int32_t type,
                                ICommandItem* item) {
    zv_comptr<oldapi::VuxShape> nodeShape;
    getSelectedNodeShape(m_context, nodeShape.put());
    zv_comptr<oldapi::_VuxDiagramNode> node = nodeOf(nodeShape.get());
    zv_comptr<oldapi::_VuxDiagramNode> next, prev;
    if (node) {
        node->get_NextSibling(next.put());
        node->get_PrevSibling(prev.put());
    }
    switch (row.rules.enable) {
    case dgmstate::kAlways: item->setEnabled(true); break;
    // In a diagram of type 3 a node needs neighbours on both sides: of three siblings, only the
    // second can move down. In other types the first can as well.
    case dgmstate::kMoveDown:
        if (!node) return status::S_FALSE_;
        // A radial diagram's centre stays first.
        item->setEnabled(next && (type != 3 || prev));
        break;
    case dgmstate::kMoveUp:
        if (!node) return status::S_FALSE_;
        item->setEnabled(bool(prev));
        break;
    case dgmstate::kNodeAction: {
        zv_comptr<oldapi::IVuxDiagramNodeEx> ex = nodeExOf(node.get());
        int32_t flag = 0;
        item->setEnabled(ex && SUCCEEDED(ex->get_ActionFlag(flag)) && flag != 0);
        break;
    }
    case dgmstate::kDeletable:
        // The nodes must be collected before CanDeleteDiagramNodes judges them, and && skips that
        // judgement if collecting fails. m_nodes is a member, so its references outlive this call.
        item->setEnabled(SUCCEEDED(collectSelectedNodes(m_context, m_nodes)) &&
                         CanDeleteDiagramNodes(m_nodes, diagram));
        break;
    case dgmstate::kNodeShape: item->setEnabled(bool(nodeShape)); break;
    // The diagram's present type is the one not offered: for type 3, the row with argument 3 is
    // disabled and those with 2, 4, 5 and 6 are enabled.
    case dgmstate::kOtherType: item->setEnabled(row.arg != type); break;
    default: break;
    }
    return status::S_OK_;
}

ZCmdEditDiagram& getCmdEditDiagram() {
    static ZCmdEditDiagram s_handler;
    return s_handler;
}
