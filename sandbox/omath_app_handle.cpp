// The stand-in application's equation operations over the edited frame.
#include "omath_app_handle.h"

#include <algorithm>

#include "hostsim/hostsim.h"
#include "hostsim/omath_automation.h"
#include "hostsim/omath_function.h"
#include "host/property_bag.h"

namespace dgsandbox {

namespace {

// The caret of a selection: the insertion point.
int32_t _caret(hostsim::TextFrameLayer* layer) { return layer->textSelection().insertionPoint(); }

// Gives the id of the range's only shape. A null range, a failed call or a count other than 1
// gives 0, which the callers take as no shape, so a range of two shapes leads to no text layer.
int _shapeIdOf(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count)) || count != 1) return 0;
    zv_comptr<oldapi::VuxShape> shape;
    int32_t id = 0;
    if (FAILED(range->Item(1, shape.put())) || !shape || FAILED(shape->get_ID(id))) return 0;
    return id;
}

}  // namespace

SimOMathCommandHandle& SimOMathCommandHandle::instance() {
    static SimOMathCommandHandle handler;
    return handler;
}

// The cast gives null for a null application or one that is not the simulated host, so the result
// has to be tested before use.
hostsim::Host* SimOMathCommandHandle::_host(IZApplication* app) { return dynamic_cast<hostsim::Host*>(app); }

// Looked up afresh on each call, from the application to its host and the id of the shape being
// edited, so the operations follow the edit as it moves. Id 0 stands for no edited shape.
hostsim::TextFrameLayer* SimOMathCommandHandle::_editedLayer(IZApplication* app) {
    hostsim::Host* host = _host(app);
    const int id = host ? host->textServices.editingShape() : 0;
    return id ? host->textServices.textFrameLayer(id) : nullptr;
}

// Finds the layer through the shape that owns the selection, whichever shape is being edited. A
// null selection, one of another implementation or one without a shape gives null.
hostsim::TextFrameLayer* SimOMathCommandHandle::_layerOf(drawing::TextSelection* selection) {
    auto* impl = dynamic_cast<hostsim::TextSelectionImpl*>(selection);
    hostsim::Shape* shape = impl ? impl->shape() : nullptr;
    return shape ? impl->host()->textServices.textFrameLayer(shape->id) : nullptr;
}

// With text being edited this succeeds even when no equation is touched; the collection is then
// built from an empty id list.
HRESULT SimOMathCommandHandle::getCurOMaths(IZApplication* app, int32_t, oldapi::VuxOMaths** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    hostsim::TextFrameLayer* layer = _editedLayer(app);
    if (!layer) return status::kFail;
    const int32_t a = layer->textSelection().insertionPoint(), b = layer->textSelection().referencePoint();
    QVector<IZOMath*> maths;
    // The insertion point may lie on either side of the reference point, so the span is passed as
    // its lower end and length: points 9 and 4 give start 4, length 5.
    layer->mathManager()->mathsIn(std::min(a, b), std::abs(a - b), &maths);
    QVector<int32_t> ids;
    // The list's references are given back as soon as each id is read, because the collection is
    // built from ids and not from these pointers.
    for (IZOMath* m : maths) {
        ids.append(hostsim::OMathManager::idOf(m));
        m->Release();
    }
    *out = new hostsim::OMathCollection(layer->mathManager(), ids);
    return status::S_OK_;
}

// Looks for an equation at the caret moved by offset. The result tells two empty outcomes apart:
// kFail when no text is edited, S_FALSE_ when there is text but no equation at that position; *out
// is null in both.
HRESULT SimOMathCommandHandle::getCurOMath(IZApplication* app, int32_t offset, oldapi::VuxOMath** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    hostsim::TextFrameLayer* layer = _editedLayer(app);
    if (!layer) return status::kFail;
    zv_comptr<IZOMath> math;
    layer->mathManager()->mathAt(_caret(layer) + offset, 0, math.put());
    if (!math) return status::S_FALSE_;
    *out = new hostsim::OMathAutomation(layer->mathManager(), hostsim::OMathManager::idOf(math.get()));
    return status::S_OK_;
}

