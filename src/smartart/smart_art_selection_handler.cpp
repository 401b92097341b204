/*
 * Routes mouse, touch and key input on a SmartArt graphic to its nodes. Most entry points first
 * look up the node tree control through the graphic's sublayers, and hitTest decides whether a
 * point lies on a node. A press on a node is offered to the local tools first and falls back to
 * plain selection; touch is recast as mouse events and takes the same path. Keys move the
 * selection, or edit the selected nodes through the operate helper or a transaction of their own.
 * kNotHandled passes the input on, while S_OK_ claims it even where nothing was done.
 */
#include "smartart/smart_art_selection_handler.h"

#include <QVector>

#include "frame/dg_trans_caption.h"
#include "frame/dg_trans_guard.h"
#include "frame/gesture_session.h"
#include "frame/shape_helpers.h"
#include "host/command.h"
#include "host/hit_codes.h"
#include "host/layer_uil_control.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/smartart_shape.h"
#include "host/smartart_tree.h"
#include "host/text_edit_host.h"
#include "host/visual.h"
#include "host/zrt.h"
#include "smartart/smart_art_node_helpers.h"

namespace drawing::smartart {

namespace {

constexpr int32_t kNodeLayerKind = 5;
constexpr int32_t kNodeShapeType = 8;
constexpr uint16_t kNodeHitFamily = uint16_t(hit::kFamilySmartArt);
constexpr uint16_t kShapeHitFamily = uint16_t(hit::kFamilyShape);
constexpr VUX_ShiftState kPassOnFlag = 0x100;
constexpr VUX_ShiftState kTouchMouse = 0x208;
constexpr int kCursorArrow = 3;
constexpr int kCursorBody = 1;

// The group whose children are the graphic's nodes: the tree's first top-level group.
drawing::GroupShape* _nodeGroup(SmartArtShapeTreeControl* control) {
    drawing::GroupShape* root = control ? control->getRootGroup() : nullptr;
    const int32_t n = root ? root->childCount() : 0;
    for (int32_t i = 0; i < n; ++i)
        if (drawing::AbstractShape* child = root->childAt(i))
            if (drawing::GroupShape* group = child->toGroupShape()) return group;
    return nullptr;
}

int32_t _topLevelCount(SmartArtShapeTreeControl* control) {
    drawing::GroupShape* root = control ? control->getRootGroup() : nullptr;
    return root ? root->childCount() : 0;
}

bool _isSelected(drawing::AbstractShape* shape, AbstractContext* ctx) {
    drawing::ShapeVisual* visual = shape ? shape->getVisual(ctx) : nullptr;
    return visual && visual->isSelected();
}

// The places among the group's children of its selected nodes.
QVector<int32_t> _selectedChildren(drawing::GroupShape* group, AbstractContext* ctx) {
    QVector<int32_t> out;
    const int32_t n = group ? group->childCount() : 0;
    for (int32_t i = 0; i < n; ++i)
        if (_isSelected(group->childAt(i), ctx)) out.append(i);
    return out;
}

bool _select(drawing::AbstractShape* shape, AbstractContext* ctx) {
    drawing::ShapeVisual* visual = shape ? shape->getVisual(ctx) : nullptr;
    return visual && visual->select(false);
}

// Tab may stop on a node whose properties can be edited or, failing that, on one that bTextAlg
// accepts and that is no twin. Return, in trySelectFirstSmartartShape, applies the first test
// alone.
bool _canTakeTab(drawing::AbstractShape* node) {
    return SmartArtShapeImpl::canEditShapeProperty(node) ||
           (!SmartArtShapeImpl::isTwinsShape(node) && SmartArtShapeImpl::bTextAlg(node));
}

struct LevelOrderRow {
    uint32_t key;
    SmartArtEditNodeRelation relation;
    const char* captionKey;
    const char* english;
};

// Read by handleNodeLevelOrder for Shift+Alt with an arrow. Up and Down differ in the relation but
// share a caption, so the step is named "Reorder" either way.
constexpr LevelOrderRow kLevelOrder[] = {
    {vk::kLeft, kPromote, "_vux_SmartArtPromote", "Promote"},
    {vk::kRight, kDemote, "_vux_SmartArtDemote", "Demote"},
    {vk::kUp, kMoveUp, "_vux_SmartArtReorder", "Reorder"},
    {vk::kDown, kMoveDown, "_vux_SmartArtReorder", "Reorder"},
};

// Whether a touch may drag the hit node: only one already selected.
bool querySmartArtNodeFlag(SmartArtShapeTreeControl* control, IUnknown* object) {
    if (!control || !object) return false;
    // Holds the object while its shape and visual are in use. The answer is copied into a bool
    // before the Release below, because neither may be touched after it.
    object->AddRef();
    drawing::AbstractShape* shape = getCoreShape(object);
    drawing::ShapeVisual* visual = shape ? shape->getVisual(control->getContext()) : nullptr;
    const bool selected = visual && visual->isSelected();
    object->Release();
    return selected;
}

}  // namespace

// ---- lookups -------------------------------------------------------------------------

SmartArt* ZSmartArtSelectionHandler::_smartArt() {
    auto* control = dynamic_cast<SmartArtControl*>(layer());
    return control ? control->getSmartArt() : nullptr;
}

int32_t ZSmartArtSelectionHandler::_selectionKey(SmartArt* smartArt) {
    // The key belongs to the layer's view. It has to be passed to the graphic's selection calls,
    // which work on the selection it names.
    return smartArt ? smartArt->selectionKey(layer() ? layer()->getView() : nullptr) : 0;
}

SmartArtShapeTreeControl* ZSmartArtSelectionHandler::getSmartArtShapeTreeCtrl() {
    SmartArt* smartArt = _smartArt();
    if (!smartArt) return nullptr;
    const int32_t n = smartArt->subLayerCount();
    // layer() needs no null check here: _smartArt() found a graphic, so the layer exists and is a
    // SmartArtControl.
    for (int32_t i = 0; i < n; ++i)
        if (smartArt->subLayerKind(i) == kNodeLayerKind) return smartArt->subLayerShapeTree(i, layer()->getContext());
    return nullptr;
}

VuxHitTest ZSmartArtSelectionHandler::hitTest(const QPoint& pt) {
    SmartArtShapeTreeControl* control = layer() ? getSmartArtShapeTreeCtrl() : nullptr;
    if (!control) return VuxHitTest();
    VuxHitTest hit;
    control->hitTest(pt.x(), pt.y(), -1, &hit);
    if (hit.family == kShapeHitFamily) {
        drawing::AbstractShape* shape = getCoreShape(hit.object);
        if (shape && shape->shapeType() == kNodeShapeType) {
            // Callers recognise a node by this family, so a plain shape hit on a node is
            // relabelled, with its handle and objects kept. Any other hit falls through to the
            // inner layers, whose answer counts as a node only if it already carries this family.
            hit.family = kNodeHitFamily;
            return hit;
        }
    }
    return control->hitTestInnerLayer(QPointF(pt), 0);
}

VUX_HitTest ZSmartArtSelectionHandler::convertViewHitToUilHit(const VuxHitTest& hit, VUX_ShiftState ss) {
    VUX_HitTest out;
    if (hit.handle != 0) {
        out.code = hit::make(hit.family, hit.handle);
    } else {
        // Without a handle, the second-lowest byte carries the modifier: Shift gives 0x100 and
        // Ctrl 0x400 below the family in the upper half. Shift wins when both are down.
        const uint32_t modifier = (ss & shift::kShift) ? 1 : (ss & shift::kCtrl) ? 4 : 0;
        out.code = (uint32_t(hit.family) << 16) | (modifier << 8);
    }
    out.object = hit.object;
    out.object2 = hit.object2;
    return out;
}

bool ZSmartArtSelectionHandler::isSmartArtLayerActive() {
    // Asks the parent whether this layer is its active child. isSmartArtShapeTreeActive looks one
    // level down instead, at whether the node tree is this layer's active child.
    AbstractLayerControl* parent = layer() ? layer()->parentLayer() : nullptr;
    return parent && parent->activeChildLayer() == layer();
}

bool ZSmartArtSelectionHandler::isSmartArtShapeTreeActive() {
    SmartArtShapeTreeControl* control = layer() ? getSmartArtShapeTreeCtrl() : nullptr;
    return control && layer()->activeChildLayer() == control;
}

bool ZSmartArtSelectionHandler::isDocumentProtected() {
    SmartArtShapeTreeControl* control = getSmartArtShapeTreeCtrl();
    return control && IsSecurityDocReadOnly(control->getDocument());
}

// ---- painting and hit testing ---------------------------------------------------------

bool ZSmartArtSelectionHandler::HitControlHandleTypeUil(VUX_MouseEvent, VUX_ShiftState, const QPointF& pt) {
    SmartArtShapeTreeControl* control = layer() ? getSmartArtShapeTreeCtrl() : nullptr;
    if (!control) return false;
    VuxHitTest hit;
    control->hitTestHandle(pt, &hit);
    return hit.family != 0;
}

HRESULT ZSmartArtSelectionHandler::OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct*) {
    // The result is kNotHandled even after the nodes were painted, so this handler does not claim
    // the paint call.
    if (SmartArtShapeTreeControl* control = layer() ? getSmartArtShapeTreeCtrl() : nullptr) control->paint(painter);
    return status::kNotHandled;
}

