// Equations inside the edited text: the caret's own box at an equation's
// start, typing letters as mathematical symbols, Enter turning an equation
// into an equation array or appending a field equation, and the character
// properties that mark equation text.
#include <algorithm>
#include <cstdlib>

#include "host/omath.h"
#include "host/property_bag.h"
#include "host/zrt.h"
#include "text/math_move_adjuster.h"
#include "text/text_math_edit_filter.h"
#include "text/tx_filter_helper.h"

namespace {

using Locate = VuxRenderCache::LocateStruct;

// The value matches txcode::kLocateAt in tx_layout_codes.h, as kLineBreak below matches its
// namesake there; change each pair together.
constexpr unsigned kLocateAtChar = 0x1000;
constexpr char16_t kRowStart = 0x1A, kRowEnd = 0x1B, kLineBreak = 11;
constexpr int32_t kUsEnglish = 1033, kNoLanguage = 2052;
constexpr int32_t kNoScript = 8;
constexpr int32_t kVerticalPassUnit = 6;
constexpr uint32_t kShift = 1;
const char16_t kFieldMarker[] = u"{61BDDC68-DD35-4EB7-96DB-D07FD8D417A3}";

using MathRef = zv_comptr<IZOMath>;

// Releases a counted object when it leaves the scope.
template <class T>
struct Held {
    // Owns one reference. A copy would release it twice, so hand on the raw pointer instead.
    T* p = nullptr;
    ~Held() {
        if (p) p->Release();
    }
    // Gives out the slot without releasing what it holds, so fill a holder only once.
    T** put() { return &p; }
};

// The fallback also covers a null font and any result other than S_OK. Callers pass -1 where they
// must tell an unset property from a stored 0.
int32_t _fontValue(IZTextFont* font, uint32_t key, int32_t fallback) {
    int32_t v = 0;
    return font && font->getProperty(key, &v) == status::S_OK_ ? v : fallback;
}

// The SmartArt frame-update lock of an engine, released on every path.
template <class Engine>
struct UpdateLock {
    // Only unlocks. The caller takes the lock first and builds this right after it, so that every
    // return from the scope gives the lock back.
    Engine* engine;
    void (Engine::*unlock)();
    ~UpdateLock() { (engine->*unlock)(); }
};

}  // namespace

drawing::AbstractTextFrame* ZTxFilterHelper::_textFrame() const { return m_visual ? m_visual->textFrame() : nullptr; }

// Null when there is no visual or no text frame, so each caller tests the result before using it.
IZOMathMgr* ZTxFilterHelper::_mathManager() const {
    drawing::AbstractTextFrame* frame = _textFrame();
    return frame ? frame->mathManager() : nullptr;
}

IZMathMovementAdjuster* ZTxFilterHelper::getMathMoveAdjuster(drawing::AbstractTextFrame* frame, int left) {
    return mathMoveAdjusterFor(frame, left);
}

// The caller owns one reference whichever way the font is found, which is why the temporary font
// gets an AddRef; the callers here put it in a Held. The temporary font wins over the selection's
// own, and the result is null without either.
IZTextFont* ZTxFilterHelper::_typingFont() {
    if (IZTextFont* temp = GetTmpTextFont()) {
        temp->AddRef();
        return temp;
    }
    IZTextSelectionRange* range = m_selection ? m_selection->rangeInterface() : nullptr;
    IZTextFont* font = nullptr;
    int32_t mixed = 0;
    if (range) range->fontAtSelection(&font, &mixed);
    return font;
}

// ---- the caret and the current equation ------------------------------------------------

void ZTxFilterHelper::UpdateCaret(int start, int end) {
    // The caret is hidden only for an empty range at the very start of a box of its own. A
    // selection or a failed lookup leaves 0, which also lifts an earlier hiding.
    int hide = 0;
    if (start == end) {
        Locate locate;
        VuxRenderCache* cache = _GetRenderCache_();
        if (cache && SUCCEEDED(locateTextPosition(cache, start, kLocateAtChar, &locate, 0)))
            hide = locate.ownBox && locate.ownKind != 0 && locate.ownSubPos == 0 ? 1 : 0;
    }
    SetForceCaretHidden(hide);
}

