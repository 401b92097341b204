// Enter and the deletion keys of the text engine: a paragraph mark in the
// cached "Typing" step, Backspace and Delete by character (a surrogate pair,
// a character with its combining marks and a Thai cluster are one
// character) or by word, and Backspace at a list item's start, which takes
// the marker away instead of joining the paragraphs.
#include <algorithm>

#include "host/zrt.h"
#include "text/tx_filter_helper.h"
#include "text/tx_paragraph_keys.h"

namespace {

constexpr char16_t kParagraphMark = 13;
constexpr int32_t kInvalidGrowth = 30;
constexpr uint32_t kSpecialRunKey = 0xE0000017u;
constexpr int32_t kSpecialRun = 19;

// Characters beyond U+FFFF take two code units, a high one followed by a low one: U+1F600 is
// stored as D83D DE00. Both deletion keys test for the two together, so a lone half counts as one
// character.
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// Covers the Combining Diacritical Marks block only; a mark from another block is deleted as a
// character of its own.
bool isCombiningMark(char16_t c) { return c >= 0x0300 && c <= 0x036F; }
bool isThai(char16_t c) { return c >= 0x0E01 && c <= 0x0E5B; }

// Enter and typing share the English word but are looked up under different contexts and keys, so
// their translations may differ.
QString enterCaption() { return zrt::kCachedTr("vux_drawing", "Typing", "DRAWING2_KEY_TYPE"); }
QString typingCaption() { return zrt::kCachedTr("vux_dguil", "Typing", "DgUil_TextTyping"); }
QString clearCaption() { return zrt::kCachedTr("vux_drawing", "Clear", "DRAWING2_KEY_DELETE"); }

}  // namespace

// ---- Enter ------------------------------------------------------------------------------

HRESULT ZTxFilterHelper::_TypeEnter(unsigned long, VUX_ShiftState ss, int extra) {
    // Enter on the selected frame goes into its text and selects all of it.
    if (extra == 0 && !_IsActive()) {
        if (m_visual) m_visual->activateTextEdit();
        return _SelectAll(false);
    }
    if (!m_transTool || !m_selection) return status::S_OK_;
    // The area is measured before the edit, since the new layout no longer tells where the old
    // text stood.
    tagRECT saved;
    _GetInvalidRect(&saved);
    // Must be read before the insertion, which moves both points. It becomes the removed argument
    // of _DataInsert and so decides whether the text may grow.
    const bool rangeWasSelected = m_selection->insertionPoint() != m_selection->referencePoint();
    HRESULT r = m_transTool->SetMode(0, QStringLiteral("DRAWING2_KEY_TYPE"), enterCaption());
    if (FAILED(r)) return r;
    // Math gets the key first. Only kNotHandled leads to an ordinary paragraph mark; another
    // answer skips the insertion, and a failing one ends in the rollback below.
    r = _HandleTypeEnterInMath(ss);
    int notAtEnd = 1;
    if (r == status::kNotHandled) {
        int inserted = 0;
        r = _InsertParagraph(ss, inserted, notAtEnd);
        IZTextFont* temp = m_selection->getTempFont();
        IZTextSelectionRange* range = m_selection->rangeInterface();
        // The caret now stands after the new mark, so an insertion at 4 leaves it at 5 and the
        // mark is character 4. The pending font is applied to that one character, because the mark
        // went in without it.
        const int32_t mark = m_selection->insertionPoint() - 1;
        if (SUCCEEDED(r) && inserted && temp && range && mark >= 0) range->applyFont(mark, 1, 1, temp, 0, 1, 1, 0);
    }
    if (FAILED(r)) {
        // Rollback takes the text change back, and Commit then closes the step that SetMode
        // opened.
        m_transTool->Rollback();
        m_transTool->Commit();
        return r;
    }
    _DataInsert(&saved, rangeWasSelected ? 1 : 0, notAtEnd);
    selectFieldMath();
    // The caret moved on: the host shows it there, as after typing.
    if (m_host) m_host->TxNotify(2, textStream());
    const HRESULT closed = m_transTool->Commit();
    // A completed Enter answers 1, where a missing tool or selection answered S_OK_ above; a
    // failing commit takes precedence.
    return FAILED(closed) ? closed : 1;
}

