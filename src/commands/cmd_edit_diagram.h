// The classic diagram objects other than organisation charts: cycle, radial,
// pyramid, Venn and target diagrams.
#pragma once
#include <vector>

#include "frame/cmd_handle_base.h"
#include "host/com.h"
#include "host/diagram.h"
#include "frame/cmd_table.h"
#include "host/command_ids.h"

namespace oldapi { struct VuxShape; }

class ZCmdEditDiagram : public ZCmdHandleBase {
public:
    ZCmdEditDiagram() = default;
    ZCmdEditDiagram(const ZCmdEditDiagram&) = default;
    ZCmdEditDiagram& operator=(const ZCmdEditDiagram&) = default;
    ~ZCmdEditDiagram() override = default;

    HRESULT Exec(const GUID* group, uint32_t id, OLECMDEXECOPT opt, IDataPump* pump, IZApplication* app) override;
    HRESULT Get(uint32_t id, void* reserved, IZApplication* app, ICommandItem* item) override;

    // Kept for the host, which may look at it; these commands never do.
    static int32_t s_bChecked;

protected:
    std::vector<zv_comptr<oldapi::_VuxDiagramNode>> m_nodes;

private:
    HRESULT _exec(const cmdtable::Row& row, IZApplication* app, oldapi::VuxShape* diagram, bool& found);
    HRESULT _state(const cmdtable::Row& row, oldapi::VuxShape* diagram, int32_t type, ICommandItem* item);
};

ZCmdEditDiagram& getCmdEditDiagram();

// What a diagram command does; a type change takes the row's argument.
namespace dgmact {
enum : uint8_t {
    kNone,     // not a change: the step opens and is abandoned
    kNothing,  // no step at all
    kAddNode,
    kMoveDown,
    kMoveUp,
    kReverse,
    kStyle,
    kType,     // converts the diagram to the type (the argument)
    kNodeAction,
    kDeleteNodes,
    kFormat,
};
}  // namespace dgmact

// The diagram commands' enable rules.
namespace dgmstate {
enum : uint8_t {
    kNone,
    kAlways,
    kHidden,
    kDisabled,
    kMoveDown,    // a next sibling, and a radial diagram's centre stays first
    kMoveUp,      // a previous sibling
    kOtherType,   // the diagram is of another type than the row's
    kNodeAction,  // the chosen node has an action
    kDeletable,   // the selected nodes may go
    kNodeShape,   // a node shape is chosen
};
}  // namespace dgmstate

namespace dgmrows {
using cmdkind::kButtonProperty;
using cmdkind::kExec;
using cmdkind::kState;
using cmdtable::regs;
using cmdtable::rules;

// Every change of a diagram is one step under this caption.
constexpr cmdtable::Caption kInsertShape = cmdtable::caption("DgUil_InsertShape", "Insert Shape");

// One row per command, its registrations in order. A row registered for its
// button's property reports the value 0.
inline constexpr cmdtable::Row kEditDiagramRows[] = {
    // clang-format off
    {cmdid::kDiagramAddNode, regs(kExec, kButtonProperty), dgmact::kAddNode, 0, kInsertShape, rules(dgmstate::kAlways)},
    {cmdid::kDiagramMoveDown, regs(kExec, kButtonProperty), dgmact::kMoveDown, 0, kInsertShape,
     rules(dgmstate::kMoveDown)},
    {cmdid::kDiagramMoveUp, regs(kExec, kButtonProperty), dgmact::kMoveUp, 0, kInsertShape, rules(dgmstate::kMoveUp)},
    {cmdid::kDiagramReverse, regs(kExec), dgmact::kReverse, 0, kInsertShape, rules(dgmstate::kAlways)},
    {cmdid::kDiagramHidden, regs(kState, kExec), dgmact::kNone, 0, {}, rules(dgmstate::kHidden)},
    {cmdid::kDiagramStyle, regs(kExec), dgmact::kStyle, 0, kInsertShape, rules(dgmstate::kAlways)},
    {cmdid::kDiagramNothing, regs(kExec), dgmact::kNothing, 0, {}, rules(dgmstate::kAlways)},
    {cmdid::kDiagramFirstType, regs(kExec), dgmact::kType, 2, kInsertShape, rules(dgmstate::kOtherType)},
    {cmdid::kDiagramType2, regs(kExec), dgmact::kType, 3, kInsertShape, rules(dgmstate::kOtherType)},
    {cmdid::kDiagramType3, regs(kExec), dgmact::kType, 4, kInsertShape, rules(dgmstate::kOtherType)},
    {cmdid::kDiagramType4, regs(kExec), dgmact::kType, 5, kInsertShape, rules(dgmstate::kOtherType)},
    {cmdid::kDiagramLastType, regs(kExec), dgmact::kType, 6, kInsertShape, rules(dgmstate::kOtherType)},
    {cmdid::kDiagramNodeAction, regs(kExec), dgmact::kNodeAction, 0, kInsertShape, rules(dgmstate::kNodeAction)},
    {cmdid::kDiagramDeleteNodes, regs(kExec), dgmact::kDeleteNodes, 0, kInsertShape, rules(dgmstate::kDeletable)},
    {cmdid::kDiagramDisabled, regs(kExec), dgmact::kNone, 0, {}, rules(dgmstate::kDisabled)},
    {cmdid::kDiagramFormat, regs(kExec), dgmact::kFormat, 0, kInsertShape, rules(dgmstate::kNodeShape)},
    // clang-format on
};
}  // namespace dgmrows

using dgmrows::kEditDiagramRows;