// Answers 1 only when the edit context has a current equation; a missing frame, manager or context
// counts as not editing.
int ZTxFilterHelper::_IsOMathEditing() const {
    if (!m_visual || !_textFrame()) return 0;
    IZOMathMgr* manager = _mathManager();
    Held<IZOMathEditContext> context;
    if (!manager || FAILED(manager->editContext(context.put())) || !context.p) return 0;
    return context.p->hasCurrentMath() ? 1 : 0;
}

void ZTxFilterHelper::_EnterMathEdit() {
    IZOMathMgr* manager = _mathManager();
    if (!manager || !m_selection) return;
    const int32_t p = m_selection->insertionPoint();
    MathRef m;
    manager->mathAt(p, 1, m.put());
    // A caret just behind an equation still enters it: for one at 4 with length 5, caret 9 finds
    // nothing of it at 9 but does at 8.
    if (!m && p >= 1) manager->mathAt(p - 1, 1, m.put());
    if (!m) return;
    Held<vux::ZPropertyBag> para;
    IZOMathTextStream* stream = manager->mathTextStream();
    if (!stream || FAILED(stream->getParaChpx(m->range().start, para.put()))) return;
    // The text of a field equation is recognised by the field kind at its first character, and
    // such an equation is not made current here.
    if (vux::ZPropertyBag::getValue(para.p, omathprop::kFieldKind) == omathprop::kFieldEquationKind) return;
    Held<IZOMathEditContext> context;
    if (SUCCEEDED(manager->editContext(context.put())) && context.p) context.p->setCurrentMath(m.get());
}

// Needs both properties at pos: the math mark and the field equation kind. Either one missing
// gives 0, as does a failed read.
int ZTxFilterHelper::_IsPitchFieldMath(int pos) {
    IZOMathMgr* manager = _mathManager();
    IZOMathTextStream* stream = manager ? manager->mathTextStream() : nullptr;
    Held<vux::ZPropertyBag> para;
    if (!stream || FAILED(stream->getParaChpx(pos, para.put())) || !para.p) return 0;
    const int64_t* math = vux::ZPropertyBag::findValue(para.p, omathprop::kMathText);
    const int64_t* field = vux::ZPropertyBag::findValue(para.p, omathprop::kFieldKind);
    return math && *math != 0 && field && *field == omathprop::kFieldEquationKind ? 1 : 0;
}

void ZTxFilterHelper::_mathVerticalAdjust(int pos, int unit) {
    // This unit leaves the current equation as it is.
    if (unit == kVerticalPassUnit) return;
    IZOMathMgr* manager = _mathManager();
    Held<IZOMathEditContext> context;
    if (!manager || FAILED(manager->editContext(context.put())) || !context.p) return;
    // Only an equation that begins or ends exactly at pos becomes current. The ending one is set
    // last, so where one equation ends at 8 and the next starts at 8, the first of them wins.
    MathRef starting, ending;
    manager->mathAt(pos, 1, starting.put());
    if (starting && starting->range().start == pos && !starting->isExcluded())
        context.p->setCurrentMath(starting.get());
    if (pos >= 1) manager->mathAt(pos - 1, 1, ending.put());
    if (ending && ending->range().end() == pos && !ending->isExcluded()) context.p->setCurrentMath(ending.get());
}

// ---- typing into an equation ---------------------------------------------------------------