// Puts one paragraph mark at the selection inside the step that _TypeEnter has opened. inserted
// and notAtEnd are written only in the cases they report, so the caller must set them to 0 and 1
// first. A failure is returned without a rollback, which is the caller's task.
HRESULT ZTxFilterHelper::_InsertParagraph(VUX_ShiftState, int& inserted, int& notAtEnd) {
    if (!m_transTool || !m_selection) return status::kFail;
    const HRESULT opened = m_transTool->SetMode(0, QStringLiteral("DRAWING2_KEY_TYPE"), enterCaption());
    if (FAILED(opened)) return opened;
    IZTextSelectionRange* range = m_selection->rangeInterface();
    const HRESULT r = range ? range->insertCharacter(kParagraphMark) : status::kFail;
    if (FAILED(r)) return r;
    inserted = 1;
    drawing::AbstractTextStream* stream = textStream();
    // The last caret place counted here is one short of the stream's length: with length 8, a
    // caret at 7 is at the end.
    if (stream && m_selection->insertionPoint() == stream->length() - 1) notAtEnd = 0;
    return r;
}

// ---- Backspace and Delete ------------------------------------------------------------------

HRESULT ZTxFilterHelper::_Delete(unsigned long key, VUX_ShiftState ss, int extra) {
    if (extra == 0 && !_IsActive()) return status::kNotHandled;
    // The two keys compare the unit with TxSel_Words alone, so this starting value and any other
    // unit mean deletion by character.
    TxSelectionType unit = TxSel_Range;
    __ParseUnit(key, ss, unit);
    if (key == vk::kBack) return _BackKey(unit);
    if (key == vk::kDelete) return _DeleteKey(unit);
    return status::kFail;
}

// Finds the run that holds pos and compares one of its properties with kSpecialRun. A missing
// stream, run or property answers false, so callers cannot tell a failed lookup from an ordinary
// run.
bool ZTxFilterHelper::isSpecialRunAt(IZOMathMgr*, int pos) {
    drawing::AbstractTextStream* stream = textStream();
    if (!stream) return false;
    zv_comptr<IZTextCharProps> props;
    if (FAILED(stream->runCharProps(stream->runIndexAt(pos), props.put())) || !props) return false;
    int32_t value = 0;
    return props->getProperty(kSpecialRunKey, &value) == status::S_OK_ && value == kSpecialRun;
}