HRESULT SimOMathCommandHandle::getCurOMathFunction(IZApplication* app, int32_t offset,
                                                   oldapi::VuxOMathFunction** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    hostsim::TextFrameLayer* layer = _editedLayer(app);
    hostsim::TextStory* story = layer ? layer->mathManager()->story() : nullptr;
    if (!story) return status::kFail;
    // The innermost structure at the position: text runs are no structure.
    const int32_t p = _caret(layer) + offset;
    // A structure covers its start but not its end, and the shortest cover wins. With one from 2
    // to 20 and one inside it from 5 to 9, position 6 finds the inner one and position 9 the outer
    // one. Equal lengths keep the one met first.
    const hostsim::MathFunction* found = nullptr;
    for (const hostsim::MathFunction& f : story->functions)
        if (omathfn::isStructure(f.type) && f.start <= p && p < f.end() && (!found || f.length < found->length))
            found = &f;
    if (!found) return status::S_FALSE_;
    *out = new hostsim::OMathFunctionObject(layer->mathManager(), found->id);
    return status::S_OK_;
}

// The position is required and the second value optional. On kFail neither output is written, so a
// caller must not read them then.
HRESULT SimOMathCommandHandle::getCaretPos(IZApplication* app, int32_t* position, int32_t* second) {
    hostsim::TextFrameLayer* layer = _editedLayer(app);
    if (!layer || !position) return status::kFail;
    *position = _caret(layer);
    if (second) *second = layer->textSelection().referencePoint();
    return status::S_OK_;
}

HRESULT SimOMathCommandHandle::setCharScriptWhenInsertMathText(vux::ZPropertyBag** props, uint32_t scriptType,
                                                               uint32_t scriptStyle) {
    if (!props || !*props) return status::kInvalidArg;
    // Detaching comes before the first write and works on the caller's own pointer, so both script
    // values go into the bag that *props holds afterwards.
    vux::ZPropertyBag::detach(*props);
    vux::ZPropertyBag::setValue(*props, omathprop::kScriptType, int64_t(scriptType));
    vux::ZPropertyBag::setValue(*props, omathprop::kScriptStyle, int64_t(scriptStyle));
    return status::S_OK_;
}

// The properties of the text before the caret, marked as equation text.
HRESULT SimOMathCommandHandle::getMathChpxToInsert(IZApplication*, drawing::TextSelection* selection, bool, bool,
                                                   uint32_t, vux::ZPropertyBag** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    hostsim::TextFrameLayer* layer = _layerOf(selection);
    if (!layer) return status::kFail;
    // New text takes after the character before the lower end of the selection: ends 7 and 4 read
    // position 3. At position 0 nothing stands before, so position 0 itself is read.
    const int32_t a = std::min(selection->insertionPoint(), selection->referencePoint());
    const HRESULT hr = layer->mathManager()->mathTextStream()->getChpx(a > 0 ? a - 1 : 0, 0, out);
    if (FAILED(hr)) return hr;
    vux::ZPropertyBag::setValue(*out, omathprop::kMathText, 1);
    return status::S_OK_;
}

// A position outside the text still succeeds and leaves 0 in *out; kFail is kept for the case that
// no story is being edited. Callers can therefore look past either end of the text without
// checking its length.
HRESULT SimOMathCommandHandle::getCharAtCaret(IZApplication* app, int32_t offset, char16_t* out) {
    if (!out) return status::kPointer;
    *out = 0;
    hostsim::TextFrameLayer* layer = _editedLayer(app);
    hostsim::TextStory* story = layer ? layer->mathManager()->story() : nullptr;
    if (!story) return status::kFail;
    const int32_t p = _caret(layer) + offset;
    if (p >= 0 && p < story->length()) *out = story->text().at(p).unicode();
    return status::S_OK_;
}

// The range must be the simulator's own type, because the host is reached through it, and must
// hold exactly one shape. The manager is handed out as the layer gives it, with no reference added
// here.
IZOMathMgr* SimOMathCommandHandle::getMathMgrFromShapeRg(oldapi::VuxShapeRange* range) {
    auto* shapes = dynamic_cast<hostsim::ShapeRange*>(range);
    const int id = _shapeIdOf(range);
    hostsim::TextFrameLayer* layer = shapes && id ? shapes->host()->textServices.textFrameLayer(id) : nullptr;
    return layer ? layer->mathManager() : nullptr;
}