HRESULT ZTxFilterHelper::_TypeMathChar(wchar_t ch) {
    // Types one character into the current equation as a single undoable step. kNotHandled means
    // that the character is not equation input; without a transaction tool it is swallowed as
    // handled.
    if (!m_transTool) return status::S_OK_;
    if (!m_selection) return status::kNotHandled;
    const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
    int32_t a = std::min(ins, ref), b = std::max(ins, ref);
    // A selection that takes in the final mark is cut back by one, so that typing over it does not
    // replace the mark: with a length of 5, an end of 6 becomes 5.
    if (b > __GetLength()) {
        b -= 1;
        m_selection->setRange(a, b);
    }
    IZOMathMgr* manager = _mathManager();
    if (!manager || !_IsOMathEditing()) return status::kNotHandled;
    MathRef m;
    manager->elementAt(a, m.put());
    // At the end of an element nothing may be found at the caret itself, so the character before
    // it decides.
    if (!m && a >= 1) manager->elementAt(a - 1, m.put());
    if (!m) return status::kNotHandled;

    // A text function keeps the properties of its own first character.
    Held<IZTextFont> font;
    drawing::AbstractTextStream* stream = textStream();
    const GCPRange zone = m->range();
    if (zone.start == a && omath::IsMathTextFunction(m.get()) && stream)
        stream->runFont(stream->runIndexAt(zone.start), font.put());
    else
        font.p = _typingFont();
    if (!font.p) return status::kNotHandled;

    // True when the font comes from a field equation's text, for example its prompt; this decides
    // the style and the replaced range below.
    const bool fieldFont = _fontValue(font.p, omathprop::kFieldKind, 0) == omathprop::kFieldEquationKind;
    // Bit 1 is bold and bit 2 italic, so bold italic is 3. In a field equation the style stays 0
    // unless the font itself carries the field kind.
    int32_t style = 0;
    if (!(m->kind() == omathkind::kFieldEquation && !fieldFont))
        style = (font.p->isBold() ? 1 : 0) | (font.p->isItalic() ? 2 : 0);
    // With -1 for unset, a computed type or style of 0 still counts as a change and is written
    // below.
    const int32_t type0 = _fontValue(font.p, omathprop::kScriptType, -1);
    const int32_t style0 = _fontValue(font.p, omathprop::kScriptStyle, -1);
    int32_t type = 0;
    char16_t text[2] = {char16_t(ch), 0};
    unsigned length = 1;
    char32_t symbol = 0;
    // Three outcomes: the character becomes a mathematical symbol, or it stays as it is and takes
    // the script found for it, or it has no script and gets kNoScript.
    if (ch <= 0xFFFF && omath::convertToMathSymbol(char16_t(ch), type, style, &symbol)) {
        if (symbol >= 0x10000) {
            // Symbols above 0xFFFF need a surrogate pair: 0x1D44E less 0x10000 is 0xD44E, whose
            // upper bits give 0xD835 and whose lower ten give 0xDC4E, so length is 2.
            text[0] = char16_t(0xD800 + ((symbol - 0x10000) >> 10));
            text[1] = char16_t(0xDC00 + ((symbol - 0x10000) & 0x3FF));
            length = 2;
        } else {
            text[0] = char16_t(symbol);
        }
    } else if (!omath::getCharScript(char16_t(ch), &type, &style)) {
        type = kNoScript;
    }

    // Taken before the text changes, because _DataInsert needs the old area afterwards. It also
    // comes before SetMode, so a failure here leaves no transaction open.
    tagRECT rect;
    HRESULT hr = _GetInvalidRect(&rect);
    if (FAILED(hr)) return hr;
    // Once this succeeds, each path out must end in Commit, the failing one after a Rollback.
    hr = m_transTool->SetMode(0, QStringLiteral("DRAWING2_KEY_TYPE"),
                              zrt::kCachedTr("vux_drawing", "Typing", "DRAWING2_KEY_TYPE"));
    if (FAILED(hr)) return hr;

    font.p->SetNeedOldProp(0);
    font.p->setProperty(omathprop::kMathText, 1);
    if (type != type0) font.p->setProperty(omathprop::kScriptType, type);
    if (style != style0) font.p->setProperty(omathprop::kScriptStyle, style);
    if (_fontValue(font.p, omathprop::kMathFlagA, 0) != 0) font.p->setProperty(omathprop::kMathFlagA, 0);
    font.p->setProperty(omathprop::kMathFlagB, 0);
    font.p->setProperty(omathprop::kMathFlagC, 0);
    // Equation text is tagged 1033, and the language it had is kept as the alternative one. An
    // unset language, 0, is recorded there as 2052.
    int32_t lang = font.p->language();
    if (lang == 0) lang = kNoLanguage;
    if (lang != kUsEnglish) {
        font.p->setAltLanguage(lang);
        font.p->setLanguage(kUsEnglish);
    }
    // A selection from 4 to 7 gives {4, 3}; for field equation text the length given is 0,
    // whatever is selected.
    const GCPRange replaced{a, fieldFont ? 0 : b - a};
    {
        // The helper has to live through the insertion and be gone before the transaction is
        // committed or rolled back, hence the inner block.
        omath::ZOMathCreateMathHelper creating(manager, replaced, int32_t(length));
        hr = m_selection->insertText(text, length, font.p, 1);
    }
    // A failed insertion leaves no empty "Typing" entry behind.
    if (FAILED(hr)) {
        m_transTool->Rollback();
        m_transTool->Commit();
        return hr;
    }
    _DataInsert(&rect, a != b ? 1 : 0, 1);
    if (m_host) m_host->TxNotify(2, textStream());
    UpdateCaret(a, b);
    return m_transTool->Commit();
}

