/*
 * Keeps a math edit context's current equation matched to the caret or selection, and has the
 * engine invalidate the text when an equation changes. bind takes the selection, the manager and
 * the context and registers for changes. A left press then leaves a flag that the next selection
 * change consumes to decide at an equation's edge. The change sink works on its own: it registers
 * with the manager and passes a change straight to the engine. Both classes unregister in their
 * destructors before they release their references.
 */
#include "text/text_math_edit_filter.h"

#include <algorithm>
#include <cstdlib>

#include "host/property_bag.h"
#include "text/tx_filter_helper.h"

namespace {

// Releases the equations of a lookup when it leaves the scope.
struct MathList {
    QVector<IZOMath*> items;
    ~MathList() {
        for (IZOMath* m : items) m->Release();
    }
};

}  // namespace

ZTextMathEditFilter::~ZTextMathEditFilter() {
    unregisterReceiver();
    if (m_context) m_context->Release();
}

HRESULT ZTextMathEditFilter::_InternalQueryInterface(const GUID& iid, void** out) {
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IUnknown*>(this);
    return status::S_OK_;
}

void ZTextMathEditFilter::bind(drawing::TextSelection* selection, drawing::AbstractTextFrame* frame,
                               ZTxFilterHelper* engine) {
    m_selection = selection;
    m_manager = frame ? frame->mathManager() : nullptr;
    IZOMathEditContext* context = nullptr;
    if (m_manager) m_manager->editContext(&context);
    // The new context is fetched before the old one is released, so a context that is the same in
    // both keeps a reference throughout. With no frame both manager and context end up null, and
    // the handlers then leave equations alone.
    if (m_context) m_context->Release();
    m_context = context;
    m_engine = engine;
    registerReceiver();
}

void ZTextMathEditFilter::registerReceiver() {
    if (!m_selection) return;
    m_selection->registerChangeReceiver(this);
    m_registered = 1;
}

void ZTextMathEditFilter::unregisterReceiver() {
    if (m_registered) {
        if (m_selection) m_selection->unregisterChangeReceiver(this);
        m_registered = 0;
    }
    if (m_context) m_context->reset();
}

void ZTextMathEditFilter::_setCurrent(IZOMath* math) {
    if (m_context) m_context->setCurrentMath(math);
}

HRESULT ZTextMathEditFilter::OnSelectionMouseDown(uint32_t, int, int, int leftButton, int inZone, int pos) {
    if (!leftButton) return status::kNotHandled;
    m_pressInZone = inZone;
    if (inZone || !m_context || !m_context->hasCurrentMath() || !m_manager) return status::kNotHandled;
    zv_comptr<IZOMath> at;
    m_manager->mathAt(pos, 1, at.put());
    const GCPRange r = at ? at->range() : GCPRange{};
    // Only a press strictly inside keeps the current equation: with start 10 and end 15, positions
    // 11 to 14 keep it, while 10 and 15 clear it. Every path returns kNotHandled, so this method
    // never claims the press.
    if (at && r.start < pos && pos < r.end()) return status::kNotHandled;
    _setCurrent(nullptr);
    return status::kNotHandled;
}

HRESULT ZTextMathEditFilter::OnSelectionChanged() {
    if (!m_selection || !m_manager) return status::S_OK_;
    const int32_t pressed = m_pressInZone;
    // The press counts for one change only; a later change by the keyboard must not see it.
    m_pressInZone = 0;
    _setCurrent(nullptr);
    const int32_t i = m_selection->insertionPoint(), r = m_selection->referencePoint();
    if (m_engine) m_engine->UpdateCaret(i, r);
    const int32_t s = std::min(i, r), n = std::abs(i - r);
    MathList in;
    m_manager->mathsIn(s, n, &in.items);
    if (in.items.size() > 1) return status::S_OK_;
    if (in.items.size() == 1) {
        IZOMath* e = in.items.first();
        const GCPRange range = e->range();
        // The equation must cover the whole selection. With start 10 and end 15, a selection of 10
        // to 12 makes it current and 10 to 20 does not; a bare caret at 10 does so only after a
        // press in the zone.
        if (range.start <= s && range.end() >= s + n && !(range.start == s && n == 0 && !pressed)) _setCurrent(e);
        return status::S_OK_;
    }
    if (pressed && n == 0 && s > 0) {
        zv_comptr<IZOMath> before;
        // A caret right behind an equation finds none at its own position, so the character before
        // it is asked: for an end of 15, position 14.
        m_manager->mathAt(s - 1, 1, before.put());
        if (before && before->range().end() == s) _setCurrent(before.get());
    }
    return status::S_OK_;
}

HRESULT ZTextMathEditFilter::OnSelectionDetached() {
    m_selection = nullptr;
    // The selection is going away, so the destructor must not call it to unregister.
    m_registered = 0;
    return status::S_OK_;
}

// ---- the change sink -----------------------------------------------------------------

ZTextMathEditChangeNotify::ZTextMathEditChangeNotify(ZTxFilterHelper* engine, IZOMathMgr* manager)
    : m_engine(engine), m_manager(manager) {
    if (m_manager) m_manager->AddRef();
}

ZTextMathEditChangeNotify::~ZTextMathEditChangeNotify() {
    unregisterSink();
    if (m_manager) m_manager->Release();
}

HRESULT ZTextMathEditChangeNotify::_InternalQueryInterface(const GUID& iid, void** out) {
    if (iid != iids::IUnknown) return status::kNoInterface;
    *out = static_cast<IUnknown*>(this);
    return status::S_OK_;
}

void ZTextMathEditChangeNotify::registerSink() {
    if (!m_manager || m_registered) return;
    // Only a registration that succeeded is undone later.
    m_registered = SUCCEEDED(m_manager->registerChangeNotify(this));
}

void ZTextMathEditChangeNotify::unregisterSink() {
    if (!m_manager || !m_registered) return;
    m_manager->unregisterChangeNotify(this);
    m_registered = false;
}

HRESULT ZTextMathEditChangeNotify::OnMathEditChange() { return m_engine ? m_engine->_InvalidateAll() : 1; }

namespace txmath {

bool isFieldEquationChar(IZOMathMgr* manager, int pos) {
    IZOMathTextStream* stream = manager ? manager->mathTextStream() : nullptr;
    vux::ZPropertyBag* bag = nullptr;
    if (!stream || pos < 0 || FAILED(stream->getChpx(pos, 1, &bag)) || !bag) return false;
    const int64_t* kind = vux::ZPropertyBag::findValue(bag, omathprop::kFieldKind);
    // The value comes from the bag, so it is compared before the bag is released.
    const bool field = kind && *kind == omathprop::kFieldEquationKind;
    bag->Release();
    return field;
}

}  // namespace txmath