// Tries its cases from the most special to the plainest, and the order matters: a selected range,
// math before the caret, a list marker, a hyperlink, then a word or character. Each case that
// applies returns, so the later ones can assume a bare caret in ordinary text.
HRESULT ZTxFilterHelper::_BackKey(TxSelectionType unit) {
    drawing::AbstractTextStream* stream = textStream();
    if (!m_selection || !m_transTool || !stream) return status::S_OK_;
    const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
    const bool caret = ins == ref;
    zv_comptr<IZTextParaProps> para;
    TxBeanGCPRange paraRange;
    const bool found = SUCCEEDED(GetCurTextPara(ins, para.put(), &paraRange));
    const int32_t marker = found ? txpara::get(para.get(), txpara::kMarkerKind) : 0;
    // At the start of the text there is nothing to delete, but a first paragraph with a marker
    // still has that to lose, so it goes on.
    if (caret && ins == 0 && marker <= 0) return status::S_OK_;

    tagRECT saved;
    _GetInvalidRect(&saved);
    // The saved area is widened to the right and bottom before the deletion, so the later repaint
    // reaches beyond the measured text bounds.
    saved.right += kInvalidGrowth;
    saved.bottom += kInvalidGrowth;
    if (!caret) {
        const HRESULT opened = m_transTool->SetMode(1, QStringLiteral("DgUil_TextTyping"), typingCaption());
        if (FAILED(opened)) return opened;
        IZTextSelectionRange* range = m_selection->rangeInterface();
        return _finishDeletion(range ? range->deleteSelection(1) : status::kFail, false, saved);
    }
    if (_BackKeySelectsMath(ins, saved)) return status::S_OK_;
    // Only a caret exactly at the paragraph's start takes the marker; one character further in,
    // Backspace deletes text as usual. This must come before the deletion below, which would
    // remove the preceding paragraph mark.
    if (found && para && ins == paraRange.start && marker > 0) return _removeListMarker(para.get(), paraRange, saved);
    if (_DeleteHyperlink(ins)) return _DataDelete(&saved);

    const HRESULT opened = m_transTool->SetMode(1, QStringLiteral("DgUil_TextTyping"), typingCaption());
    if (FAILED(opened)) return opened;
    int32_t to = ref;
    if (unit == TxSel_Words) {
        // Direction 0 looks backward for the word's start. If no boundary is found, one code unit
        // is taken instead.
        if (FAILED(stream->wordBoundary(ref, 0, &to, 1))) to = ref - 1;
    } else {
        // A pair is one character: never leave half of it behind.
        to = ref >= 2 && isLowSurrogate(stream->charAt(ref - 1)) && isHighSurrogate(stream->charAt(ref - 2)) ? ref - 2
                                                                                                              : ref - 1;
    }
    // _UpdateTextRange writes the resulting points back, so it needs variables of its own. The
    // deletion works by selecting first: with the caret at 5 and a surrogate pair at 3 and 4, the
    // range runs from 5 to 3 and is then deleted.
    int from = ins, back = std::max(0, to);
    _UpdateTextRange(from, back, 0);
    IZTextSelectionRange* range = m_selection->rangeInterface();
    return _finishDeletion(range ? range->deleteSelection(unit == TxSel_Words ? 1 : 0) : status::kFail, false, saved);
}

// Mirrors _BackKey towards the end of the text, without the list and hyperlink cases. A caret is
// first widened to a range and a selected range is used as it stands, so both end in the same
// deletion call.
HRESULT ZTxFilterHelper::_DeleteKey(TxSelectionType unit) {
    drawing::AbstractTextStream* stream = textStream();
    if (!m_selection || !m_transTool || !stream) return status::S_OK_;
    const int32_t ins = m_selection->insertionPoint(), ref = m_selection->referencePoint();
    const bool caret = ins == ref;
    const int32_t length = __GetLength();
    if (caret && ins >= length) return status::S_OK_;

    tagRECT saved;
    _GetInvalidRect(&saved);
    saved.right += kInvalidGrowth;
    saved.bottom += kInvalidGrowth;
    if (caret && _DeleteKeySelectsMath(ins, saved)) return status::S_OK_;
    // Asked once, before the step opens, and handed on to _finishDeletion: a step begun with
    // BeginPending has to be closed with CommitPending, and one from SetMode with Commit.
    const bool pending = needsCommitTrans();
    const HRESULT opened = pending ? m_transTool->BeginPending(0)
                                   : m_transTool->SetMode(1, QStringLiteral("DgUil_TextTyping"), typingCaption());
    if (FAILED(opened)) return opened;
    if (caret) {
        int32_t to = ins + 1;
        if (unit == TxSel_Words) {
            if (FAILED(stream->wordBoundary(ins, 1, &to, 1))) to = ins + 1;
        } else {
            const char16_t c = stream->charAt(ins);
            if (isHighSurrogate(c) && ins + 1 < length && isLowSurrogate(stream->charAt(ins + 1))) {
                to = ins + 2;
            } else if (isThai(c)) {
                // The end of a Thai cluster is taken from the layout, as the next place the caret
                // can stand. _GetRenderCache_ builds that layout first when there is none.
                to = nextCaretPosition(_GetRenderCache_(), unsigned(ins));
            } else {
                while (to < length && isCombiningMark(stream->charAt(to))) ++to;
            }
        }
        // Whatever the boundary search answered, at least one code unit goes and nothing past the
        // end: with the caret at 4 and length 9, the end lies within 5 to 9. The inner max keeps
        // the upper bound from falling below the lower, which std::clamp requires.
        int from = ins, forward = std::clamp(to, ins + 1, std::max(ins + 1, length));
        _UpdateTextRange(from, forward, 0);
    }
    const HRESULT deleted =
        m_selHelper ? m_selHelper->deleteAllSelectionText(caret && unit != TxSel_Words ? 0 : 1) : status::kFail;
    return _finishDeletion(deleted, pending, saved);
}