// ---- Enter inside an equation ----------------------------------------------------------------

HRESULT ZTxFilterHelper::_HandleTypeEnterInMath(VUX_ShiftState shift) {
    // S_OK means that Enter is done; kNotHandled lets the ordinary Enter go on. An equation that
    // is not a display one becomes an array or gains a row, a display one is split at the caret,
    // and Shift+Enter behind a display one adds a new equation on the next line.
    IZOMathMgr* manager = _mathManager();
    if (!manager || !m_selection) return status::kNotHandled;
    Held<IZOMathEditContext> context;
    manager->editContext(context.put());
    // Forgets the current equation first, so that one left over from earlier editing does not
    // influence this key.
    if (context.p) context.p->reset();
    const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
    const int32_t a = std::min(ins, ref), n = std::abs(ins - ref);
    const bool withShift = uint32_t(shift) == kShift;

    MathRef m;
    manager->mathAt(a, 0, m.put());
    bool after = false;
    if (!m) {
        // Outside an equation only Shift+Enter goes on, and only if the character before the caret
        // belongs to one. At position 0 there is no such character.
        if (!withShift || a < 1) return status::kNotHandled;
        manager->mathAt(a - 1, 0, m.put());
        after = true;
        if (!m) return status::kNotHandled;
    }

    if (!m->isDisplay()) {
        if (context.p) context.p->setCurrentMath(m.get());
        MathRef parent;
        m->parent(parent.put());
        // Enter is swallowed here: it reports success and changes nothing.
        if (parent && parent->kind() == omathkind::kEnterInert) return status::S_OK_;
        // Passed by reference and moved past the marks that get inserted, so on return it is the
        // start of the second row, where the caret is then put.
        int position = a;
        const HRESULT hr = _TransformToEqArray(manager, m.get(), position);
        if (FAILED(hr)) return hr;
        m_selection->setRange(position, position);
        m_selection->setInvertedReference(-1);
        m_selection->setSelectionType(TxSel_Caret);
        return status::S_OK_;
    }

    // A copy from before any edit: r.end() below still means the old end after text has been
    // inserted there.
    const GCPRange r = m->range();
    IZOMathTextStream* mathStream = manager->mathTextStream();
    if (!after) {
        // At the equation's start there is nothing to split off, so the ordinary Enter does the
        // work.
        if (a <= r.start) return status::kNotHandled;
        // Inserting empty text deletes the selection, so that the split happens in the remaining
        // text at a.
        if (n > 0 && FAILED(m_selection->insertText(u"", 0, nullptr, 1))) return status::kFail;
        QVector<IZOMath*> pieces;
        HRESULT hr = manager->splitMath(m.get(), a, &pieces);
        // The break goes in only after the split, so it lands at a, where the two pieces meet.
        if (SUCCEEDED(hr) && withShift) hr = insertEndLine(manager, mathStream, a);
        // Each piece comes with a reference that is released here even after a failure; only on
        // success does it take over the old equation's justification.
        for (IZOMath* piece : pieces) {
            if (SUCCEEDED(hr)) {
                piece->setJustification(m->justification());
                omath::changeMathType(manager, piece);
            }
            piece->Release();
        }
        if (FAILED(hr)) return hr;
        // Without Shift the equation is already split, and kNotHandled leaves it to the ordinary
        // Enter to insert the paragraph mark.
        return withShift ? status::S_OK_ : status::kNotHandled;
    }

    MathRef added;
    HRESULT hr = status::S_OK_;
    {
        // Locked just before the guard that unlocks it. The scope ends in reverse order: the
        // extend strategy, then the notification block, then this lock.
        lockSmartArtTextFrameUpdate();
        UpdateLock<ZTxFilterHelper> unlock{this, &ZTxFilterHelper::unlockSmartArtTextFrameUpdate};
        omath::BlockDataChangeNotifyGuard block(manager, 1);
        omath::ZCustomExtendStrategyHelper extend(manager, 2, 3);
        hr = insertFieldMath(manager, r.end(), added.put());
        // Same position on purpose: with an old end of 11 the new equation goes in at 11, then the
        // break at 11 pushes it to 12. Inserted in the other order, the break would end up behind
        // the new equation.
        if (SUCCEEDED(hr)) hr = insertEndLine(manager, mathStream, r.end());
    }
    if (FAILED(hr)) return hr;
    added->setJustification(m->justification());
    omath::changeMathType(manager, m.get());
    omath::changeMathType(manager, added.get());
    // Read after the break is in, so it holds the shifted position. It is stored for
    // selectFieldMath, which selects the prompt later.
    const GCPRange placeholder = added->range();
    setPendingRange(placeholder.start, placeholder.length);
    return status::S_OK_;
}

