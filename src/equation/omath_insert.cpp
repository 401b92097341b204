// New equations (49072), symbols (49070) and the math text every typed
// equation text goes through.
#include <algorithm>

#include "host/drawing_extension.h"
#include "host/property_bag.h"
#include "host/selection.h"
#include "host/shape.h"
#include "host/text_edit_host.h"
#include "host/text_range.h"
#include "host/zrt.h"
#include "omath_command_handle.h"
#include "omath_trans_guard.h"

namespace omath {

namespace {

// Turns a request for an equation, or typed characters, into text in a shape's math text stream
// and equation objects that cover it. Both entry points find the shape range, edit context,
// manager and ordered selection, and change the text under a transaction guard that is given their
// result code. Typed text is mapped character by character to math symbols and inserted in runs of
// equal script type and style. Text goes in before an equation is attached to it, because a range
// refers to positions in the stream. A new equation takes its justification from a neighbour, read
// before the text changes.
constexpr char16_t kLineBreak = 11;
// Only one of these two codes just before the typed text makes clearPlcHolderCharItalicProp change
// anything.
constexpr char16_t kPlaceholderMarkA = 0x1A, kPlaceholderMarkB = 0x1B;
constexpr uint32_t kTypeTextClearsPlaceholderItalic = 0x4;

// Both halves are tested together further down, so a surrogate without its partner is handled as a
// single unit.
bool _isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool _isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A property counts as set only when the bag (or a parent) gives it a non-zero value.
bool _isSet(vux::ZPropertyBag* bag, uint32_t id) {
    if (!bag) return false;
    int isDefault = 0;
    const int64_t v = vux::ZPropertyBag::getValue(bag, id, &isDefault);
    // Both tests matter: a value of 1 that comes back flagged as a default still counts as not
    // set, and so does an explicit 0.
    return v != 0 && isDefault == 0;
}

// The equation the manager makes over the range (not placed for a start of -1).
HRESULT _createMath(IZOMathMgr* manager, const GCPRange& range, IZOMath** out) {
    HRESULT hr = manager->createMath(out);
    // A success code without an object becomes kFail, so callers can use the equation after
    // testing only the result.
    if (FAILED(hr) || !*out) return FAILED(hr) ? hr : status::kFail;
    if (range.start < 0) return status::S_OK_;
    hr = manager->attachMath(*out, range);
    if (FAILED(hr)) {
        // The manager drops the equation while our reference still holds it. Clearing the pointer
        // then keeps the caller's smart pointer from releasing it a second time.
        manager->removeMath(*out);
        (*out)->Release();
        *out = nullptr;
    }
    return hr;
}

// Makes the equation the current one of the manager's edit context; a missing context is a failure
// even if the call itself succeeded.
HRESULT _enterMath(IZOMathMgr* manager, IZOMath* math) {
    zv_comptr<IZOMathEditContext> editor;
    const HRESULT hr = manager->editContext(editor.put());
    if (FAILED(hr) || !editor) return FAILED(hr) ? hr : status::kFail;
    return editor->setCurrentMath(math);
}

}  // namespace

// ---- a new equation ------------------------------------------------------------------------

HRESULT ZOMathCommandHandle::insertNewEquation(IZApplication* app) {
    zv_comptr<oldapi::VuxShapeRange> range;
    getShapeRange(app, range.put());
    bool created = false;
    // The result of getShapeRange needs no test of its own, since a null range already leads to a
    // new shape.
    const bool needShape = !range || needCreateHostShape(range.get());
    HRESULT hr = status::S_OK_;
    // Opened before createHostShape so that the new shape and the equation belong to one
    // transaction. It is declared after hr and is therefore destroyed before it.
    ZUILOMathTransactionGuard guard(app ? app->getActiveDocument() : nullptr, hr,
                                    "ZOMathCmdHandle.insertNewEquation");
    OMathHostRect rect;
    zv_comptr<oldapi::VuxShape> shape;
    if (needShape) {
        if (FAILED(createHostShape(app, &rect, shape.put()))) return status::kFail;
        created = true;
        // The old range was taken before the shape existed, so it is dropped and asked for again.
        range.reset();
        if (FAILED(getShapeRange(app, range.put())) && !range) {
            hr = status::kFail;
            return hr;
        }
    }
    // Once a shape was made for the equation, a failure takes it away again.
    auto fail = [&] {
        // Without a new shape hr is left alone and only the return value reports the failure.
        if (created) hr = status::kFail;
        return status::kFail;
    };
    int32_t count = 0;
    // A selection of three shapes gets here without a new shape, because needCreateHostShape
    // answers false for more than one, and is turned down at this test.
    if (!range || FAILED(range->get_Count(count)) || count != 1) return fail();
    drawing::TextSelection* selection = nullptr;
    drawing::AbstractTextframeVisual* visual = nullptr;
    zv_comptr<oldapi::VuxOMathTextRange> textRange;
    if (FAILED(getTextEditContext(range.get(), &selection, &visual, textRange.put())) || !selection) return fail();
    if (created && shape) shape->Select(oldapi::kVuxFalse);
    IZOMathMgr* manager = getMathMgrFromShapeRg(range.get());
    if (!manager || !manager->mathTextStream()) return fail();
    int32_t end = 0;
    int32_t start = getSelectionRange(selection, &end);
    // A selection made backwards, say 9 to 4, becomes 4 to 9, so the length below is positive.
    if (start > end) std::swap(start, end);
    // An equation was entered at the start position, so there is nothing to insert; only the
    // reference that came with it has to be given back.
    if (IZOMath* entered = tryEnterMathEdit(app, manager, start)) {
        entered->Release();
        return status::S_OK_;
    }
    // A selected line end counts as a caret before it, so the break is neither converted nor
    // replaced.
    if (isSelectingNewLineChar(manager, start, end)) end = start;
    const int32_t jc = getMathJcToSet(app, manager, start);
    if (start != end) {
        hr = convertSelectionToMath(app, manager, GCPRange{start, end - start}, visual, selection);
        if (FAILED(hr)) return hr;
        zv_comptr<IZOMath> first, last;
        manager->mathAt(start, 1, first.put());
        if (first) {
            const GCPRange a = first->range();
            // The conversion may leave more than one equation. The selection is made to run from
            // the start of the first to the end of the one at the last selected character, or of
            // the first alone if none is found there.
            manager->mathAt(end - 1, 1, last.put());
            const GCPRange b = last ? last->range() : a;
            setTextRange(selection, a.start, b.end());
            setInverteRef(selection, b.end());
            first->setJustification(jc);
            hr = omath::setSucceedingMathsJc(manager, first.get(), jc);
        }
        return hr;
    }
    hr = _insertEmptyEquation(app, manager, selection, visual, shape.get(), rect, created, start, jc);
    return hr;
}

HRESULT ZOMathCommandHandle::_insertEmptyEquation(IZApplication* app, IZOMathMgr* manager,
                                                  drawing::TextSelection* selection,
                                                  drawing::AbstractTextframeVisual* visual, oldapi::VuxShape* shape,
                                                  const OMathHostRect& rect, bool created, int32_t start,
                                                  int32_t jc) {
    // Stays in place until the method returns, so it covers the insertion, the attachment and the
    // placeholder function.
    omath::BlockDataChangeNotifyGuard block(manager, 1);
    zv_comptr<vux::ZPropertyBag> props;
    HRESULT hr = getMathChpxToInsert(app, selection, true, false, 10, props.put());
    if (FAILED(hr)) return hr;
    zv_comptr<IZOMath> math;
    // The start of -1 leaves the equation unattached, because the text it is to cover is not in
    // the stream yet. It can still be made current before that text goes in.
    hr = _createMath(manager, GCPRange{-1, 0}, math.put());
    if (FAILED(hr)) return hr;
    hr = _enterMath(manager, math.get());
    if (FAILED(hr)) return hr;
    const QString text = zrt::kCachedTr("vux_omath", "Type equation here.", "OMATH_NEW_EQUATION_TEXT");
    // The length is that of the translated prompt in UTF-16 units. The English text has 19, so a
    // start of 5 gives a range that ends at 24.
    const GCPRange range{start, int32_t(text.size())};
    lockSmartArtTextFrameUpdate(visual);
    hr = manager->mathTextStream()->insertText(start, text, props.get());
    // Unlocked before the result is tested, so a failed insertion does not leave the frame locked.
    unlockSmartArtTextFrameUpdate(visual);
    if (FAILED(hr)) return hr;
    hr = manager->attachMath(math.get(), range);
    if (FAILED(hr)) return hr;
    zv_comptr<IZOMathFunction> function;
    // The function covers the same range as the equation, so the whole prompt is one placeholder.
    hr = manager->createFunction(math.get(), range, omathfn::kPlaceholder, function.put());
    if (FAILED(hr)) return hr;
    hr = setPlaceholderChpx(manager, range.start, range.end());
    if (FAILED(hr)) return hr;
    checkAndChangeMathType(selection, math.get());
    math->setJustification(jc);
    hr = omath::setSucceedingMathsJc(manager, math.get(), jc);
    if (FAILED(hr)) return hr;
    adjustShape(visual, shape, rect, created);
    adjustSelection(selection, shape, range.start, range.end(), true, created);
    // Entered a second time because the first was before the equation had any text; now it is
    // attached and selected, and is current when it is updated.
    hr = _enterMath(manager, math.get());
    if (FAILED(hr)) return hr;
    return math->updateMath();
}

// ---- a symbol ------------------------------------------------------------------------------

HRESULT ZOMathCommandHandle::insertSymbol(IZApplication* app, const char16_t* symbol) {
    // A value that could not become text is no symbol: nothing to type.
    if (!symbol) return status::kInvalidArg;
    zv_comptr<oldapi::VuxShapeRange> range;
    if (FAILED(getShapeRange(app, range.put())) || !range) return status::kFail;
    drawing::TextSelection* selection = nullptr;
    drawing::AbstractTextframeVisual* visual = nullptr;
    zv_comptr<oldapi::VuxOMathTextRange> textRange;
    if (FAILED(getTextEditContext(range.get(), &selection, &visual, textRange.put())) || !selection)
        return status::kFail;
    IZOMathMgr* manager = getMathMgrFromShapeRg(range.get());
    if (!manager || !manager->mathTextStream()) return status::kFail;
    int32_t end = 0;
    int32_t start = getSelectionRange(selection, &end);
    if (start > end) std::swap(start, end);

    // Starts as a failure, so the transaction does not count as successful until the typing step
    // has set a result.
    HRESULT hr = status::kFail;
    ZUILOMathTransactionGuard guard(app ? app->getActiveDocument() : nullptr, hr, "ZOMathCommandHandle.insertSymbol");
    // Justification and flags are both read before the selected text is deleted, while the
    // neighbours and the selection are still as they were.
    const int32_t jc = getMathJcToSet(app, manager, start);
    const uint32_t flags = getTypeTextFlags(app, selection);
    if (start != end) deleteTextRange(selection);
    // adopt takes over the reference that tryEnterMathEdit returns, so none is added here.
    zv_comptr<IZOMath> entered = zv_comptr<IZOMath>::adopt(tryEnterMathEdit(app, manager, start));
    zv_comptr<oldapi::VuxOMath> automation;
    if (textRange) {
        // The automation range counts characters from 1.
        zv_comptr<oldapi::VuxOMathTextRange> at;
        // Position 0 of the stream is character 1 here. If any step fails, automation stays null
        // and the typing step makes a new equation.
        if (SUCCEEDED(textRange->range(start + 1, 0, at.put())) && at) at->omathAt(1, automation.put());
    }
    hr = _processTypeTextInstruction(app, manager, start, symbol, flags, automation.get(), visual, selection);
    if (FAILED(hr)) return hr;
    zv_comptr<IZOMath> math = entered;
    // An equation that was already there keeps its type and justification. Otherwise the second
    // attempt looks for the one that typing has just made.
    if (!entered) {
        math = zv_comptr<IZOMath>::adopt(tryEnterMathEdit(app, manager, start));
        checkAndChangeMathType(selection, math.get());
        if (math) math->setJustification(jc);
        hr = omath::setSucceedingMathsJc(manager, math.get(), jc);
        if (FAILED(hr)) return hr;
    }
    if (math) math->updateMath();
    return hr;
}

HRESULT ZOMathCommandHandle::_processTypeTextInstruction(IZApplication* app, IZOMathMgr* manager, int32_t position,
                                                         const char16_t* text, uint32_t flags, oldapi::VuxOMath* math,
                                                         drawing::AbstractTextframeVisual* visual,
                                                         drawing::TextSelection* selection) {
    if (!manager || !text) return status::kInvalidArg;
    zv_comptr<vux::ZPropertyBag> props;
    HRESULT hr = getMathChpxToInsert(app, selection, false, true, flags, props.put());
    if (FAILED(hr)) return hr;
    lockSmartArtTextFrameUpdate(visual);
    // A copy moves forward during the insertion, so position still marks the start of the new text
    // for the range below.
    int32_t at = position;
    // A length of -1 means up to the terminating zero. The count may be larger than the input,
    // since one letter can become a symbol of two units.
    const int32_t count = int32_t(convertToMathStrAndInsert(manager->mathTextStream(), at, text, -1, props.get()));
    unlockSmartArtTextFrameUpdate(visual);
    if (!math) {
        const GCPRange range{position, count};
        zv_comptr<IZOMath> created;
        hr = _createMath(manager, range, created.put());
        if (FAILED(hr)) return hr;
        zv_comptr<IZOMathFunction> function;
        hr = manager->createFunction(created.get(), range, omathfn::kText, function.put());
        if (FAILED(hr)) return hr;
        return _enterMath(manager, created.get());
    }
    if (flags & kTypeTextClearsPlaceholderItalic) clearPlcHolderCharItalicProp(app, manager, position);
    return status::S_OK_;
}

// ---- math text -----------------------------------------------------------------------------

uint32_t ZOMathCommandHandle::convertToMathStrAndInsert(IZOMathTextStream* stream, int32_t& position,
                                                        const char16_t* text, int32_t length,
                                                        vux::ZPropertyBag* props) {
    if (!stream || !text) return 0;
    // Italic weighs 2 and bold 1, so the base style is 0 for plain, 1 for bold, 2 for italic and 3
    // for both.
    const int32_t base = 2 * int32_t(_isSet(props, getItalicPropId())) + int32_t(_isSet(props, getBoldPropId()));
    if (length < 0) {
        length = 0;
        while (text[length] != 0) ++length;
    }
    const int32_t from = position;
    QString run;
    int32_t runType = 0, runStyle = 0;
    auto flush = [&] {
        vux::ZPropertyBag* bag = props;
        // The script step may replace the bag, so it works on a reference of its own and props
        // stays as it was for the next run.
        if (bag) bag->AddRef();
        setCharScriptWhenInsertMathText(&bag, uint32_t(runType), uint32_t(runStyle));
        stream->insertText(position, run, bag);
        if (bag) bag->Release();
        position += int32_t(run.size());
        run.clear();
    };
    // The step is taken inside the body: 2 units for a surrogate pair, 1 for anything else.
    for (int32_t i = 0; i < length;) {
        const char16_t c = text[i];
        char32_t cp = c;
        QString piece;
        if (_isHigh(c) && i + 1 < length && _isLow(text[i + 1])) {
            // D835 DC65 gives 0x35 shifted left by 10, joined with 0x65, which is 0xD465, and
            // adding 0x10000 makes U+1D465. Such a pair is inserted as it came, without the symbol
            // mapping.
            cp = ((char32_t(c - 0xD800) << 10) | char32_t(text[i + 1] - 0xDC00)) + 0x10000;
            piece.append(QChar(c)).append(QChar(text[i + 1]));
            i += 2;
        } else {
            char32_t symbol = 0;
            if (omath::convertToMathSymbol(c, 0, base, &symbol)) cp = symbol;
            if (cp > 0xFFFF) {
                // The reverse split: U+1D465 less 0x10000 is 0xD465, whose upper bits give 0x35
                // and so D835. The low ten bits, 0x65, give DC65; they need no subtraction because
                // 0x10000 does not touch them.
                piece.append(QChar(char16_t(0xD800 + ((cp - 0x10000) >> 10))));
                piece.append(QChar(char16_t(0xDC00 + (cp & 0x3FF))));
            } else {
                piece.append(QChar(char16_t(cp)));
            }
            i += 1;
        }
        int32_t type = 0, style = base;
        // Characters that getCharScript does not place all get type 8, so neighbours of this kind
        // with equal style stay in one run.
        if (!omath::getCharScript(cp, &type, &style)) type = 8;
        // The finished run goes out before the new type and style are stored, as flush reads both.
        // Types 1, 1, 2 of equal style make a run of two characters and a run of one.
        if (!run.isEmpty() && (type != runType || style != runStyle)) flush();
        runType = type;
        runStyle = style;
        run += piece;
    }
    // The loop flushes only when a run changes, so the last one is still waiting here; empty text
    // inserts nothing and returns 0.
    if (!run.isEmpty()) flush();
    return uint32_t(position - from);
}

HRESULT ZOMathCommandHandle::clearPlcHolderCharItalicProp(IZApplication*, IZOMathMgr* manager, int32_t position) {
    if (!manager) return status::S_OK_;
    zv_comptr<IZOMath> math;
    manager->mathAt(position, 1, math.put());
    // At the very start of an equation the character before lies outside it and must keep its
    // formatting. This also keeps position - 1 from going below zero.
    if (!math || math->range().start == position) return status::S_OK_;
    IZOMathTextStream* stream = manager->mathTextStream();
    if (!stream) return status::kFail;
    QString ch;
    HRESULT hr = stream->getText(position - 1, 1, &ch);
    if (FAILED(hr)) return hr;
    if (ch.isEmpty() || (ch.at(0).unicode() != kPlaceholderMarkA && ch.at(0).unicode() != kPlaceholderMarkB))
        return status::S_OK_;
    vux::ZPropertyBag* bag = nullptr;
    hr = getMathCharProps(&bag);
    if (FAILED(hr) || !bag) return FAILED(hr) ? hr : status::kFail;
    vux::ZPropertyBag::detach(bag);
    // An explicit 0 is written, which _isSet reads as not italic; the change applies to the one
    // mark only.
    vux::ZPropertyBag::setValue(bag, getItalicPropId(), 0);
    hr = stream->setChpx(position - 1, 1, bag);
    bag->Release();
    return hr;
}

// ---- where a new equation goes -------------------------------------------------------------

int32_t ZOMathCommandHandle::getMathJcToSet(IZApplication* app, IZOMathMgr* manager, int32_t position) {
    if (!manager) return 0;
    zv_comptr<IZOMath> math;
    if (isNotAtStartOfTextStream(app, position)) {
        manager->mathAt(position - 1, 1, math.put());
        // Looks past one line break. With an equation at 0 to 4, a break at 5 and the caret at 6,
        // nothing is found at 5, so the equation at 4 supplies the justification.
        if (!math && isNotAtStartOfTextStream(app, position - 1)) {
            QString ch;
            IZOMathTextStream* stream = manager->mathTextStream();
            if (stream && SUCCEEDED(stream->getText(position - 1, 1, &ch)) && ch == QChar(kLineBreak))
                manager->mathAt(position - 2, 1, math.put());
        }
    }
    // Only when nothing before the position matched is the equation at the position itself asked;
    // with none there either the result is 0.
    if (!math) manager->mathAt(position, 1, math.put());
    return math ? math->justification() : 0;
}

bool ZOMathCommandHandle::needCreateHostShape(oldapi::VuxShapeRange* range) {
    int32_t count = 0;
    if (!range || FAILED(range->get_Count(count)) || count <= 0) return true;
    // Several shapes never lead to a new one; insertNewEquation then refuses the selection by its
    // count.
    if (count > 1) return false;
    zv_comptr<oldapi::VuxShape> shape;
    if (FAILED(range->Item(1, shape.put())) || !shape) return true;
    zv_comptr<IVuxShapeEx> ex;
    shape->QueryInterface(iids::IVuxShapeEx, ex.putVoid());
    int32_t type = 0;
    shape->get_Type(type);
    // A single shape that is not being edited gets a new shape beside it, except for type 19,
    // which goes on to the text frame test.
    if ((!ex || ex->isTextEditing() == 0) && type != 19) return true;
    zv_comptr<oldapi::IVuxRangeFormatting> formatting;
    zv_comptr<oldapi::VuxTextFrame2> frame;
    zv_comptr<oldapi::VuxTextRange2> text;
    // Each step runs only if the one before gave an object, so no null pointer is followed; a
    // shape without a reachable text range needs a new host.
    const bool hasFrame = SUCCEEDED(range->QueryInterface(iids::IVuxRangeFormatting, formatting.putVoid())) &&
                          formatting && SUCCEEDED(formatting->get_TextFrame2(frame.put())) && frame &&
                          SUCCEEDED(frame->get_TextRange(text.put())) && text;
    return !hasFrame;
}

// Only a selection of exactly one character qualifies, and it must be a line feed, a vertical tab
// or a carriage return. A longer selection that ends in a break is left whole.
bool ZOMathCommandHandle::isSelectingNewLineChar(IZOMathMgr* manager, int32_t start, int32_t end) {
    if (!manager || end != start + 1 || !manager->mathTextStream()) return false;
    QString ch;
    if (FAILED(manager->mathTextStream()->getText(start, 1, &ch)) || ch.isEmpty()) return false;
    const char16_t c = ch.at(0).unicode();
    return c == 10 || c == 11 || c == 13;
}

}  // namespace omath