// The end of every deletion: a failure takes the change back and is the
// answer; otherwise the text is laid out again and the step closes (a
// pending one as "Clear").
HRESULT ZTxFilterHelper::_finishDeletion(HRESULT deleted, bool pending, const tagRECT& saved) {
    // Done before the result is looked at, so sub-selections are gone after a failed deletion as
    // well.
    if (m_selHelper) m_selHelper->clearAllSubSelection();
    if (FAILED(deleted)) {
        m_transTool->Rollback();
        return deleted;
    }
    _EnterMathEdit();
    _DataDelete(&saved);
    // The range collapsed to a caret: the host shows it again.
    if (m_host) m_host->TxNotify(2, textStream());
    return pending ? m_transTool->CommitPending(QStringLiteral("DRAWING2_KEY_DELETE"), clearCaption())
                   : m_transTool->Commit();
}

// Backspace at a list item's start: the marker goes, the numbers or
// sequence bullets after it close up, and a hanging indent moves into the
// left indent, all in one "Clear" step.
HRESULT ZTxFilterHelper::_removeListMarker(IZTextParaProps* para, const TxBeanGCPRange& range, const tagRECT& saved) {
    drawing::AbstractTextStream* stream = textStream();
    // The marker, its neighbours and the indents change inside one pending step, so undo brings
    // them back together. Every path after this must roll back or commit.
    const HRESULT begun = m_transTool->BeginPending(0);
    if (FAILED(begun)) return begun;
    const int32_t marker = txpara::get(para, txpara::kMarkerKind);
    if (marker == 2) {
        // The items after this one are adjusted while para still carries its old marker kind and
        // number; both are overwritten just below.
        _AdjustAutonum(para);
        para->setProperty(txpara::kNumber, -1, 0);
    } else if (marker == 1) {
        _AdjustBullet(range.start);
    }
    para->setProperty(txpara::kMarkerKind, 0, 0);
    const int32_t level = txpara::get(para, txpara::kLevel);
    // The stored indents are read with a not-set default, which lets the two calculations below
    // tell an absent value from a real 0. Both must be read before the first-line indent is
    // cleared.
    const int32_t leftWord = txpara::get(para, txpara::kLeftIndent, int32_t(txpara::kNotSetBit));
    const int32_t firstWord = txpara::get(para, txpara::kFirstIndent, int32_t(txpara::kNotSetBit));
    const int32_t first = _TxCalcFirstIndent(stream, level, firstWord);
    para->setProperty(txpara::kFirstIndent, 0, 0);
    // A negative first-line indent means the first line hangs out to the left. With left 500 and
    // first -300 the new left indent is 200, so the first line keeps its place. With left 200 the
    // sum is -100 and is held at 0. The sum is 64-bit so that it cannot overflow.
    if (first < 0) {
        const int64_t left = int64_t(_TxCalcLeftIndent(stream, leftWord, level, 0)) + first;
        para->setProperty(txpara::kLeftIndent, left < 1 ? 0 : int32_t(left), 0);
    }
    // Until this call only the property object has changed; here its values go to the whole
    // paragraph in the stream.
    const HRESULT applied = stream->applyParaProps(range.start, range.length, para);
    if (FAILED(applied)) {
        m_transTool->Rollback();
        return applied;
    }
    _DataDelete(&saved);
    return m_transTool->CommitPending(QStringLiteral("DRAWING2_KEY_DELETE"), clearCaption());
}