// The innermost part at pos, other than the equation and its parent, is
// split there when pos lies inside it; kind gets its kind then.
HRESULT ZTxFilterHelper::_splitPartAt(IZOMathMgr* manager, IZOMath* math, int pos, int32_t* kind) {
    MathRef e, parent;
    manager->elementAt(pos, e.put());
    math->parent(parent.put());
    // With no smaller part at pos there is nothing to split. kind then stays untouched, so callers
    // start it at -1 and test for >= 0.
    if (!e || e->isSame(math) || (parent && e->isSame(parent.get()))) return status::S_OK_;
    const GCPRange er = e->range();
    // At an edge the part is already whole on one side: one at 4 with length 5 is split at 6 but
    // not at 4 or 9.
    if (pos <= er.start || pos >= er.end()) return status::S_OK_;
    QVector<IZOMath*> pieces;
    const HRESULT hr = manager->splitMath(e.get(), pos, &pieces);
    for (IZOMath* p : pieces) p->Release();
    if (SUCCEEDED(hr)) *kind = e->kind();
    return hr;
}

HRESULT ZTxFilterHelper::_TransformToEqArray(IZOMathMgr* manager, IZOMath* math, int& pos) {
    if (!manager || !math) return status::kInvalidArg;
    MathRef parent;
    math->parent(parent.put());
    // The equation already sits in an array's row, so that row is split in two instead of an array
    // being nested inside it.
    if (parent && parent->kind() == omathkind::kArrayElement) return _SplitMathToEqArrayElement(manager, math, pos);

    int32_t splitKind = -1;
    HRESULT hr = _splitPartAt(manager, math, pos, &splitKind);
    if (FAILED(hr)) return hr;
    // Taken after the split but before the marks go in; the arithmetic below adds their lengths to
    // these old values.
    const GCPRange r = math->range();
    hr = _InsertMathPlaceholder(manager, r, pos);
    if (FAILED(hr)) return hr;
    // The three inserted marks belong to the array. For an equation at 10 with length 6 and pos
    // 13, the text now runs from 10 to 18 and pos is 15.
    hr = manager->ungroupToArray(math, GCPRange{r.start, r.length + 3});
    if (FAILED(hr)) return hr;
    MathRef first, second;
    // With those numbers the first row is {11, 4}, from behind the start mark through the mark
    // before pos, and the second is {15, 3}. The closing mark at 18 stays outside both.
    hr = manager->createArrayElement(math, GCPRange{r.start + 1, pos - (r.start + 1)}, -1, first.put());
    if (SUCCEEDED(hr)) hr = manager->createArrayElement(math, GCPRange{pos, r.end() + 2 - pos}, -1, second.put());
    if (FAILED(hr)) return hr;
    // When a smaller part was cut, both rows take over its kind; -1 means that none was.
    if (splitKind >= 0) {
        first->setKind(splitKind);
        second->setKind(splitKind);
    }
    manager->normalize(first.get());
    manager->normalize(second.get());
    return status::S_OK_;
}