// ---- mouse ------------------------------------------------------------------------------

HRESULT ZSmartArtSelectionHandler::OnMouse(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (ss & kPassOnFlag) return status::kNotHandled;
    SmartArtShapeTreeControl* control = layer() ? getSmartArtShapeTreeCtrl() : nullptr;
    // Checked ahead of the switch, so while the flag is set presses, moves and the two swallowed
    // events are all passed on. Touch that reaches OnMouse meets the same check.
    if (control && isSmartArtDocFlagSet(control->getDocument())) return status::kNotHandled;
    switch (ev) {
    case mouse::kLButtonDown:
    case mouse::kRButtonDown:
        return (ss & shift::kNoSelect) ? status::kNotHandled : handleMouseDown(ev, ss, x, y);
    case mouse::kMove:
        return handleMouseMove(ev, ss, x, y);
    case mouse::kClickAfterTap:
    case mouse::kRDoubleClick:
        return status::S_OK_;
    default:
        return status::kNotHandled;
    }
}

HRESULT ZSmartArtSelectionHandler::handleMouseDown(VUX_MouseEvent ev, VUX_ShiftState ss, int x, int y) {
    if (!layer()) return status::kNotHandled;
    const VuxHitTest hit = hitTest(QPoint(x, y));
    if (hit.family != kNodeHitFamily) {
        // A press beside the nodes while their tree is active trades the node selection for the
        // graphic's own shape. The press is then passed on if it lands on that shape's layer and
        // swallowed if it hits nothing there.
        if (isSmartArtShapeTreeActive()) {
            cancelSAShapeTreeSelection();
            selectSmartHostShape();
        }
        return isSmartartShapeHit(x, y) ? status::kNotHandled : status::S_OK_;
    }
    // Asked before the local tools see the press, so a refusal leaves both tools and selection as
    // they were.
    if (!acceptNodePress()) return status::kNotHandled;
    // Only S_OK_ ends the press here. Any other answer, a failure included, goes on to plain
    // selection.
    if (tryEnterLocalUil(hit, ev, ss, x, y) == status::S_OK_) return status::S_OK_;

    AbstractContext* ctx = layer()->getContext();
    drawing::AbstractShape* node = getCoreShape(hit.object);
    drawing::ShapeVisual* visual = node ? node->getVisual(ctx) : nullptr;
    if (!visual) return status::kNotHandled;
    if (ss & shift::kCtrl) {
        drawing::AbstractShape* owner = SmartArtShape::getOwner(node);
        // Ctrl on a selected node that has an owner clears the whole node selection, unless the
        // owner's visual keeps its children's selection. The press is claimed either way.
        if (visual->isSelected() && owner) {
            drawing::ShapeVisual* ownerVisual = owner->getVisual(ctx);
            if (!(ownerVisual && ownerVisual->keepsChildSelection())) cancelSAShapeTreeSelection();
            return status::S_OK_;
        }
        // For the remaining Ctrl presses, the node is selected only if this layer is already the
        // active one; otherwise the press is passed on.
        if (!isSmartArtLayerActive()) return status::kNotHandled;
    }
    const bool changed = visual->select(false);
    SmartArt* smartArt = _smartArt();
    // Records the pressed node's data point when the selection changed or no point was recorded
    // yet. Pressing the selected node again therefore leaves the record alone.
    // deleteSelectSmartArtShape later gives up when this point id is empty.
    if (SmartArtSelection* selection = smartArt ? smartArt->getSelection(_selectionKey(smartArt)) : nullptr)
        if (selection->getSelectedPointId().isEmpty() || changed)
            selection->updatePressPointInfo(SmartArtShape::getRefPointId(node));
    setTextInsertion(node);
    return status::S_OK_;
}

