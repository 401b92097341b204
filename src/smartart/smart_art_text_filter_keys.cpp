// The keys and typing of a SmartArt node's text: Tab and Shift+Tab move
// paragraphs between the outline's levels as the graphic allows, Back and
// Delete keep bullets and prompts, Enter steps over a prompt, and typing
// clears the prompt, takes the input language of the typed character's
// block and repairs a graphic that failed its check.
#include <algorithm>

#include "gallery/officeart/shape_property_definitions.h"
#include "host/events.h"
#include "host/feature_state.h"
#include "host/input_language.h"
#include "host/property_bag.h"
#include "host/smartart_layers.h"
#include "host/smartart_text_frame.h"
#include "host/visual.h"
#include "host/zrt.h"
#include "smartart/smart_art_command_base.h"
#include "smartart/smart_art_node_helpers.h"
#include "smartart/smart_art_text_filter_helper.h"
#include "smartart/unicode_block_table.h"
#include "text/tx_layout_codes.h"
#include "text/tx_paragraph_keys.h"
#include "text/unicode_range_class.h"

namespace drawing::smartart {

namespace {

// The trailing zero is part of the array but is never typed, because callers pass a count of 1.
constexpr char16_t kTab[] = u"\t";
using txcode::kParagraphMark;
constexpr char16_t kSpace = 0x20;
// Back and Delete add this to the right and bottom of the rectangle they save before changing the
// text, so the later redraw reaches a little past the old outline.
constexpr int32_t kInvalidGrowth = 30;
// Demote stops before a paragraph deeper than this.
constexpr int32_t kDeepestDemotable = 7;
constexpr VUX_ShiftState kShift = shift::kShift;
// With this feature on, the narrow no-break space and the zero-width joiner type as Mongolian.
constexpr uint32_t kMongolianJoinersFeature = 0x100008Bu;
constexpr int32_t kMongolianBlock = 45;
// The indent of a level's first bullet in the level's paragraph style.
constexpr uint32_t kLevelIndent = 0xE0000008u;
// An inch is 914400 EMU and 72 points, which gives 12700 EMU to the point.
constexpr double kEmuPerPoint = 12700.0;

QString typingCaption() { return zrt::kCachedTr("vux_dguil", "Typing", "DgUil_TextTyping"); }
QString keyTypeCaption() { return zrt::kCachedTr("vux_drawing", "Typing", "DRAWING2_KEY_TYPE"); }
QString keyDeleteCaption() { return zrt::kCachedTr("vux_drawing", "Clear", "DRAWING2_KEY_DELETE"); }
QString clearCaption() { return zrt::kCachedTr("vux_dguil", "Clear", "DgUil_Clear"); }

// Covers the block U+0300 to U+036F only. Delete uses it to take a base letter and the marks
// behind it together, so "e" followed by U+0301 goes in one press.
bool isCombiningMark(char16_t c) { return c >= 0x0300 && c <= 0x036F; }

// An indent as the paragraph reads it: 31 bits, a word with bit 31 set counting as 0.
int32_t indentOf(IZTextParaProps* para, uint32_t key) {
    const int32_t word = txpara::get(para, key, int32_t(txpara::kNotSetBit));
    // The sign extension matters because a hanging indent is negative: _clearBullet tests the
    // first-line indent for being below zero.
    return (uint32_t(word) & txpara::kNotSetBit) ? 0 : txpara::signExtended(word);
}

// The object standing at pos, when the stream holds objects.
zv_comptr<SmartArtTextObject> objectAt(AbstractTextStream* stream, int32_t pos) {
    zv_comptr<SmartArtTextObject> object;
    auto* objects = dynamic_cast<SmartArtTextObjects*>(stream);
    // A failed lookup is turned into a null pointer, so callers test the pointer alone and need no
    // status.
    if (objects && FAILED(objects->objectAt(pos, object.put()))) object.reset();
    return object;
}

// Releases a counted font when it leaves the scope.
struct FontRef {
    // Filled through its address by fontAtSelection. The holder lets _takeInputLanguage return
    // early at several places without leaking the reference.
    IZTextFont* font = nullptr;
    ~FontRef() {
        if (font) font->Release();
    }
};

}  // namespace

// 12700 gives 1.0 and 914400 gives 72.0. The division is done in double and narrowed once at the
// end, so a large EMU value is not rounded to float first.
float getIndentUnit(int64_t value) { return float(double(value) / kEmuPerPoint); }

// ---- the keyboard entry and the transactions ---------------------------------------------

HRESULT ZSmartArtTextFilterHelper::OnKeyBoard(VUX_KeyEvent ev, unsigned long key, VUX_ShiftState ss, int flag) {
    // Stored before the engine handles the key, because _ForceDealTab takes no shift argument and
    // reads the state from this member while the key is being handled.
    m_lastShift = ss;
    return ZTxFilterHelper::OnKeyBoard(ev, key, ss, flag);
}

IZDataSync* ZSmartArtTextFilterHelper::_frameSync() const {
    SmartArtTextFrame* frame = _GetTextFrame();
    return frame ? frame->dataSync() : nullptr;
}

// The cached typing step, opened after the frame has synchronised its text
// with the graphic's data, as every text command of a node does.
HRESULT ZSmartArtTextFilterHelper::_beginTyping(uint32_t mode, const QString& key, const QString& caption) {
    // The sync has to come before SetMode, or its changes would fall inside the step. In this code
    // typing and Enter pass mode 0, while Back and Delete pass mode 1. When this fails, callers
    // return at once without a rollback.
    if (IZDataSync* sync = _frameSync()) sync->syncBeforeStartTrans();
    return m_transTool->SetMode(mode, key, caption);
}

void ZSmartArtTextFilterHelper::_syncBeforeCommit() {
    if (IZDataSync* sync = _frameSync()) sync->syncBeforeCommitTrans();
}

// The host's refresh of one character leaves the caret in front of it.
void ZSmartArtTextFilterHelper::_refreshCharacter(int32_t pos, int32_t third) {
    drawing::AbstractTextStream* stream = textStream();
    // The selection is touched only when the refresh succeeded. It then collapses to pos, so a
    // caller that needs the old ends must have read them before.
    if (stream && SUCCEEDED(stream->refreshRange(pos, 1, 1, 1, third))) m_selection->setRange(pos, pos);
}

int32_t ZSmartArtTextFilterHelper::_selectionKey() const {
    SmartArt* smartArt = _GetSmartArt();
    TextFrameLayerControl* layer = m_visual ? m_visual->frameLayer() : nullptr;
    // A missing visual or layer does not stop the lookup: a null application is passed on and
    // selectionKey decides what the key is.
    IZApplication* app = layer ? layer->getApplication() : nullptr;
    return smartartcmd::selectionKey(app, smartArt);
}

// ---- may a paragraph move a level --------------------------------------------------------

bool ZSmartArtTextFilterHelper::_IsPlaceholderPara(AbstractTextStream* stream, int pos) {
    int32_t start = 0, length = 0;
    if (!stream || !stream->paragraphRange(pos, &start, &length) || length <= 0) return false;
    // The paragraph must end in its mark, so a last paragraph without one is refused. With start 5
    // and length 3, positions 5 and 6 must be prompts and 7 the mark. A paragraph holding only its
    // mark passes, since the loop then has nothing to check.
    if (stream->charAt(start + length - 1) != kParagraphMark) return false;
    for (int32_t p = start; p < start + length - 1; ++p)
        if (!isSaTxtPlaceHolder(stream, p)) return false;
    return true;
}

bool ZSmartArtTextFilterHelper::_IsRangeBulletMotable() {
    drawing::AbstractTextStream* stream = textStream();
    if (!stream || !m_selection) return false;
    const int32_t ins = m_selection->insertionPoint(), anc = m_selection->referencePoint();
    // A bare caret counts as one character, so the range check below works the same for a caret
    // and for a selection.
    const int32_t s = std::min(ins, anc), n = std::max(1, std::abs(ins - anc));
    int32_t start = 0, length = 0;
    if (!stream->paragraphRange(s, &start, &length)) return false;
    // Without a leading prompt only the selection's lower end counts, and it must stand at the
    // paragraph's start; the far end is not looked at.
    if (!isSaTxtPlaceHolder(stream, start)) return s == start;
    // With a leading prompt the selection may begin anywhere but must stay inside the paragraph.
    // For start 10 and length 2, a caret at 10 or 11 passes (11 and 12 are not above 12), while a
    // selection from 10 to 13 fails.
    return s >= start && s + n <= start + length;
}

// Asks the graphic's node relations, which _ForceDealTab and Back rely on; the text variant below
// serves _TypeTabAsShiftTab.
bool ZSmartArtTextFilterHelper::_IsBulletMotable(VUX_ShiftState ss) { return _isMotable(ss, true); }

bool ZSmartArtTextFilterHelper::_IsTextBulletMotable(VUX_ShiftState ss) { return _isMotable(ss, false); }

// A node's paragraph moves as the graphic moves its nodes; a text paragraph
// as it moves text levels, whether or not the layout gives a node bullets of its own.
bool ZSmartArtTextFilterHelper::_isMotable(VUX_ShiftState ss, bool asNode) {
    SmartArt* smartArt = _GetSmartArt();
    SmartArtTextEditing* editing = textEditingOf(smartArt);
    SmartartEditor* editor = editing ? editing->getEditor() : nullptr;
    if (!editor || !m_selection) return false;
    const int32_t key = _selectionKey();
    // Only the node question needs this support; a text paragraph goes on to the next test without
    // it.
    if (asNode && !editor->supportBulletSelf(key)) return false;
    // In such a layout a selection that begins at character 0 can never move, whichever direction
    // is asked for.
    if (editor->supportBulletLevl2InSelf(key) && std::min(m_selection->insertionPoint(), m_selection->referencePoint()) == 0)
        return false;
    // Only the Shift bit is tested, so other modifiers held with Tab do not change the direction.
    const SmartArtEditNodeRelation relation = (ss & kShift) ? kPromote : kDemote;
    const bool allowed =
        asNode ? smartArt->canChangeNodeRelation(key, relation) : editing->canChangeTextNodeRelation(key, relation);
    // Both the graphic and the selection's position have to agree; the relation alone is not
    // enough.
    return allowed && _IsRangeBulletMotable();
}

// ---- Tab and Shift+Tab ---------------------------------------------------------------------

int32_t ZSmartArtTextFilterHelper::_ForceDealTab() {
    // Only answers the question and changes no text: 1 when every paragraph the selection touches
    // may move, 0 as soon as one may not. Back asks it before sending the key that does the move.
    drawing::AbstractTextStream* stream = textStream();
    if (!stream || !m_selection || !_IsBulletMotable(m_lastShift)) return 0;
    const int32_t ins = m_selection->insertionPoint(), anc = m_selection->referencePoint();
    // With the ends at 4 and 9 the walk covers 4 up to 9; with a caret at 4 it covers 4 up to 5,
    // so the caret's own paragraph is still checked.
    const int32_t s = std::min(ins, anc), end = s + std::max(1, std::max(ins, anc) - s);
    const bool shift = (m_lastShift & kShift) != 0;
    int32_t pos = s;
    do {
        zv_comptr<IZTextParaProps> para;
        TxBeanGCPRange range;
        // An empty range has to end the walk, because pos advances by the range's length and would
        // otherwise stand still forever.
        if (FAILED(GetCurTextPara(pos, para.put(), &range)) || !para || range.length <= 0) return 0;
        const int32_t level = txpara::get(para.get(), txpara::kLevel);
        // Shift needs level 2 or deeper in each paragraph touched, so a single level 1 paragraph
        // refuses the move for the whole selection.
        if (shift ? level < 2 : (level == 0 && stream->charAt(s) != kParagraphMark)) return 0;
        pos = range.start + range.length;
    } while (pos < end && pos < stream->length());
    return 1;
}

// Ignores the paragraph and range it is given, types the tab through _TypeChar and reports 1
// whatever that call returned.
int ZSmartArtTextFilterHelper::_IsInsertTab(int, int, TxBeanGCPRange&, IZTextParaProps*) {
    _TypeChar(kTab, 1);
    return 1;
}

HRESULT ZSmartArtTextFilterHelper::_TypeTab(int force) {
    if (force == 0 && !_IsActive()) return status::kNotHandled;
    if (!m_selection) return status::S_OK_;
    zv_comptr<IZTextParaProps> para;
    TxBeanGCPRange range;
    const int32_t s = std::min(m_selection->insertionPoint(), m_selection->referencePoint());
    if (FAILED(GetCurTextPara(s, para.put(), &range))) return status::S_OK_;
    // The special case is tried before the ordinary level change. A result of zero or more ends
    // the key here; a failure code means the case did not apply, and Tab goes on.
    const HRESULT asShift = _TypeTabAsShiftTab(force);
    if (asShift >= 0) return asShift;
    // Levels beyond 7 stop the demote inside the engine's level change.
    static_assert(kDeepestDemotable + 1 == txpara::kMaxLevel, "demote stops where the engine's levels end");
    return _tabOrLevels(true);
}

HRESULT ZSmartArtTextFilterHelper::_TypeShiftTab(int force) {
    if (force == 0 && !_IsActive()) return status::kNotHandled;
    drawing::AbstractTextStream* stream = textStream();
    if (!stream || !m_selection) return status::S_OK_;
    // Where the text has no outline levels, Shift+Tab types a plain tab, exactly as the Tab path
    // does.
    if (!stream->supportsOutlineLevels()) return _TypeChar(kTab, 1);
    // A node promoted takes its sub-tree, the deeper paragraphs after it, along.
    return _tabOrLevels(false, true);
}

HRESULT ZSmartArtTextFilterHelper::_TypeTabAsShiftTab(int force) {
    if (force == 0 && !_IsActive()) return status::kFail;
    drawing::AbstractTextStream* stream = textStream();
    if (!stream || !m_selection) return status::kFail;
    if (!stream->supportsOutlineLevels()) return _TypeChar(kTab, 1);
    // ins must be the lower end of the selection as well as the paragraph's start. For a paragraph
    // starting at 8, ins 8 with the other end at 12 is accepted, while ins 12 with the other end
    // at 8 is not.
    const int32_t ins = m_selection->insertionPoint();
    const int32_t s = std::min(ins, m_selection->referencePoint());
    zv_comptr<IZTextParaProps> first, para;
    TxBeanGCPRange firstRange, range;
    if (FAILED(GetCurTextPara(0, first.put(), &firstRange)) || FAILED(GetCurTextPara(s, para.put(), &range)) ||
        !first || !para)
        return status::kFail;
    // Not the first paragraph, both free to take a bullet level, the caret at the paragraph's start.
    if (range.start == firstRange.start || first->paraState(0) != 0 || para->paraState(0) != 0 || ins != range.start)
        return status::kFail;
    // Text at level 0 is left to the ordinary Tab; an empty paragraph goes on at any level.
    if (stream->charAt(range.start) != kParagraphMark && para->paraLevel() == 0) return status::kFail;
    // Asked with Shift because the change is carried out as a promote, even though the key pressed
    // was Tab.
    if (!_IsTextBulletMotable(kShift)) return status::kFail;

    // The paragraph becomes the first bullet of the node before it, in one step.
    long st = 0;
    // st is handed over by address, so each failing exit below leaves a failure code in it before
    // the step's scope ends.
    ZTransactionToolHelper step(m_transTool, &st, QStringLiteral("DRAWING2_PROMOTE"),
                                zrt::kCachedTr("vux_drawing", "Promote", "DRAWING2_PROMOTE"));
    if (FAILED(st)) return status::kFail;
    if (isSaTxtPlaceHolder(stream, ins)) stream->refreshRange(ins, 1, 1, 1, 1);
    // Walks every paragraph and gives an explicit 0 to those with no left indent of their own,
    // then applies each one's properties again. An unreadable or empty range ends the walk, since
    // pos could not advance past it.
    for (int32_t pos = 0; pos < stream->length();) {
        zv_comptr<IZTextParaProps> p;
        TxBeanGCPRange r;
        if (FAILED(GetCurTextPara(pos, p.put(), &r)) || !p || r.length <= 0) break;
        if (uint32_t(txpara::get(p.get(), txpara::kLeftIndent, int32_t(txpara::kNotSetBit))) & txpara::kNotSetBit)
            p->setIndentValue(0.0f);
        stream->applyParaProps(r.start, r.length, p.get());
        pos = r.start + r.length;
    }
    // The properties and range fetched earlier predate the walk that rewrote every paragraph, so
    // both are read again before the bullet is set.
    para.reset();
    if (FAILED(GetCurTextPara(s, para.put(), &range)) || !para) {
        st = status::kFail;
        return status::kFail;
    }
    // The first level's own indent, when its style sets one, is the indent the new bullet takes.
    vux::ZPropertyBag* levelStyle = nullptr;
    // A successful call leaves a reference to release here. The value is copied out first, so the
    // bag can go before the indent is set; 342900 EMU, for example, becomes 27 points. A default
    // value leaves the paragraph's indent as it is.
    if (SUCCEEDED(stream->levelPropertyBag(1, &levelStyle)) && levelStyle) {
        int isDefault = 1;
        const int64_t value = lookupInheritedProperty(levelStyle, kLevelIndent, &isDefault);
        levelStyle->Release();
        if (!isDefault) para->setIndentValue(getIndentUnit(value));
    }
    para->setProperty(txpara::kMarkerKind, 1, 0);
    para->setParaLevel(1);
    // Marker, level and indent go to the text in this one call, so the paragraph is never seen
    // with a bullet but no level.
    st = stream->applyParaProps(range.start, range.length, para.get());
    if (FAILED(st)) return status::kFail;
    tagRECT saved;
    _GetInvalidRect(&saved);
    m_selection->promote();
    _DataChange(&saved);
    m_selection->clearMoteRange();
    return status::S_OK_;
}

HRESULT ZSmartArtTextFilterHelper::_Deal_Demote_Promote(int count) {
    // A count of 0 is success without reaching the engine.
    return count == 0 ? status::S_OK_ : ZTxFilterHelper::_Deal_Demote_Promote(count);
}

// ---- Back and Delete -----------------------------------------------------------------------

HRESULT ZSmartArtTextFilterHelper::_BackKey(TxSelectionType unit) {
    drawing::AbstractTextStream* stream = textStream();
    if (!m_selection || !m_transTool || !stream) return status::S_OK_;
    // Held until the method returns, so it spans the deletion, the redraw and the commit.
    SmartArtRelayoutLock relayout(_GetSmartArt());
    int32_t ins = m_selection->insertionPoint(), anc = m_selection->referencePoint();
    zv_comptr<IZTextParaProps> para;
    TxBeanGCPRange range;
    bool fetched = false;
    // With the caret at the very start there is no character to delete, so Back goes on only if
    // the first paragraph has a marker to work on.
    if (ins == 0 && anc == 0) {
        if (FAILED(GetCurTextPara(0, para.put(), &range)) || !para ||
            txpara::get(para.get(), txpara::kMarkerKind) == 0)
            return status::S_OK_;
        fetched = true;
    }
    tagRECT saved;
    // Taken before anything changes, because the area the old text covered cannot be measured once
    // it is gone.
    _GetInvalidRect(&saved);
    saved.right += kInvalidGrowth;
    saved.bottom += kInvalidGrowth;

    bool byCharacter = false;
    if (ins == anc) {
        if (!fetched && (FAILED(GetCurTextPara(anc, para.put(), &range)) || !para)) return status::S_OK_;
        // Inside a prompt the caret first goes to its start.
        if (anc != range.start && _IsPlaceholderPara(stream, anc)) {
            ins = anc = range.start;
            m_selection->setRange(ins, anc);
        }
        if (anc == range.start && txpara::get(para.get(), txpara::kMarkerKind) == 1) {
            const int32_t level = para->paraLevel();
            // Shift+Tab where the outline levels cannot rise would type a tab: Back never does.
            if (level > 1 && _IsBulletMotable(kShift)) {
                // _ForceDealTab reads this member, not an argument, so it must hold Shift before
                // the call. If the move is refused or fails, control falls through to clearing the
                // bullet.
                m_lastShift = kShift;
                if (_ForceDealTab() && SUCCEEDED(_KeyDown(vk::kTab, kShift, 1))) return status::S_OK_;
            }
            // _clearBullet reads the character before ins, so position 0 must not reach it.
            if (ins == 0) return status::S_OK_;
            return _clearBullet(para.get(), range, level, ins, saved);
        }
        // Tried before the typing step is opened; when it handles the link, the method returns
        // with nothing here to commit.
        if (_DeleteHyperlink(ins)) return _DataDelete(&saved);
        const HRESULT opened = _beginTyping(1, QStringLiteral("DgUil_TextTyping"), typingCaption());
        if (FAILED(opened)) return opened;
        if (unit == TxSel_Words) {
            int32_t to = anc;
            // The second argument gives the direction, 0 back and 1 forward as in Delete. A failed
            // lookup leaves anc where it was.
            if (SUCCEEDED(stream->wordBoundary(anc, 0, &to, 1))) anc = to;
        } else if (anc > 0) {
            // Any high surrogate leads a pair: planes 15 and 16 start at 0xDB80.
            const bool pair = anc >= 2 && isLowSurrogate(stream->charAt(anc - 1)) &&
                              isHighSurrogate(stream->charAt(anc - 2));
            // With the caret at 6 and a pair at 4 and 5, anc becomes 4. Stepping back by one would
            // leave half a character in the text.
            anc -= pair ? 2 : 1;
            byCharacter = true;
        }
        int from = ins, to = std::max(0, anc);
        _UpdateTextRange(from, to, 0);
    } else {
        const HRESULT opened = _beginTyping(1, QStringLiteral("DgUil_TextTyping"), typingCaption());
        if (FAILED(opened)) return opened;
        _UpdateTextPlaceholder(ins);
    }
    IZTextSelectionRange* selected = m_selection->rangeInterface();
    // Single characters pass 0; words and selected ranges pass 1. Delete follows the same rule.
    const HRESULT deleted = selected ? selected->deleteSelection(byCharacter ? 0 : 1) : status::kFail;
    if (FAILED(deleted)) {
        // A step opened by _beginTyping is rolled back and then still committed to close it; one
        // opened by BeginPending gets the rollback alone, as in _clearBullet.
        m_transTool->Rollback();
        m_transTool->Commit();
        return deleted;
    }
    SmartArt* smartArt = _GetSmartArt();
    // The sync is skipped only for a graphic that reports itself exempt, and it has to run while
    // the step is still open.
    if (!smartArt || !smartArt->isRelayoutLockExempt()) _syncBeforeCommit();
    _DataDelete(&saved);
    if (m_host) m_host->TxNotify(2, stream);
    return m_transTool->Commit();
}

// Back at the start of a bulleted paragraph that stays at its level: the
// bullet goes, a hanging indent moves into the left indent, and the
// paragraph that then holds the caret takes the old level, in one "Clear" step.
HRESULT ZSmartArtTextFilterHelper::_clearBullet(IZTextParaProps* para, const TxBeanGCPRange& range, int32_t level,
                                                int32_t ins, const tagRECT& saved) {
    // Relies on _BackKey having checked the stream, the selection and the transaction tool, and on
    // ins being at least 1.
    drawing::AbstractTextStream* stream = textStream();
    const HRESULT begun = m_transTool->BeginPending(0);
    if (FAILED(begun)) return begun;
    para->setProperty(txpara::kMarkerKind, 0, 0);
    // Read before the property is set to 0, since its old value still decides the left indent.
    // With left 30 and first -20 the left indent becomes 10, where the first line stood; with left
    // 10 and first -20 it stops at 0.
    const int32_t first = indentOf(para, txpara::kFirstIndent);
    para->setProperty(txpara::kFirstIndent, 0, 0);
    if (first < 0)
        para->setProperty(txpara::kLeftIndent, std::max<int32_t>(0, indentOf(para, txpara::kLeftIndent) + first), 0);
    const HRESULT applied = stream->applyParaProps(range.start, range.length, para);
    if (FAILED(applied)) {
        m_transTool->Rollback();
        return applied;
    }
    _DataDelete(&saved);
    // A successful refresh leaves the caret before that mark. With ins 12 and the mark at 11 the
    // caret becomes 11, in the preceding paragraph, which is why the caret is read again on the
    // next line.
    if (stream->charAt(ins - 1) == kParagraphMark) _refreshCharacter(ins - 1, 0);
    const int32_t caret = m_selection->insertionPoint();
    if (level > 0) {
        zv_comptr<IZTextParaProps> at;
        TxBeanGCPRange atRange;
        if (SUCCEEDED(GetCurTextPara(caret, at.put(), &atRange)) && at) {
            const int32_t own = at->paraLevel();
            // With an old level of 3, a paragraph at 1 is lifted to 3 and gets a bullet, while one
            // at 0 or at 4 is left as it is.
            if (own >= 1 && own <= level) {
                at->setProperty(txpara::kMarkerKind, 1, 0);
                at->setParaLevel(level);
                stream->applyParaProps(atRange.start, atRange.length, at.get());
            }
        }
    }
    if (!_IsPlaceholderPara(stream, caret)) _UpdateTextPlaceholder(caret);
    _syncBeforeCommit();
    // The pending step gets its key and caption only now, at the commit.
    return m_transTool->CommitPending(QStringLiteral("DgUil_Clear"), clearCaption());
}

HRESULT ZSmartArtTextFilterHelper::_DeleteKey(TxSelectionType unit) {
    drawing::AbstractTextStream* stream = textStream();
    if (!m_selection || !m_transTool || !stream) return status::S_OK_;
    SmartArtRelayoutLock relayout(_GetSmartArt());
    const int32_t ins = m_selection->insertionPoint();
    int32_t anc = m_selection->referencePoint();
    const int32_t length = __GetLength();
    // Nothing stands after the caret. A selection reaching back from the end has anc below ins and
    // goes on.
    if (ins == length && ins <= anc) return status::S_OK_;
    tagRECT saved;
    _GetInvalidRect(&saved);
    saved.right += kInvalidGrowth;
    saved.bottom += kInvalidGrowth;
    // Decides how the step is opened and must also decide how it is closed: the two kinds differ
    // in their rollback, final sync and commit call.
    const bool pending = needsCommitTrans();
    const HRESULT opened = pending ? m_transTool->BeginPending(0)
                                   : _beginTyping(1, QStringLiteral("DRAWING2_KEY_TYPE"), keyTypeCaption());
    if (FAILED(opened)) return opened;

    bool byCharacter = false, keep = false;
    if (ins == anc) {
        // Returns the position after the character at from. A surrogate pair counts as 2, and a
        // letter with two combining marks as 3; the length check keeps the reads inside the text.
        const auto stepOver = [&](int32_t from) {
            int32_t to = from + 1;
            if (isHighSurrogate(stream->charAt(from)) && to < length && isLowSurrogate(stream->charAt(to))) return to + 1;
            while (to < length && isCombiningMark(stream->charAt(to))) ++to;
            return to;
        };
        if (unit == TxSel_Words) {
            int32_t to = anc;
            if (SUCCEEDED(stream->wordBoundary(anc, 1, &to, 1))) anc = to;
        } else if (!isSaTxtPlaceHolder(stream, ins)) {
            _UpdateTextPlaceholder(ins);
            anc = stepOver(ins);
            byCharacter = true;
        } else if (ins + 1 == length) {
            // A prompt that is the text's last character is not deleted. The step already opened
            // is still closed below, with no deletion in it.
            keep = true;
        } else {
            // The only prompt of a node of one paragraph stays, when the
            // prompt says so: the node would show nothing.
            int32_t start = 0, paraLength = 0;
            const bool oneParagraph = stream->paragraphRange(0, &start, &paraLength) && paraLength == stream->length();
            const zv_comptr<SmartArtTextObject> prompt = oneParagraph ? objectAt(stream, ins) : nullptr;
            if (prompt && prompt->objectState() && _IsPlaceholderPara(stream, ins)) {
                keep = true;
            } else {
                _UpdateTextPlaceholder(ins);
                _refreshCharacter(ins, 0);
                // Measured after the refresh, so the step covers whatever stands at ins by then.
                anc = stepOver(ins);
                byCharacter = true;
            }
        }
        if (!keep) {
            int from = ins, to = anc;
            _UpdateTextRange(from, to, 0);
        }
    } else {
        _UpdateTextPlaceholder(ins);
    }
    if (!keep) {
        const HRESULT deleted =
            m_selHelper ? m_selHelper->deleteAllSelectionText(byCharacter ? 0 : 1) : status::kFail;
        if (FAILED(deleted)) {
            m_transTool->Rollback();
            if (!pending) m_transTool->Commit();
            return deleted;
        }
    }
    _DataDelete(&saved);
    if (!pending) return m_transTool->Commit();
    _syncBeforeCommit();
    return m_transTool->CommitPending(QStringLiteral("DRAWING2_KEY_DELETE"), keyDeleteCaption());
}

// ---- Enter ---------------------------------------------------------------------------------

HRESULT ZSmartArtTextFilterHelper::_TypeEnter(unsigned long, VUX_ShiftState ss, int force) {
    if (force == 0 && !_IsActive()) {
        // Enter on a text that is not being edited starts the editing and selects everything; no
        // paragraph is inserted.
        if (m_visual) m_visual->activateTextEdit();
        return _SelectAll(true);
    }
    if (!m_transTool || !m_selection) return status::S_OK_;
    tagRECT saved;
    _GetInvalidRect(&saved);
    // Read before the insertion, which replaces the selection and so loses the answer _DataInsert
    // needs.
    const bool rangeWasSelected = m_selection->insertionPoint() != m_selection->referencePoint();
    int inserted = 0, notAtEnd = 1;
    // A failed paragraph closes its own step, or never opened one.
    const HRESULT r = _InsertParagraph(ss, inserted, notAtEnd);
    if (FAILED(r)) return r;
    IZTextFont* temp = m_selection->getTempFont();
    IZTextSelectionRange* range = m_selection->rangeInterface();
    // The inserted mark stands just before the caret, so the temporary font goes on that one
    // character. The lower bound of 0 keeps the position valid.
    if (temp && range) range->applyFont(std::max(0, m_selection->insertionPoint() - 1), 1, 1, temp, 0, 1, 1, 0);
    _DataInsert(&saved, rangeWasSelected ? 1 : 0, notAtEnd);
    // Closes the typing step that _InsertParagraph opened and left open on success.
    m_transTool->Commit();
    return 1;
}

HRESULT ZSmartArtTextFilterHelper::_InsertParagraph(VUX_ShiftState, int& inserted, int& notAtEnd) {
    drawing::AbstractTextStream* stream = textStream();
    if (!m_transTool || !m_selection || !stream) return status::kFail;
    const HRESULT opened = _beginTyping(0, QStringLiteral("DgUil_TextTyping"), typingCaption());
    if (FAILED(opened)) return opened;
    SmartArtTextFrame* frame = _GetTextFrame();
    const int32_t ins = m_selection->insertionPoint(), anc = m_selection->referencePoint();
    if (frame) frame->updateTextPlaceholderFilters(TxBeanGCPRange{std::min(ins, anc), std::abs(ins - anc)});
    const int32_t p = ins;
    int32_t start = 0, length = 0;
    // Worked out before the insertion, because the split changes where paragraphs start.
    const bool atStart = stream->paragraphRange(p, &start, &length) && start == p;
    // The mark goes after a prompt, never into it.
    const bool overPrompt = isSaTxtPlaceHolder(stream, p);
    // The counted pointer keeps the prompt object alive across the insertion, so it can be put
    // back afterwards.
    const zv_comptr<SmartArtTextObject> prompt = overPrompt ? objectAt(stream, p) : nullptr;
    // A caret at 5 moves to 6. A selection from 5 to 9 becomes 6 to 9, which leaves the prompt out
    // of the range the mark replaces.
    if (overPrompt) m_selection->setRange(p + 1, anc == ins ? p + 1 : anc);
    IZTextSelectionRange* range = m_selection->rangeInterface();
    const HRESULT r = range ? range->insertCharacter(kParagraphMark) : status::kFail;
    if (FAILED(r)) {
        m_transTool->Rollback();
        m_transTool->Commit();
        return r;
    }
    inserted = 1;
    // The caller sets this to 1, and it is cleared only when just one character is left after the
    // caret.
    if (m_selection->insertionPoint() == stream->length() - 1) notAtEnd = 0;
    if (overPrompt && ins == anc) {
        zv_comptr<IZTextParaProps> para;
        TxBeanGCPRange paraRange;
        // Read after the split, so this is the paragraph that now holds position p, not the new
        // one after the mark.
        const bool bulleted = SUCCEEDED(GetCurTextPara(p, para.put(), &paraRange)) && para &&
                              txpara::get(para.get(), txpara::kMarkerKind) == 1 && para->paraLevel() > 0;
        if (atStart && bulleted) {
            // A bulleted prompt split at its start keeps its prompt where it stood.
            auto* objects = dynamic_cast<SmartArtTextObjects*>(stream);
            if (objects && prompt) objects->insertObject(p, prompt.get(), 0);
            if (frame) frame->updateSelectPlaceholderFilters(TxBeanGCPRange{m_selection->insertionPoint(), 1});
        } else if (frame) {
            frame->updateTextPlaceholderFilters(TxBeanGCPRange{p, 0});
        }
    }
    tagRECT saved;
    _GetInvalidRect(&saved);
    _DataChange(&saved);
    return r;
}

// ---- typing --------------------------------------------------------------------------------

// The input language the host gives the typed character by its class and
// its Unicode block goes on the typing font.
void ZSmartArtTextFilterHelper::_takeInputLanguage(const char16_t* chars, unsigned count) {
    // Needs a live selection and at least one character, both checked by _TypeChar. It runs before
    // the typing step is opened.
    drawing::AbstractTextStream* stream = textStream();
    IZTextSelectionRange* range = m_selection->rangeInterface();
    if (!range || !stream) return;
    FontRef font;
    int32_t mixed = 0;
    range->fontAtSelection(&font.font, &mixed);
    const int32_t ins = m_selection->insertionPoint();
    const char16_t ch = chars[0];
    // At position 0 any input counts; further on, only a single character that is not a space
    // does. A longer string typed there keeps the current language.
    if (!font.font || !(ins == 0 || (count == 1 && ch != kSpace))) return;
    // A low surrogate typed after its high one is a character of the planes above.
    uint32_t unit = ch;
    // Position 0 has nothing before it, so 0 stands for no previous unit. A low surrogate arriving
    // alone finds its high half here.
    uint16_t prev = ins > 0 ? stream->charAt(ins - 1) : 0;
    if (count >= 2 && isHighSurrogate(ch) && isLowSurrogate(chars[1])) {
        prev = ch;
        unit = chars[1];
    }
    int32_t block = charBlock(unit, prev);
    if ((ch == 0x202F || ch == 0x200D) && _vux_QueryFeatureState(kMongolianJoinersFeature)) block = kMongolianBlock;
    const uint32_t cls = unicodeCharClass(ch);
    TextFrameLayerControl* layer = m_visual ? m_visual->frameLayer() : nullptr;
    uint32_t lang = 0;
    if (FAILED(_TxGetCurrentInputLangID(layer ? layer->getApplication() : nullptr, &lang, cls, uint32_t(block), 0)))
        return;
    const int32_t previous = font.font->language();
    const bool mongolian = lang == inputlang::kTraditionalMongolian && _IsMongolianPunc(ch);
    // An unchanged language normally needs no work, but Mongolian punctuation still goes on so
    // that its flag reaches the typing font.
    if (int32_t(lang) == previous && !mongolian) return;
    font.font->setLanguage(int32_t(lang));
    // The language being replaced is kept as the alternative one, so it is read before setLanguage
    // overwrites it.
    font.font->setAltLanguage(previous);
    font.font->setMongolianPunc(mongolian);
    range->setTypingFont(font.font, 1);
}

HRESULT ZSmartArtTextFilterHelper::_TypeChar(const char16_t* chars, unsigned count) {
    if (!m_transTool || !m_selection || !textStream() || !chars || count == 0) return status::S_OK_;
    // Tested before the font or a step is touched, so a refused character leaves both unchanged.
    if (!_toneFits(chars[0])) return status::S_OK_;
    _takeInputLanguage(chars, count);
    const HRESULT opened = _beginTyping(0, QStringLiteral("DgUil_TextTyping"), typingCaption());
    if (FAILED(opened)) return opened;
    _UpdateTextPlaceholder(std::min(m_selection->insertionPoint(), m_selection->referencePoint()));
    // The repair runs after the step has been opened, so it belongs to the same step as the first
    // typed character and is rolled back with it.
    if (m_needsCalibrate) {
        if (SmartArtTextEditing* editing = textEditingOf(_GetSmartArt())) editing->calibrate();
        m_needsCalibrate = false;
        m_repairInStep = true;
    }
    const HRESULT typed = _typeText(chars, count);
    // Cleared as soon as the typing is done; otherwise a later unchanged step would ask for a
    // repair that had already been kept.
    m_repairInStep = false;
    return typed;
}

// A keystroke refused or failed after the repair takes the repair back with
// its step: the next character repairs the graphic again.
HRESULT ZSmartArtTextFilterHelper::_closeUnchanged() {
    // Set before the engine closes the step; m_repairInStep is true only while _typeText runs with
    // a repair in the step.
    if (m_repairInStep) m_needsCalibrate = true;
    return ZTxFilterHelper::_closeUnchanged();
}

// ---- after a change ------------------------------------------------------------------------

HRESULT ZSmartArtTextFilterHelper::_DataChange(const tagRECT* rect) {
    _UpdateTextData();
    _DoRender(1, 1);
    SmartArt* smartArt = _GetSmartArt();
    SmartArtTextEditing* editing = textEditingOf(smartArt);
    // The node's layout uses the text data and rendering refreshed above, and is left out for a
    // graphic that is not enabled.
    if (editing && smartArt->isEnabled()) editing->layoutForTextEdit(_GetTextFrame());
    // Renders again because the layout may have changed the frame, this time without notifying, so
    // one change is announced once.
    _DoRender(1, 0);
    return _Invalidate(0, rect);
}

}  // namespace drawing::smartart