// Turns one row of an existing array into two. On success pos has moved by 1, past the new mark,
// to the start of the second row.
HRESULT ZTxFilterHelper::_SplitMathToEqArrayElement(IZOMathMgr* manager, IZOMath* math, int& pos) {
    int32_t splitKind = -1;
    HRESULT hr = _splitPartAt(manager, math, pos, &splitKind);
    if (FAILED(hr)) return hr;
    MathRef a, b;
    hr = _CreateEqArrayElement(manager, math, pos, a.put(), b.put());
    if (FAILED(hr)) return hr;
    if (splitKind >= 0) {
        a->setKind(splitKind);
        b->setKind(splitKind);
    }
    manager->normalize(a.get());
    manager->normalize(b.get());
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::_CreateEqArrayElement(IZOMathMgr* manager, IZOMath* math, int& pos, IZOMath** a,
                                               IZOMath** b) {
    if (!manager || !math || !a || !b) return status::kInvalidArg;
    *a = *b = nullptr;
    MathRef row, array;
    math->parent(row.put());
    if (!row) return status::kInvalidArg;
    row->parent(array.put());
    if (!array) return status::kInvalidArg;
    // The row's place has to be read while the row is still in the array, since it is removed
    // before the new ones are created.
    const int32_t index = manager->elementIndex(array.get(), row.get());
    IZOMathTextStream* stream = manager->mathTextStream();
    if (!stream) return status::kFail;
    omath::BlockDataChangeNotifyGuard block(manager, 1);
    omath::ZCustomExtendStrategyHelper extend(manager, 0, 3);
    Held<IZTextFont> font;
    font.p = _typingFont();
    HRESULT hr = stream->insertTextInFont(pos, QString(QChar(kRowEnd)), font.p);
    if (FAILED(hr)) return hr;
    pos += 1;
    const GCPRange r = row->range();
    // The new rows take the old one's place among the array's rows.
    hr = manager->removeMath(row.get());
    if (SUCCEEDED(hr)) hr = manager->createArrayElement(array.get(), GCPRange{r.start + 1, pos - (r.start + 1)}, index, a);
    // Rows created from index 2 land at 2 and 3. A negative index is passed on as -1 for both.
    if (SUCCEEDED(hr))
        hr = manager->createArrayElement(array.get(), GCPRange{pos, r.end() - pos}, index < 0 ? -1 : index + 1, b);
    // On failure the first row's reference is given back, so the caller does not receive half a
    // result.
    if (FAILED(hr)) {
        if (*a) (*a)->Release();
        *a = nullptr;
    }
    return hr;
}

// Inserts no marks, but divides the text as it stands: {10, 6} with pos 13 gives the rows {10, 3}
// and {13, 3}. On success the caller owns both references.
HRESULT ZTxFilterHelper::_CreateEqArray(IZOMathMgr* manager, IZOMath* math, const GCPRange& range, int pos,
                                        IZOMath** a, IZOMath** b) {
    if (!manager || !math || !a || !b) return status::kInvalidArg;
    *a = *b = nullptr;
    HRESULT hr = manager->ungroupToArray(math, range);
    if (SUCCEEDED(hr)) hr = manager->createArrayElement(math, GCPRange{range.start, pos - range.start}, -1, a);
    if (SUCCEEDED(hr)) hr = manager->createArrayElement(math, GCPRange{pos, range.end() - pos}, -1, b);
    if (FAILED(hr) && *a) {
        (*a)->Release();
        *a = nullptr;
    }
    return hr;
}

HRESULT ZTxFilterHelper::_InsertMathPlaceholder(IZOMathMgr* manager, const GCPRange& range, int& pos) {
    IZOMathTextStream* stream = manager ? manager->mathTextStream() : nullptr;
    if (!stream) return status::kFail;
    omath::BlockDataChangeNotifyGuard block(manager, 1);
    omath::ZCustomExtendStrategyHelper extend(manager, 1, 5);
    Held<IZTextFont> font;
    font.p = _typingFont();
    // The end mark goes in first, while range and pos are still valid. For {10, 6} and pos 13 it
    // lands at 16, the start mark at 10 moves pos to 14, and the middle mark at 14 moves it to 15.
    HRESULT hr = stream->insertTextInFont(range.end(), QString(QChar(kRowEnd)), font.p);
    if (FAILED(hr)) return hr;
    // The rules change only once the end mark is in, so they apply to the start and middle marks
    // alone.
    if (IZOMathExtendStrategy* s = extend.strategy()) {
        s->switchMathRule(0);
        s->switchFunctionRule(3);
    }
    hr = stream->insertTextInFont(range.start, QString(QChar(kRowStart)), font.p);
    if (FAILED(hr)) return hr;
    // Accounts for the start mark in front of pos; the second step below passes the middle mark.
    // The caller relies on exactly three new characters and pos + 2.
    pos += 1;
    hr = stream->insertTextInFont(pos, QString(QChar(kRowEnd)), font.p);
    if (FAILED(hr)) return hr;
    pos += 1;
    return status::S_OK_;
}

// ---- field equations -----------------------------------------------------------------------

HRESULT ZTxFilterHelper::clearMathProp(vux::ZPropertyBag** bag) {
    if (!bag || !*bag) return status::kPointer;
    // Detached before anything is removed, so that other text using the same bag keeps its
    // properties. This may replace the pointer, which is why it is passed by address.
    vux::ZPropertyBag::detach(*bag);
    for (uint32_t id : {omathprop::kMathText, omathprop::kScriptType, omathprop::kScriptStyle, omathprop::kMathFlagA,
                        omathprop::kMathFlagB, omathprop::kMathFlagC})
        vux::ZPropertyBag::removeValue(*bag, id);
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::setFieldMathChpx(IZOMathMgr* manager, int start, int end) {
    IZOMathTextStream* stream = manager ? manager->mathTextStream() : nullptr;
    if (!stream || end < start) return status::kInvalidArg;
    Held<vux::ZPropertyBag> bag;
    HRESULT hr = stream->getChpx(start, end - start, bag.put());
    if (FAILED(hr)) return hr;
    // Makes the bag private to this range before writing to it, as clearMathProp does.
    vux::ZPropertyBag::detach(bag.p);
    hr = vux::ZPropertyBag::setValue(bag.p, omathprop::kFieldKind, omathprop::kFieldEquationKind);
    if (FAILED(hr)) return hr;
    char16_t* marker = vux::ZPropertyBag::newString(kFieldMarker, uint32_t(std::size(kFieldMarker) - 1));
    // The bag holds 64-bit integers, so the string goes in as its address.
    hr = vux::ZPropertyBag::setValue(bag.p, omathprop::kFieldMarker, int64_t(reinterpret_cast<intptr_t>(marker)));
    // The local reference is dropped before the result is tested, so a failure does not leak the
    // string.
    vux::ZPropertyBag::releaseCounted(marker);
    if (FAILED(hr)) return hr;
    return stream->setChpx(start, end - start, bag.p);
}

HRESULT ZTxFilterHelper::insertFieldMath(IZOMathMgr* manager, int pos, IZOMath** out) {
    if (!out) return status::kPointer;
    *out = nullptr;
    IZOMathTextStream* stream = manager ? manager->mathTextStream() : nullptr;
    // The new text borrows its format from the character at pos - 1, so position 0 is refused.
    if (!stream || pos < 1) return status::kInvalidArg;
    Held<vux::ZPropertyBag> props;
    HRESULT hr = stream->getChpx(pos - 1, 1, props.put());
    if (FAILED(hr)) return hr;
    // The neighbour may itself be equation text; its math properties must not carry over to the
    // prompt.
    clearMathProp(&props.p);
    MathRef math;
    hr = manager->createMath(math.put());
    if (FAILED(hr)) return hr;
    Held<IZOMathEditContext> context;
    if (SUCCEEDED(manager->editContext(context.put())) && context.p) context.p->setCurrentMath(math.get());
    const QString text = zrt::kCachedTr("vux_omath", "Type equation here.", "OMATH_NEW_EQUATION_TEXT");
    hr = stream->insertText(pos, text, props.p);
    // The text has to exist before an equation can be attached to it. The length comes from the
    // translated prompt: the English one gives {pos, 19}, other languages differ.
    if (SUCCEEDED(hr)) hr = manager->attachMath(math.get(), GCPRange{pos, int32_t(text.size())});
    if (SUCCEEDED(hr)) hr = math->setKind(omathkind::kFieldEquation);
    if (SUCCEEDED(hr)) hr = setFieldMathChpx(manager, pos, pos + int32_t(text.size()));
    if (FAILED(hr)) {
        // An equation never attached would linger in the manager with no text.
        manager->removeMath(math.get());
        return hr;
    }
    *out = math.detach();
    return status::S_OK_;
}

void ZTxFilterHelper::selectFieldMath() {
    // A length of 0 means that no new equation is waiting to be selected.
    if (m_pendingLength == 0 || !m_selection) return;
    // Covers the whole prompt, end first: a start of 12 and a length of 19 give 31 and 12. What is
    // typed next can then replace the prompt.
    m_selection->setRange(m_pendingStart + m_pendingLength, m_pendingStart);
    m_selection->setSelectionType(TxSel_Range);
    m_selection->setInvertedReference(m_pendingStart + m_pendingLength);
}

HRESULT ZTxFilterHelper::insertEndLine(IZOMathMgr* manager, IZOMathTextStream* mathStream, int pos) {
    // pos must be at least 1, because the break takes its format from the character before it.
    if (!manager || !mathStream || pos < 1) return status::kInvalidArg;
    HRESULT hr = manager->prepareStream();
    if (FAILED(hr)) return hr;
    Held<vux::ZPropertyBag> props;
    hr = mathStream->getChpx(pos - 1, 1, props.put());
    if (FAILED(hr)) return hr;
    // Without this a break placed behind an equation would carry the equation's math properties.
    clearMathProp(&props.p);
    return mathStream->insertText(pos, QString(QChar(kLineBreak)), props.p);
}

// ---- deletion beside an equation ---------------------------------------------------------

// Selects the top-level equation ending at the caret (before) or starting
// at it: the key then deletes nothing, the next one deletes the selection.
bool ZTxFilterHelper::_selectZoneBeside(int caret, bool before, const tagRECT& saved) {
    IZOMathMgr* manager = _mathManager();
    if (!manager || !m_selection || (before && caret < 1)) return false;
    MathRef zone;
    manager->mathAt(before ? caret - 1 : caret, 1, zone.put());
    if (!zone) return false;
    const GCPRange r = zone->range();
    // Only an equation whose edge touches the caret counts: one at 4 with length 5 is selected by
    // Backspace at 9 or Delete at 4, not from inside at 7.
    if (before ? r.end() != caret : r.start != caret) return false;
    // Inside a text function the characters go one by one, except its special run.
    if (omath::IsMathTextFunction(zone.get()) && (!before || !isSpecialRunAt(manager, caret - 1))) return false;
    int a = r.start, b = r.end();
    _UpdateTextRange(a, b, 0);
    SetSelectionType(TxSel_Range);
    _Invalidate(0, &saved);
    return true;
}

bool ZTxFilterHelper::_BackKeySelectsMath(int caret, const tagRECT& saved) { return _selectZoneBeside(caret, true, saved); }

bool ZTxFilterHelper::_DeleteKeySelectsMath(int caret, const tagRECT& saved) {
    return _selectZoneBeside(caret, false, saved);
}