HRESULT ZSmartArtSelectionHandler::tryEnterLocalUil(const VuxHitTest& hit, VUX_MouseEvent ev, VUX_ShiftState ss,
                                                    int x, int y) {
    SmartArtShapeTreeControl* control = getSmartArtShapeTreeCtrl();
    LayerUilControl* uil = control && control->supportUil() ? control->getUilControl() : nullptr;
    IZMouseLocalUils* registry = nullptr;
    if (!uil || FAILED(uil->GetInterface(iids::IZMouseLocalUils, reinterpret_cast<void**>(&registry))) || !registry)
        return status::kNotHandled;
    const HRESULT hr = registry->EnterLocalUil(convertViewHitToUilHit(hit, ss), ev, ss, x, y);
    // Gives back the reference GetInterface handed out. The tools are refreshed below for any
    // answer but kNotHandled, so also when entering one failed.
    registry->Release();
    if (hr != status::kNotHandled) control->updateLocalUil();
    return hr;
}

void ZSmartArtSelectionHandler::setTextInsertion(drawing::AbstractShape* shape) {
    if (!shape || !SmartArtShapeImpl::canEditText(shape)) return;
    SmartArt* smartArt = _smartArt();
    drawing::TextSelection* selection = SmartArtShapeImpl::getTextSelection(shape, _selectionKey(smartArt));
    if (!selection) return;
    // Both ends of the range are the same, which makes it an insertion point and not a stretch of
    // selected text: a textLength of 6 puts it at 5.
    const int32_t end = SmartArtShapeImpl::textLength(shape) - 1;
    selection->setRange(end, end);
}