// Starts from a new bag with the text stream's property definition and sets the equation mark
// alone. Nothing is taken from neighbouring text, unlike in getMathChpxToInsert.
HRESULT SimOMathCommandHandle::getMathCharProps(vux::ZPropertyBag** out) {
    if (!out) return status::kPointer;
    const HRESULT hr = vux::ZPropertyBag::create(hostsim::OMathTextStream::definition(), out);
    if (FAILED(hr)) return hr;
    vux::ZPropertyBag::setValue(*out, omathprop::kMathText, 1);
    return status::S_OK_;
}

// The ids come from the text stream's own constants, so a value stored under the italic id meets
// the same key that setPlaceholderChpx writes.
uint32_t SimOMathCommandHandle::getItalicPropId() { return hostsim::OMathTextStream::kItalic; }
uint32_t SimOMathCommandHandle::getBoldPropId() { return hostsim::OMathTextStream::kBold; }

// A text box at the view's top left, selected alone.
HRESULT SimOMathCommandHandle::createHostShape(IZApplication* app, omath::OMathHostRect* rect,
                                               oldapi::VuxShape** shape) {
    if (shape) *shape = nullptr;
    hostsim::Host* host = _host(app);
    // These checks stand before the model is changed, so a failure, including one injected under
    // this name, adds no shape and keeps the selection.
    if (!host || !shape || host->faults.shouldFail(QStringLiteral("createHostShape"))) return status::kFail;
    hostsim::Shape s;
    s.type = hostsim::shapetype::kTextbox;
    // Position and size here, but edges in the rect filled below: 1500 + 3000 = 4500 and 1500 +
    // 750 = 2250. Change both together.
    s.frame = QRectF(1500, 1500, 3000, 750);
    s.props.insert(QStringLiteral("textframe"), 1);
    const int id = host->model.add(s).id;
    // The selection is replaced and the sub-selection emptied before the notification, so whoever
    // reacts to it finds the new box already selected.
    host->model.selection = {id};
    host->model.subSelection.clear();
    host->uil.OnSelectionChange();
    if (rect) *rect = omath::OMathHostRect{1500, 1500, 4500, 2250};
    *shape = host->shapeRef(id);
    (*shape)->AddRef();
    return status::S_OK_;
}

// Only the selection output is required; the other two may be null. The outputs given are cleared
// first, so a failure leaves no stale pointers. The selection points into the layer itself, while
// the text range is a new object on each call.
HRESULT SimOMathCommandHandle::getTextEditContext(oldapi::VuxShapeRange* range, drawing::TextSelection** selection,
                                                  drawing::AbstractTextframeVisual** visual,
                                                  oldapi::VuxOMathTextRange** textRange) {
    if (selection) *selection = nullptr;
    if (visual) *visual = nullptr;
    if (textRange) *textRange = nullptr;
    auto* shapes = dynamic_cast<hostsim::ShapeRange*>(range);
    const int id = _shapeIdOf(range);
    hostsim::TextFrameLayer* layer = shapes && id ? shapes->host()->textServices.textFrameLayer(id) : nullptr;
    // A layer is found only through a non-null shapes, so testing the layer first makes the later
    // use of shapes valid.
    if (!layer || !selection || shapes->host()->faults.shouldFail(QStringLiteral("getTextEditContext")))
        return status::kFail;
    *selection = &layer->textSelection();
    if (visual) *visual = layer->textframeVisual();
    if (textRange) *textRange = new hostsim::OMathTextRange(layer->mathManager(), 0, 0);
    return status::S_OK_;
}

// The two ends are not sorted: the reference point is returned as the start and the insertion
// point as the end, so a selection made backwards has a start above its end. A null selection
// returns 0 and leaves *end unwritten.
int32_t SimOMathCommandHandle::getSelectionRange(drawing::TextSelection* selection, int32_t* end) {
    if (!selection) return 0;
    if (end) *end = selection->insertionPoint();
    return selection->referencePoint();
}

void SimOMathCommandHandle::setTextRange(drawing::TextSelection* selection, int32_t start, int32_t end) {
    if (!selection) return;
    selection->setRange(end, start);
    // Set after the range, and only when it is not empty; for start equal to end the type stays as
    // setRange left it.
    if (start != end) selection->setSelectionType(TxSel_Range);
}

