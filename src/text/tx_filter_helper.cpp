/*
 * Ties a text frame under edit to its host: environment updates, keys, typed characters and focus
 * changes arrive here and become selection changes, text transactions, layout passes and repaints.
 * Init comes first, because it stores the host and visual and takes the selection, transaction
 * tool and equation watchers the other methods use. enter registers those watchers and leave
 * unregisters them without releasing them, which is left to the next Init or the destructor.
 * Typing collects in an open transaction step that EndCacheTrans commits, both on leave and when
 * the selection kind is set to none. The stream, the scroll offset and the orientation are read
 * through the visual rather than kept here.
 */
#include "text/tx_filter_helper.h"

#include "text/text_math_edit_filter.h"
#include "text/tx_touch_point.h"
#include "text/tx_touch_point_text_frame.h"

#include <QTransform>
#include <cmath>

#include "host/zrt.h"

namespace {

template <class T>
using Obj = zbase::ZComObject<T, zbase::ZMultiThreadModel>;

constexpr float kVerticalTurn = 90.0f;
constexpr uint32_t kMathZoneBoundaryFlag = 0x4000;
// Used as a threshold, not as a bit: in GetBoundRect, modes from this value up are not adjusted to
// the edit rectangle.
constexpr uint32_t kSpecialFrameMode = 0x10000000u;
constexpr int kEmptyBoundGrowth = 200;

QRect _toQRect(const tagRECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Adds width and height to the origin because QRect::right() and bottom() lie one less than the
// exclusive edges tagRECT holds; using them would shrink the rectangle by one on each round trip.
tagRECT _toRect(const QRect& r) { return tagRECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

float calcTextAngle(float rotation, int32_t direction, int32_t flip, int32_t orientation) {
    float a = rotation;
    if (flip != 0) a -= 180.0f;
    if (orientation == 2) a += kVerticalTurn;
    if (direction >= 1 && direction <= 3) a += kVerticalTurn * float(direction);
    int whole = int(a) % 360;
    if (whole < 0) whole += 360;
    return float(whole);
}

// Each table is indexed by key - kLeft, so it relies on the key codes running Left, Up, Right,
// Down without gaps. At 90 the plain table turns Right (index 2) into Up, and the swapped one
// turns it into Down. Only exact quarter turns are remapped; at 45 degrees, for example, the key
// passes unchanged.
uint32_t remapArrowKey(int32_t angle, uint32_t key, int32_t layoutKind) {
    if (key < vk::kLeft || key > vk::kDown) return key;
    const bool swapped = layoutKind == 3 || layoutKind == 5;
    switch (angle) {
    case 90: {
        constexpr uint32_t plain[] = {vk::kDown, vk::kLeft, vk::kUp, vk::kRight};
        constexpr uint32_t swap[] = {vk::kUp, vk::kLeft, vk::kDown, vk::kRight};
        return (swapped ? swap : plain)[key - vk::kLeft];
    }
    case 180: {
        constexpr uint32_t keys[] = {vk::kRight, vk::kDown, vk::kLeft, vk::kUp};
        return keys[key - vk::kLeft];
    }
    case 270: {
        constexpr uint32_t keys[] = {vk::kUp, vk::kRight, vk::kDown, vk::kLeft};
        return keys[key - vk::kLeft];
    }
    default:
        return key;
    }
}

ZTxFilterHelper::ZTxFilterHelper() = default;

// The view hit is detached from its layout holder while this object's reference still keeps it
// alive. The helpers are then reset in the reverse order of their declaration. The host, visual,
// selection and transaction tool are not released, as no reference to them is taken here.
ZTxFilterHelper::~ZTxFilterHelper() {
    if (m_viewHit) {
        m_viewHit->resetLayoutHolder(-1, 0);
        m_viewHit->Release();
        m_viewHit = nullptr;
    }
    _releaseMathWatchers();
    m_touchPoints.reset();
    m_touchInfo.reset();
    m_selHelper.reset();
    _releaseFormatPainter();
}

// The result is nulled before the interface id is compared, so a refused query leaves null behind.
// IUnknown answers with the IZTextEdit pointer, which gives callers one stable address for
// identity checks.
HRESULT ZTxFilterHelper::_InternalQueryInterface(const GUID& iid, void** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (iid == iids::IUnknown || iid == iids::IZTextEdit || iid == iids::IZTxFilterHelper)
        *out = static_cast<IZTextEdit*>(this);
    else if (iid == iids::IZTextEditEx)
        *out = static_cast<IZTextEditEx*>(this);
    else
        return status::kNoInterface;
    return status::S_OK_;
}

// ---- life cycle -----------------------------------------------------------------------

HRESULT ZTxFilterHelper::Init(drawing::AbstractTextframeVisual* visual, IZTextHost* host, ZTextViewHitBase* viewHit,
                              const tagRECT& rect) {
    m_host = host;
    m_visual = visual;
    m_selection = visual ? visual->textSelection() : nullptr;
    m_selHelper = std::make_unique<drawing::TextSelectionHelper>(m_selection);
    // Takes a reference of its own, so a clone and its source can share one view hit.
    _SetViewHit(viewHit);
    m_editRect = rect;
    drawing::AbstractTextStream* stream = textStream();
    m_transTool = stream ? stream->transactionTool() : nullptr;
    if (m_transTool) m_transTool->SetSelection(m_selection);
    if (m_viewHit) {
        const QRect layout = m_viewHit->layoutRect();
        // Only an empty layout gets the edit rectangle's size; a view hit that is already laid
        // out, such as one shared through Clone, keeps its own.
        if (layout.width() <= 0 || layout.height() <= 0)
            m_viewHit->setLayoutSize(rect.right - rect.left, rect.bottom - rect.top);
    }
    _initFormatPainter();
    // A repeated Init must drop the earlier watchers first, or their pointers would be overwritten
    // while still registered.
    _releaseMathWatchers();
    Obj<ZTextMathEditFilter>* filter = nullptr;
    // Failing to create a watcher does not fail Init: the member stays null, and enter, leave and
    // the release check for that. Registration waits for enter.
    if (SUCCEEDED(Obj<ZTextMathEditFilter>::CreateInstance(&filter))) {
        filter->bind(m_selection, _textFrame(), this);
        m_mathFilter = filter;
    }
    Obj<ZTextMathEditChangeNotify>* notify = nullptr;
    if (SUCCEEDED(Obj<ZTextMathEditChangeNotify>::CreateInstance(&notify, this, _mathManager()))) m_mathNotify = notify;
    _initTouchPoints();
    return status::S_OK_;
}

// Each watcher is unregistered before its release so that no registration outlives this object's
// hold on it. Nulling the members makes a second call harmless.
void ZTxFilterHelper::_releaseMathWatchers() {
    if (m_mathNotify) {
        m_mathNotify->unregisterSink();
        m_mathNotify->Release();
        m_mathNotify = nullptr;
    }
    if (m_mathFilter) {
        m_mathFilter->unregisterReceiver();
        m_mathFilter->Release();
        m_mathFilter = nullptr;
    }
}

// The new reference is taken before the old one is dropped; otherwise passing the current view hit
// again could destroy it when this object holds the last reference.
void ZTxFilterHelper::_SetViewHit(ZTextViewHitBase* viewHit) {
    if (viewHit) viewHit->AddRef();
    if (m_viewHit) m_viewHit->Release();
    m_viewHit = viewHit;
}

// Without force, only a change of width leads to a new layout. Moving the edit rectangle from
// 0..200 to 50..250 keeps the width at 200, so the rectangle is stored and nothing is laid out. A
// new environment alone is likewise just stored until a later render.
HRESULT ZTxFilterHelper::UpdateEditEnv(const tagRECT* rect, const TxEditEnv* env, int force) {
    if (env) {
        m_env = *env;
        if (m_viewHit && m_visual) m_viewHit->setVertical(m_visual->getTextOrientation() == 2);
    }
    if (!force) {
        if (!rect) return status::S_OK_;
        const bool sameWidth = rect->right - rect->left == m_editRect.right - m_editRect.left;
        m_editRect = *rect;
        return sameWidth ? status::S_OK_ : _DoRender(1, 0);
    }
    if (rect) m_editRect = *rect;
    return _DoRender(1, 0);
}

// Unlike UpdateEditEnv, this lays the text out again on every call, even for an item the switch
// does not know. The offset is zeroed first, so a scrolled text returns to its top.
HRESULT ZTxFilterHelper::UpdateEditEnvItem(TxUpdateEditItem item, long value) {
    const auto v = int32_t(value);
    switch (item) {
    case TxItem_Mode: m_env.mode = uint32_t(v); break;
    case TxItem_Mode2: m_env.mode2 = uint32_t(v); break;
    case TxItem_Display1: m_env.display1 = v; break;
    case TxItem_Display2: m_env.display2 = v; break;
    case TxItem_Orientation:
        m_env.orientation = v;
        if (m_viewHit) m_viewHit->setVertical(v == 2);
        break;
    case TxItem_Options: m_env.options = uint32_t(v); break;
    }
    if (m_visual) m_visual->setOffset(QPointF(0, 0));
    return _DoRender(1, 0);
}

// The filter owns the engine, so the engine never counts a reference on its host.
HRESULT ZTxFilterHelper::UpdateTextHost(IZTextHost* host) {
    m_host = host;
    return status::S_OK_;
}

// The copy works on the same visual and view hit, and so on the same text and selection, not on
// duplicates. A null host means this engine's host is used. On failure the caller's pointer is
// null.
HRESULT ZTxFilterHelper::Clone(IZTextEdit** out, IZTextHost* host) {
    if (!out) return status::kPointer;
    *out = nullptr;
    Obj<ZTxFilterHelper>* copy = nullptr;
    const HRESULT hr = Obj<ZTxFilterHelper>::CreateInstance(&copy);
    if (FAILED(hr)) return hr;
    copy->Init(m_visual, host ? host : m_host, m_viewHit, m_editRect);
    if (m_visual) copy->SetOffset(m_visual->getOffset());
    *out = static_cast<IZTextEdit*>(copy);
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::enter(const QPoint* point) {
    if (point && m_visual) {
        bool invertible = false;
        // The point arrives in view coordinates while the hit test wants layout coordinates, hence
        // the inverse of the margin matrix. If that matrix cannot be inverted, the point is used
        // as it is.
        const QTransform toLayout = _CalcMargin2RenderMatrix(m_visual, m_env.margins).inverted(&invertible);
        const QPointF at = invertible ? toLayout.map(QPointF(*point)) : QPointF(*point);
        VuxRenderCache::HitStruct hit;
        VuxRenderCache::LocateStruct locate;
        if (_Render_Hit(int(at.x()), int(at.y()), &hit, &locate, 1, 1, 2) == status::S_OK_) {
            // Both ends start at the same position, which gives a caret rather than a range. They
            // are separate variables because _UpdateTextRange takes them by reference and may
            // change each.
            int pos = hit.pos, anchor = hit.pos;
            _UpdateTextRange(pos, anchor, locate.boundary == 0 ? kMathZoneBoundaryFlag : 0);
        }
    }
    if (m_mathFilter) m_mathFilter->registerReceiver();
    if (m_mathNotify) m_mathNotify->registerSink();
    _Invalidate(0, nullptr);
    return status::S_OK_;
}

// The open typing step is committed first, while the transaction tool still has its selection. The
// watchers are only unregistered here, so their objects remain for another enter.
HRESULT ZTxFilterHelper::leave() {
    EndCacheTrans();
    if (m_visual) m_visual->ownerEndEdit();
    if (m_transTool) m_transTool->SetSelection(nullptr);
    if (m_selection) m_selection->setSelectionType(TxSel_None);
    if (m_viewHit) m_viewHit->resetLayoutHolder(-1, 0);
    if (m_mathNotify) m_mathNotify->unregisterSink();
    if (m_mathFilter) m_mathFilter->unregisterReceiver();
    if (m_selHelper) m_selHelper->clearAllSubSelection();
    _Invalidate(0, nullptr);
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::focusLeave() {
    _touchFocusLeave();
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::EndCacheTrans() {
    if (!m_transTool) return status::S_OK_;
    drawing::AbstractTextStream* stream = textStream();
    // A transaction still executing on the stream must not be ended from inside, so the call
    // reports success and leaves the step open. Callers cannot take S_OK as proof of a commit.
    if (stream && stream->isTransactionExecuting()) return status::S_OK_;
    m_transTool->SetMode(texttrans::kEnd, QString(), QString());
    return m_transTool->Commit();
}

// ---- selection ------------------------------------------------------------------------

int ZTxFilterHelper::GetSelectionType() {
    const int kind = m_selection ? int(m_selection->selectionType()) : 0;
    return kind > 1 ? 1 : kind;
}

bool ZTxFilterHelper::_hasSubSelection() const { return m_selHelper && m_selHelper->hasSubSelection(); }

HRESULT ZTxFilterHelper::SetSelectionType(TxSelectionType kind) {
    if (kind != TxSel_None) {
        if (m_selection) m_selection->setSelectionType(kind);
        // Kinds above TxSel_CaretLineEnd are ranges: the caret is hidden, the text repainted, and
        // the caret-showing steps at the end are skipped.
        if (kind > TxSel_CaretLineEnd) {
            if (m_host && !_hasSubSelection()) m_host->ShowCaret(0);
            __UpdateCaretPos(nullptr, 0, 0);
            _Invalidate(0, nullptr);
            return status::S_OK_;
        }
    } else {
        if (m_host) m_host->ShowCaret(0);
        if (m_transTool) m_transTool->SetSelection(nullptr);
        EndCacheTrans();
        if (m_selection) m_selection->setSelectionType(TxSel_None);
    }
    if (m_host && !_hasSubSelection()) m_host->ShowCaret(1);
    __UpdateCaretPos(nullptr, 1, 0);
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::GetSelectionState(int& insertion, int& reference, int& kind) {
    insertion = m_selection ? m_selection->insertionPoint() : 0;
    reference = m_selection ? m_selection->referencePoint() : 0;
    kind = m_selection ? int(m_selection->selectionType()) : 0;
    return status::S_OK_;
}

// A pending length of 0 means nothing was requested. Clearing the range after use makes the
// selection happen once per setPendingRange; without a selection object the request stays pending.
HRESULT ZTxFilterHelper::AfterEnterFilter() {
    if (m_pendingLength == 0 || !m_selection) return status::S_OK_;
    selectFieldMath();
    m_pendingStart = m_pendingLength = 0;
    return status::S_OK_;
}

// Brings caret and highlight in line with the selection as it stands, without changing it, using
// the same range threshold as SetSelectionType.
HRESULT ZTxFilterHelper::LocateSelectedText() {
    const bool range = m_selection && m_selection->selectionType() > TxSel_CaretLineEnd;
    if (m_host && !_hasSubSelection()) m_host->ShowCaret(range ? 0 : 1);
    __UpdateCaretPos(nullptr, range ? 0 : 1, 0);
    if (range) _Invalidate(0, nullptr);
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::SetTransactionTool(IZTextTransactionTool* tool) {
    m_transTool = tool;
    return status::S_OK_;
}

// Without a host the answer is 1, which is S_FALSE: a SUCCEEDED test still passes.
HRESULT ZTxFilterHelper::SetForceCaretHidden(int hide) { return m_host ? m_host->SetForceCaretHidden(hide) : 1; }

HRESULT ZTxFilterHelper::InitSelectRange() { return SelectAll(false); }

// Collapses the selection at the last caret position, before the final mark: for three characters
// and their mark, that is position 3.
void ZTxFilterHelper::initTextRange() {
    if (m_selection) m_selection->setRange(__GetLength(), __GetLength());
}

void ZTxFilterHelper::markSelectionChange() {
    if (m_visual) m_visual->markSelectionChange();
}

bool ZTxFilterHelper::_IsActive() const { return m_selection && m_selection->isActive(); }

// ---- events ---------------------------------------------------------------------------

HRESULT ZTxFilterHelper::OnPaint(zpt::PainterExt* painter, tagVUX_PaintStruct*) {
    drawing::AbstractTextStream* stream = textStream();
    return stream && stream->length() > 0 ? _OnPaint(1, painter) : status::S_OK_;
}

// The touch handles see the key as pressed, before the arrow remapping; _KeyDown sees the remapped
// one. With a text angle of 90 and the plain layout, a pressed Right reaches _KeyDown as Up. Key
// up only informs the handles and otherwise stays unhandled.
HRESULT ZTxFilterHelper::OnKeyBoard(VUX_KeyEvent ev, unsigned long key, VUX_ShiftState ss, int flag) {
    HRESULT result = status::kNotHandled;
    if (ev == keyev::kKeyDown) {
        _touchKeyDown(key);
        if (key >= vk::kLeft && key <= vk::kDown && m_visual) {
            const float angle =
                calcTextAngle(m_env.rotation, m_visual->direction(), m_env.flip, m_visual->getTextOrientation());
            key = remapArrowKey(int32_t(angle), uint32_t(key), m_visual->layoutKind());
        }
        result = _KeyDown(key, ss, flag);
    } else if (ev == keyev::kKeyUp) {
        _touchKeyUp();
    }
    // In the one application named here, a plain F4 is reported as handled whatever _KeyDown
    // answered, on key up as well as on key down.
    if (key == vk::kF4 && ss == 0 && zrt::applicationName() == QLatin1String("hoz")) return status::S_OK_;
    return result;
}

HRESULT ZTxFilterHelper::OnWideChar(unsigned long ch) {
    // Control characters such as Backspace (8), Tab (9) and Enter (13) are declined here and never
    // inserted as text.
    if (ch < 32) return status::kNotHandled;
    // One UTF-16 unit a call: a code point above it comes as its surrogate pair.
    if (ch > 0xFFFF) return status::kInvalidArg;
    drawing::AbstractTextStream* stream = textStream();
    if (stream && stream->isReadOnly()) return txstatus::kReadOnly;
    // May change ch in place, so it has to run before both insertion paths. Equation input is
    // tried first, and only its "not handled" lets the character go on to ordinary typing; any
    // other result, errors included, is final.
    __ReplaceQuotation(ch);
    const HRESULT r = _TypeMathChar(wchar_t(ch));
    if (r != status::kNotHandled) return r;
    const auto c = char16_t(ch);
    return _TypeChar(&c, 1);
}

// Applies to a plain caret only; a range keeps its fonts. When the input language differs from the
// typing font's, both language fields are set and the font is handed back to the range, so the
// next typed text carries the new language.
HRESULT ZTxFilterHelper::OnIMEInputChange() {
    drawing::AbstractTextStream* stream = textStream();
    if (stream && stream->isReadOnly()) return txstatus::kReadOnly;
    if (!m_selection || m_selection->selectionType() != TxSel_Caret) return status::S_OK_;
    IZTextFont* font = m_selection->getTempFont();
    if (!font) return 1;
    long input = 0;
    if (m_host && SUCCEEDED(m_host->GetCurrentInputLangID(&input)) && font->language() != int32_t(input)) {
        font->setLanguage(int32_t(input));
        font->setAltLanguage(int32_t(input));
        if (IZTextSelectionRange* range = m_selection->rangeInterface()) range->setTypingFont(font, 1);
    }
    return status::S_OK_;
}

// The touch handles merely observe the notification. Answering "not handled" leaves it open to
// other handlers, and OnCommand does the same.
HRESULT ZTxFilterHelper::OnNotify(int code, unsigned long long, long long) {
    _touchOnNotify(code);
    return status::kNotHandled;
}

HRESULT ZTxFilterHelper::OnCommand(const GUID& group, unsigned long id, OLECMDEXECOPT opt, IDataPump* pump) {
    _touchOnCommand(group, id, opt, pump);
    return status::kNotHandled;
}

HRESULT ZTxFilterHelper::OnTextEditNotify() {
    _touchOnTextEditNotify();
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::SetOffset(const QPointF& offset) {
    if (m_visual) m_visual->setOffset(offset);
    return status::S_OK_;
}

// The cached rendering is cleared before the repaint is requested, so that the repaint does not
// draw the old formats.
HRESULT ZTxFilterHelper::OnFormatsChange(int, unsigned, unsigned) {
    _ClearRender();
    return _Invalidate(0, nullptr);
}

int ZTxFilterHelper::GetLineCount() { return m_viewHit ? m_viewHit->lineCount() : 0; }

HRESULT ZTxFilterHelper::GetBoundRect(tagRECT* out, int trimLast, int grow, int kind) {
    if (!out) return status::kPointer;
    *out = tagRECT();
    // The bounds are read from the layout, so rendering has to come first.
    _DoRender(0, 0);
    tagRECT bounds = m_visual ? m_visual->textBounds(kind ? 2 : 6) : tagRECT();
    if (bounds.top > 0) bounds.top = 0;
    // An empty extent gets a usable size: left and right both at 10 give a right edge of 210. This
    // happens before the margin matrix is applied, so the 200 is in layout units.
    if (bounds.right <= bounds.left) bounds.right = bounds.left + kEmptyBoundGrowth;
    if (bounds.bottom <= bounds.top) bounds.bottom = bounds.top + kEmptyBoundGrowth;
    const QRect m = _CalcMargin2RenderMatrix(m_visual, m_env.margins).mapRect(_toQRect(bounds));
    tagRECT result = _toRect(m);
    // While something is selected, the result is fitted to the edit rectangle along one axis: top
    // and bottom for orientation 2, left and right otherwise.
    if (m_env.mode < kSpecialFrameMode && m_selection && m_selection->selectionType() != TxSel_None) {
        QRect r = _toQRect(m_editRect);
        // A quarter turn swaps the sides, so the edit rectangle is turned about its centre: 200 by
        // 100 becomes 100 by 200. Other angles leave it unturned.
        if (m_env.rotation == 90.0f || m_env.rotation == 270.0f) {
            const QPoint c = r.center();
            r = QTransform().translate(c.x(), c.y()).rotate(m_env.rotation).translate(-c.x(), -c.y()).mapRect(r);
        }
        const tagRECT e = _toRect(r);
        if (m_env.orientation == 2) {
            result.top = std::min(result.top, e.top);
            result.bottom = grow ? std::max(result.bottom, e.bottom) : e.bottom;
        } else {
            result.left = std::min(result.left, e.left);
            // With grow, the farther edge wins; without it, the edit rectangle's edge is final
            // even if the text runs past it. A text edge at 260 and an edit edge at 200 give 260
            // with grow and 200 without.
            result.right = grow ? std::max(result.right, e.right) : e.right;
        }
    }
    if (trimLast) {
        const VuxRenderCache* cache = GetRenderCache();
        // The trailing space comes off only from two lines up; a single line keeps its full
        // height.
        if (cache && cache->lineCount() >= 2) result.bottom -= cache->trailingSpace;
    }
    *out = result;
    return status::S_OK_;
}




// ---- helpers --------------------------------------------------------------------------

drawing::AbstractTextStream* ZTxFilterHelper::textStream() const { return m_visual ? m_visual->textStream() : nullptr; }