HRESULT ZSmartArtSelectionHandler::handleMouseMove(VUX_MouseEvent, VUX_ShiftState ss, int x, int y) {
    SmartArtShapeTreeControl* control = layer() ? getSmartArtShapeTreeCtrl() : nullptr;
    if (!control) return status::kNotHandled;
    VuxHitTest hit = hitTest(QPoint(x, y));
    if (hit.family != kNodeHitFamily) {
        // Over the graphic's own shape the move is passed on with the cursor untouched; over empty
        // ground the arrow is set and the move claimed.
        if (isSmartartShapeHit(x, y)) return status::kNotHandled;
        control->setCursor(kCursorArrow);
        return status::S_OK_;
    }
    if (!control->supportUil()) {
        control->setCursor(kCursorBody);
        return status::S_OK_;
    }
    // Handles 10 to 17 are exchanged for their counterpart on the turned node before the cursor is
    // chosen, so that the cursor fits the node's rotation. This needs the visual, hence the early
    // return without one.
    if (hit.handle >= 10 && hit.handle <= 17) {
        drawing::ShapeVisual* visual = getShapeVisual(hit.object, control->getContext());
        if (!visual) return status::kNotHandled;
        hit.handle = uint16_t(getRotatedResizeHandle(hit.handle, visual));
    }
    LayerUilControl* uil = control->getUilControl();
    if (!uil) return status::kNotHandled;
    int cursor = kCursorArrow;
    // Set again on failure, since the call may have written to the variable before it failed.
    if (FAILED(uil->translateCursor(convertViewHitToUilHit(hit, ss).code, &cursor))) cursor = kCursorArrow;
    control->setCursor(cursor);
    return status::S_OK_;
}