void SimOMathCommandHandle::setInverteRef(drawing::TextSelection* selection, int32_t position) {
    if (selection) selection->setInvertedReference(position);
}

HRESULT SimOMathCommandHandle::deleteTextRange(drawing::TextSelection* selection) {
    auto* impl = dynamic_cast<hostsim::TextSelectionImpl*>(selection);
    hostsim::Shape* shape = impl ? impl->shape() : nullptr;
    if (!shape) return status::kFail;
    // Either point may be the lower one, so they are sorted before the length is taken: points 9
    // and 4 remove 5 characters from position 4.
    const int32_t a = std::min(impl->insertionPoint(), impl->referencePoint());
    const int32_t b = std::max(impl->insertionPoint(), impl->referencePoint());
    // The properties before the gap are fetched as an argument, so they are read from the text as
    // it was before the removal.
    shape->text.replace(a, b - a, QString(), impl->propsBefore(a));
    // Both ends move to the start of the removed span, since the old upper end may now lie beyond
    // the shortened text.
    impl->setRange(a, a);
    return status::S_OK_;
}

// Works on the manager of the selection's own shape, not on the frame being edited, and returns
// the library's result unchanged.
HRESULT SimOMathCommandHandle::checkAndChangeMathType(drawing::TextSelection* selection, IZOMath* math) {
    hostsim::TextFrameLayer* layer = _layerOf(selection);
    if (!layer || !math) return status::kInvalidArg;
    return omath::changeMathType(layer->mathManager(), math);
}

// The application's own question: whether a frame's text is edited now.
HRESULT SimOMathCommandHandle::hostOperation(IZApplication* app) {
    return _editedLayer(app) ? status::S_OK_ : status::S_FALSE_;
}

// The placeholder stands upright as equation text.
HRESULT SimOMathCommandHandle::setPlaceholderChpx(IZOMathMgr* manager, int32_t start, int32_t end) {
    // Empty and reversed ranges are refused here, so the length passed on below is at least 1.
    if (!manager || !manager->mathTextStream() || end <= start) return status::kInvalidArg;
    zv_comptr<vux::ZPropertyBag> bag;
    // The current properties are read, two are overridden and the bag is written back over the
    // same span, so the others it holds are carried along. Range 3 to 5 is passed as position 3,
    // length 2.
    HRESULT hr = manager->mathTextStream()->getChpx(start, end - start, bag.put());
    if (FAILED(hr)) return hr;
    vux::ZPropertyBag::setValue(bag.get(), omathprop::kMathText, 1);
    vux::ZPropertyBag::setValue(bag.get(), hostsim::OMathTextStream::kItalic, 0);
    return manager->mathTextStream()->setChpx(start, end - start, bag.get());
}

uint32_t SimOMathCommandHandle::getTypeTextFlags(IZApplication*, drawing::TextSelection*) { return 0x4; }

// The selected text becomes an equation holding it as one text run.
HRESULT SimOMathCommandHandle::convertSelectionToMath(IZApplication*, IZOMathMgr* manager, GCPRange range,
                                                      drawing::AbstractTextframeVisual*,
                                                      drawing::TextSelection*) {
    if (!manager) return status::kInvalidArg;
    zv_comptr<IZOMath> math;
    // The order matters: the equation has to exist before it can be attached to the range, and the
    // text run is then created in it over that same range. Making it current comes last.
    HRESULT hr = manager->createMath(math.put());
    if (FAILED(hr)) return hr;
    hr = manager->attachMath(math.get(), range);
    if (FAILED(hr)) {
        // An equation that could not be attached is taken out of the manager again, so a failed
        // conversion does not leave one without text.
        manager->removeMath(math.get());
        return hr;
    }
    zv_comptr<IZOMathFunction> function;
    hr = manager->createFunction(math.get(), range, omathfn::kText, function.put());
    if (FAILED(hr)) return hr;
    zv_comptr<IZOMathEditContext> editor;
    manager->editContext(editor.put());
    // A missing edit context counts as failure; otherwise the outcome of making the equation
    // current is the result of the whole conversion.
    return editor ? editor->setCurrentMath(math.get()) : status::kFail;
}

}  // namespace dgsandbox