bool ZSmartArtSelectionHandler::isSmartartShapeHit(int x, int y) {
    drawing::ShapeTreeControl* host = getSmartArtHostShapeTreeControl(getSmartArtShapeTreeCtrl());
    if (!host) return false;
    // The host tree works in its own coordinates, so the point is mapped by the graphic's
    // transform first. A hit of any family then counts.
    const QPoint mapped = mapPointBySmartArtHostTransform(getSmartArtShapeTreeCtrl(), QPoint(x, y));
    VuxHitTest hit;
    host->hitTest(mapped.x(), mapped.y(), -1, &hit);
    return hit.family != 0;
}

bool ZSmartArtSelectionHandler::canShapeMoveByGesture(int x, int y) {
    const VuxHitTest hit = hitTest(QPoint(x, y));
    return hit.family == kNodeHitFamily && querySmartArtNodeFlag(getSmartArtShapeTreeCtrl(), hit.object);
}

// ---- touch -----------------------------------------------------------------------------

HRESULT ZSmartArtSelectionHandler::OnTouchGesture(const tagVUX_TouchGesture& g) {
    if (g.kind == touchgesture::kTap) {
        if (g.phase != touchgesture::kBegin) return status::kNotHandled;
        // The drag mark is set only when the tap begins on a node that is already selected. It has
        // to be set before the press below, which may itself select the node.
        if (canShapeMoveByGesture(g.x, g.y))
            if (IZApplication* app = layer() ? layer()->getApplication() : nullptr) app->setTouchNodeDrag(true);
        return OnMouse(mouse::kLButtonDown, kTouchMouse, g.x, g.y);
    }
    if (g.kind != touchgesture::kPan) return status::kNotHandled;
    // Tested afresh at the position of each pan event. Off a selected node, the beginning is
    // swallowed and the later phases answer kAbort.
    const bool movable = canShapeMoveByGesture(g.x, g.y);
    if (g.phase == touchgesture::kBegin)
        return movable ? OnMouse(mouse::kLButtonDown, kTouchMouse, g.x, g.y) : status::S_OK_;
    if (!movable) return status::kAbort;
    // Any phase that is neither the beginning nor an update is sent as a button release, for which
    // OnMouse has no case of its own and so answers kNotHandled.
    return OnMouse(g.phase == touchgesture::kUpdate ? mouse::kMove : mouse::kLButtonUp, kTouchMouse, g.x, g.y);
}

// ---- keyboard ---------------------------------------------------------------------------

HRESULT ZSmartArtSelectionHandler::OnKeyboard(VUX_KeyEvent ev, uint32_t key, VUX_ShiftState ss) {
    if (!layer()) return status::kFail;
    if (ev != keyev::kKeyDown) return status::kNotHandled;
    const auto acted = [](bool done) { return done ? status::S_OK_ : status::kNotHandled; };
    switch (key) {
    case vk::kDelete:
    case vk::kBack:
        return deleteSelectSmartArtShape();
    case vk::kTab:
        // Only Shift by itself goes backwards; with another modifier held as well, the step is
        // forward.
        return acted(trySelectSmartartShape(ss != shift::kShift));
    case vk::kReturn:
        return acted(trySelectFirstSmartartShape());
    case vk::kEscape:
        return acted(tryCancelSelectSmartartShape());
    case vk::kControl:
        return status::S_OK_;
    case vk::kLeft:
    case vk::kUp:
    case vk::kRight:
    case vk::kDown: {
        SmartArtShapeTreeControl* control = getSmartArtShapeTreeCtrl();
        // Arrows are passed on unless a node is selected. With one selected they are claimed
        // whatever handleArrowKeys does, even for a combination it ignores.
        if (!control || !control->supportUil() ||
            _selectedChildren(_nodeGroup(control), control->getContext()).isEmpty())
            return status::kNotHandled;
        handleArrowKeys(key, ss);
        return status::S_OK_;
    }
    case vk::kF4:
        return (ss & (shift::kShift | shift::kAlt | shift::kCtrl)) == 0 && zrt::applicationName() == QLatin1String("hoz")
                   ? status::S_OK_
                   : status::kNotHandled;
    default:
        return status::kNotHandled;
    }
}

void ZSmartArtSelectionHandler::handleArrowKeys(uint32_t key, VUX_ShiftState ss) {
    const bool shiftDown = ss & shift::kShift, altDown = ss & shift::kAlt, ctrlDown = ss & shift::kCtrl;
    // Has to come before the Shift+Alt test, which this combination would pass too.
    if (shiftDown && altDown && ctrlDown) return;
    if (shiftDown && altDown) {
        handleNodeLevelOrder(key);
        return;
    }
    SmartArtShapeTreeControl* control = getSmartArtShapeTreeCtrl();
    IZSmartArtShapeOperateHelper* helper = control ? control->getShapeOperateHelper() : nullptr;
    if (!helper || !control->supportUil()) return;
    // Shift resizes, Alt turns, and anything else moves the nodes. Ctrl picks no branch of its own
    // but still reaches the helper inside ss.
    if (shiftDown)
        helper->resizeNodes(key, ss);
    else if (altDown)
        helper->rotateNodes(key, ss);
    else
        helper->moveNodes(key, ss);
}

void ZSmartArtSelectionHandler::handleNodeLevelOrder(uint32_t key) {
    SmartArtShapeTreeControl* control = getSmartArtShapeTreeCtrl();
    SmartArt* smartArt = control && control->supportUil() ? control->getSmartArt() : nullptr;
    if (!smartArt) return;
    const int32_t selectionKey = _selectionKey(smartArt);
    // The relation calls below work on the graphic's selection data, found by key, and not on the
    // selected visuals, so that data is brought up to date first.
    smartArt->synSelectionDataFromShapeTree(selectionKey);
    for (const LevelOrderRow& row : kLevelOrder) {
        if (row.key != key) continue;
        // Asked before the guard is made, so a move the graphic refuses opens no transaction.
        if (!smartArt->canChangeNodeRelation(selectionKey, row.relation)) return;
        ZDgTransGuard guard(control, ZDgTransCaption::tr("vux_smartart", row.captionKey, row.english));
        if (guard.isOpen() && SUCCEEDED(smartArt->changeNodeRelation(selectionKey, row.relation))) {
            guard.setCommit();
            // The guard lives until the end of the enclosing block, so the layout still runs
            // inside the transaction. The same order holds in deleteSelectSmartArtShape.
            smartArt->layout();
        }
        return;
    }
}

HRESULT ZSmartArtSelectionHandler::deleteSelectSmartArtShape() {
    if (isDocumentProtected()) return status::kFail;
    SmartArtShapeTreeControl* control = getSmartArtShapeTreeCtrl();
    SmartArt* smartArt = _smartArt();
    if (!control || !smartArt) return status::kNotHandled;
    const int32_t key = _selectionKey(smartArt);
    // Either branch comes before the selected point is read: a pending relayout is carried out,
    // otherwise the selection data is taken over from the shape tree.
    if (smartArt->needRelayout())
        smartArt->layout();
    else
        smartArt->synSelectionDataFromShapeTree(key);
    SmartArtSelection* selection = smartArt->getSelection(key);
    if (!selection || selection->getSelectedPointId().isEmpty()) return status::kNotHandled;
    // Nodes that may not be deleted still claim the key, so it does not reach the page either.
    if (!smartArt->canDeleteShapes(key)) return status::S_OK_;
    ZDgTransGuard guard(control, ZDgTransCaption::tr("vux_dguil", "DgUil_Clear", "Clear"));
    // A failed delete is answered as handled: passed on, the key would go to
    // the page, which deletes the whole graphic the nodes belong to.
    if (!guard.isOpen()) return guard.notOpenStatus();
    if (FAILED(smartArt->deleteShapes(key))) return status::kFail;
    guard.setCommit();
    smartArt->layout();
    return status::S_OK_;
}

// ---- node selection ----------------------------------------------------------------------

bool ZSmartArtSelectionHandler::trySelectSmartartShape(bool forward) {
    SmartArtShapeTreeControl* control = getSmartArtShapeTreeCtrl();
    drawing::GroupShape* group = _nodeGroup(control);
    if (!group) return false;
    AbstractContext* ctx = control->getContext();
    const QVector<int32_t> selected = _selectedChildren(group, ctx);
    if (selected.isEmpty()) return false;
    const int32_t n = group->childCount();
    // With a single node there is nowhere to go, but the key is claimed so that Tab does not leave
    // the graphic.
    if (n < 2) return true;
    int32_t start = 0;
    // Both directions start from the selected node with the highest index, also when several are
    // selected.
    for (int32_t i : selected) start = qMax(start, i);
    const int32_t step = forward ? 1 : -1;
    for (int32_t k = 1; k < n; ++k) {
        // Adding n before the second remainder keeps the index in range when stepping back, as C++
        // gives a negative remainder there: with n = 5, start = 0 and step = -1, k = 1 gives -1,
        // then 4. k stops short of n, so the starting node is not offered again; if no other node
        // qualifies, the selection stays as it is.
        drawing::AbstractShape* candidate = group->childAt(((start + step * k) % n + n) % n);
        if (candidate && _canTakeTab(candidate)) {
            _select(candidate, ctx);
            break;
        }
    }
    return true;
}

bool ZSmartArtSelectionHandler::trySelectFirstSmartartShape() {
    SmartArtShapeTreeControl* control = getSmartArtShapeTreeCtrl();
    drawing::GroupShape* group = _nodeGroup(control);
    // Return enters the nodes only when the node group is the tree's sole top-level shape and, by
    // the check below, none of its nodes is selected yet.
    if (!group || _topLevelCount(control) != 1) return false;
    AbstractContext* ctx = control->getContext();
    if (!_selectedChildren(group, ctx).isEmpty()) return false;
    const int32_t n = group->childCount();
    for (int32_t i = 0; i < n; ++i) {
        drawing::AbstractShape* child = group->childAt(i);
        // The comma drops the result of _select: the key counts as handled once a suitable node is
        // found.
        if (child && SmartArtShapeImpl::canEditShapeProperty(child)) return _select(child, ctx), true;
    }
    return false;
}

bool ZSmartArtSelectionHandler::tryCancelSelectSmartartShape() {
    SmartArtShapeTreeControl* control = getSmartArtShapeTreeCtrl();
    // With no node selected, Escape is passed on. Otherwise the selection steps out from the nodes
    // to the graphic's own shape.
    if (!control || _selectedChildren(_nodeGroup(control), control->getContext()).isEmpty()) return false;
    cancelSAShapeTreeSelection();
    selectSmartHostShape();
    return true;
}

void ZSmartArtSelectionHandler::cancelSAShapeTreeSelection() {
    if (SmartArtShapeTreeControl* control = getSmartArtShapeTreeCtrl()) control->clearSelection();
}

void ZSmartArtSelectionHandler::selectSmartHostShape() {
    SmartArtShapeTreeControl* control = getSmartArtShapeTreeCtrl();
    SmartArtShapeTree* tree = control ? control->getSmartArtShapeTree() : nullptr;
    HostShapeTree* host = tree ? tree->getHostShapeTree() : nullptr;
    // A host tree can only have been found through layer(), so the layer is not null when its
    // context is read here.
    if (drawing::ShapeVisual* visual = host ? host->getVisual(layer()->getContext()) : nullptr) visual->select(false);
}

}  // namespace drawing::smartart
