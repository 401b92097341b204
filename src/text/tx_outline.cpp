// Tab and Shift+Tab, the indent step, outline levels of list paragraphs, the
// marker drag that demotes or promotes them with its indent guide, and the
// repair of numbers and sequence bullets after a marker is removed.
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "host/painter.h"
#include "host/zrt.h"
#include "text/tx_filter_helper.h"
#include "text/tx_paragraph_keys.h"

namespace {

constexpr char16_t kTab[] = u"\t";
// The bits are gathered over the whole selection; both together make 3, and the marker drag then
// does nothing.
constexpr int32_t kNoPromote = 0x1, kNoDemote = 0x2, kNoMove = kNoPromote | kNoDemote;
constexpr int32_t kDifference = 22, kSourceXorDestination = 26;

QString levelCaption(bool demote) {
    return demote ? zrt::kCachedTr("vux_drawing", "Demote", "DRAWING2_DEMOTE")
                  : zrt::kCachedTr("vux_drawing", "Promote", "DRAWING2_PROMOTE");
}
QString levelKey(bool demote) {
    return demote ? QStringLiteral("DRAWING2_DEMOTE") : QStringLiteral("DRAWING2_PROMOTE");
}

// The paragraph's effective indents.
int32_t effectiveLeft(drawing::AbstractTextStream* stream, IZTextParaProps* para, int32_t level) {
    // An indent that is not set is passed on as kNotSetBit instead of 0, so it stays distinct from
    // a real indent of zero.
    return _TxCalcLeftIndent(stream, txpara::get(para, txpara::kLeftIndent, int32_t(txpara::kNotSetBit)), level, 0);
}
int32_t effectiveFirst(drawing::AbstractTextStream* stream, IZTextParaProps* para, int32_t level) {
    return _TxCalcFirstIndent(stream, level, txpara::get(para, txpara::kFirstIndent, int32_t(txpara::kNotSetBit)));
}

}  // namespace

void ZTxFilterHelper::_CleanTabState() {
    if (m_selection) m_selection->cleanTabState();
}

// ---- Tab and Shift+Tab -------------------------------------------------------------------

HRESULT ZTxFilterHelper::_TypeTab(int extra) {
    // A non-zero extra skips the test for an active editor.
    if (extra == 0 && !_IsActive()) return status::kNotHandled;
    return _tabOrLevels(true);
}

HRESULT ZTxFilterHelper::_TypeShiftTab(int extra) {
    if (extra == 0 && !_IsActive()) return status::kNotHandled;
    drawing::AbstractTextStream* stream = textStream();
    // Where the stream has no outline levels, Shift+Tab types a tab character like any other key.
    if (stream && m_selection && !stream->supportsOutlineLevels()) return _TypeChar(kTab, 1);
    return _tabOrLevels(false);
}

// A tab character, or the selection's paragraphs a level deeper (shallower).
HRESULT ZTxFilterHelper::_tabOrLevels(bool demote, bool withDeeper) {
    if (!textStream() || !m_selection) return 1;
    const int lo = std::min(m_selection->insertionPoint(), m_selection->referencePoint());
    const int hi = std::max(m_selection->insertionPoint(), m_selection->referencePoint());
    zv_comptr<IZTextParaProps> para;
    TxBeanGCPRange range;
    if (FAILED(GetCurTextPara(lo, para.put(), &range))) return 1;
    // With _ForceDealTab the second test is not run, so no tab is typed and the remembered tab
    // state stays as it was.
    if (!_ForceDealTab() && _IsInsertTab(lo, hi, range, para.get())) return status::S_OK_;
    return _changeLevels(lo, hi, demote, withDeeper);
}

// Every paragraph of the selection one level deeper (or shallower) in one
// step, with withDeeper the deeper paragraphs after them too; none changes
// when one of them cannot.
HRESULT ZTxFilterHelper::_changeLevels(int lo, int hi, bool demote, bool withDeeper) {
    // Gathers the paragraphs first and changes them afterwards, so one paragraph at its limit can
    // still call off the whole change.
    drawing::AbstractTextStream* stream = textStream();
    m_selection->clearMoteRange();
    int32_t pos = lo, firstLevel = -1;
    do {
        zv_comptr<IZTextParaProps> para;
        TxBeanGCPRange range;
        if (FAILED(GetCurTextPara(pos, para.put(), &range)) || range.length <= 0) break;
        const int32_t level = txpara::get(para.get(), txpara::kLevel);
        // The first paragraph is taken even for a bare caret. For a caret in the first of levels
        // 1, 2, 2, 1, withDeeper takes three paragraphs and stops at the fourth; without it only
        // the first is taken.
        if (firstLevel >= 0 && pos >= hi && !(withDeeper && level > firstLevel)) break;
        if (demote ? level >= txpara::kMaxLevel : level < 1) {
            m_selection->clearMoteRange();
            return status::S_OK_;
        }
        // -1 means that no level has been read yet, which 0 could not say, being a real level.
        if (firstLevel < 0) firstLevel = level;
        else if (level != firstLevel) m_selection->setSameOutline(false);
        m_selection->pushTabRange(TxTabRange{range.start, range.length});
        pos = range.start + range.length;
    } while (pos < stream->length());
    {
        long st = 0;
        ZTransactionToolHelper step(m_transTool, &st, levelKey(demote), levelCaption(demote));
        if (SUCCEEDED(st)) {
            // The area is saved before the levels change, because the text may cover a different
            // one afterwards.
            tagRECT saved;
            _GetInvalidRect(&saved);
            st = demote ? m_selection->demote() : m_selection->promote();
            if (SUCCEEDED(st)) _DataChange(&saved);
        }
    }
    // The gathered ranges are cleared on the way out so that they do not leak into the next
    // change.
    m_selection->clearMoteRange();
    return status::S_OK_;
}

// Returns 1 once it has typed the tab itself and 0 when the caller should change levels. The
// choice is remembered, 0 for tabs and 1 for levels, so repeated Tabs act alike until the state is
// cleaned, as OnMouse does on events other than a move.
int ZTxFilterHelper::_IsInsertTab(int lo, int hi, TxBeanGCPRange& range, IZTextParaProps* para) {
    if (!m_selection) return 0;
    if (!para || para->listMarkerAt(hi, range) == 0) _CleanTabState();
    const int32_t state = m_selection->getTabState();
    if (state == 1) return 0;
    if (state == -1) {
        // For a paragraph at 10 to 20, a caret at 12 types a tab. A caret at 10 changes levels if
        // countAtStart() is positive, and a selection from 10 does so in any case, as does one
        // running past the paragraph.
        if (range.start <= lo && range.start + range.length >= hi) {
            if (lo == range.start && ((para && para->countAtStart() > 0) || lo != hi)) {
                m_selection->setTabState(1);
                return 0;
            }
            m_selection->setTabState(0);
            _TypeChar(kTab, 1);
            return 1;
        }
        m_selection->setTabState(1);
        return 0;
    }
    _TypeChar(kTab, 1);
    return 1;
}

// Handles only a caret at the very start of a paragraph without a list marker. It returns 0 when
// it does not apply and 1 once it has taken the key, even if applying the properties fails.
int ZTxFilterHelper::_TypeIndent(int decrease) {
    drawing::AbstractTextStream* stream = textStream();
    if (_ForceDealTab() || !m_selection || !stream) return 0;
    const int32_t ins = m_selection->insertionPoint();
    if (ins != m_selection->referencePoint()) return 0;
    zv_comptr<IZTextParaProps> para;
    TxBeanGCPRange range;
    if (FAILED(GetCurTextPara(ins, para.put(), &range)) || !para || ins != range.start) return 0;
    if (para->listMarkerAt(ins, range) != 0) return 0;
    _CleanTabState();
    long st = 0;
    ZTransactionToolHelper step(m_transTool, &st,
                                decrease ? QStringLiteral("DRAWING2_DECREASE_INDENT")
                                         : QStringLiteral("DRAWING2_INCREASE_INDENT"),
                                decrease ? zrt::kCachedTr("vux_drawing", "Decrease Indent", "DRAWING2_DECREASE_INDENT")
                                         : zrt::kCachedTr("vux_drawing", "Increase Indent", "DRAWING2_INCREASE_INDENT"));
    // The raw word is kept for _TxCalcLeftIndent, while the comparisons below need the
    // sign-extended value.
    const int32_t leftWord = txpara::get(para.get(), txpara::kLeftIndent, int32_t(txpara::kNotSetBit));
    const int32_t first = txpara::signExtended(txpara::get(para.get(), txpara::kFirstIndent));
    const int32_t left = txpara::signExtended(leftWord);
    bool shift = false;
    // The first-line indent is used up before the whole paragraph moves. From 0 and 0, one press
    // sets the first indent to kIndentStep, and the next moves the left indent and raises the
    // level.
    if (!decrease) {
        if (first < 0) {
            para->setProperty(txpara::kFirstIndent, 0, 0);
            shift = left == 0;
        } else if (first == 0) {
            para->setProperty(txpara::kFirstIndent, txpara::kIndentStep, 0);
        } else {
            shift = true;
        }
    } else if (left == 0) {
        // Decreasing takes the first-line indent back to zero first; the left indent and level go
        // down only when the first indent is zero and the left is not.
        if (first > 0) para->setProperty(txpara::kFirstIndent, 0, 0);
    } else if (first == 0) {
        shift = true;
    } else {
        para->setProperty(txpara::kFirstIndent, 0, 0);
    }
    const int32_t level = txpara::get(para.get(), txpara::kLevel);
    // At the level limit the left indent stays put with the level, but a first indent set above is
    // still applied.
    if (shift && (decrease ? level < 1 : level >= txpara::kMaxLevel)) shift = false;
    if (shift) {
        // The sum is made in 64 bits so that it cannot overflow before the clamp, which also stops
        // a decrease larger than the indent at 0.
        const int64_t moved =
            int64_t(_TxCalcLeftIndent(stream, leftWord, level, 0)) + (decrease ? -txpara::kIndentStep : txpara::kIndentStep);
        para->setProperty(txpara::kLeftIndent, int32_t(std::clamp<int64_t>(moved, 0, 0x3FFFFFFF)), 0);
        para->setProperty(txpara::kLevel, level + (decrease ? -1 : 1), 0);
    }
    st = stream->applyParaProps(range.start, range.length, para.get());
    if (FAILED(st)) return 1;
    // The stream is told of the new level only after the properties were applied.
    if (shift) stream->levelChanged(1, range.start);
    _refreshLevels();
    return 1;
}

void ZTxFilterHelper::_refreshLevels() {
    if (m_visual) m_visual->refreshLayout();
    _Invalidate(0, nullptr);
}

// ---- outline levels ----------------------------------------------------------------------

HRESULT ZTxFilterHelper::GetMaxOutline(long* out) {
    if (!out) return status::kPointer;
    *out = 0;
    drawing::AbstractTextStream* stream = textStream();
    zv_comptr<IZTextParaProps> para;
    TxBeanGCPRange range;
    if (!stream || FAILED(GetCurTextPara(0, para.put(), &range))) return 1;
    for (;;) {
        const int32_t level = txpara::get(para.get(), txpara::kLevel);
        *out = std::max<long>(*out, level);
        const int32_t next = range.start + range.length;
        // The scan can stop at the deepest possible level, as nothing later can exceed it. The
        // length test keeps an empty range from looping forever.
        if (level >= txpara::kMaxLevel || range.length <= 0 || next >= stream->length()) break;
        para.reset();
        if (FAILED(GetCurTextPara(next, para.put(), &range))) break;
    }
    return status::S_OK_;
}

// Runs on each move of a marker drag but scans once: -1 means not scanned, and
// _Deal_Demote_Promote puts it back when the drag ends.
HRESULT ZTxFilterHelper::_GetMoteType() {
    if (m_outlineMoveLimits != -1) return status::S_OK_;
    m_outlineMoveLimits = 0;
    drawing::AbstractTextStream* stream = textStream();
    if (!m_selection || !stream) return 1;
    m_selection->clearMoteRange();
    const int lo = std::min(m_selection->insertionPoint(), m_selection->referencePoint());
    const int hi = std::max(m_selection->insertionPoint(), m_selection->referencePoint());
    int32_t pos = lo;
    bool first = true;
    do {
        zv_comptr<IZTextParaProps> para;
        TxBeanGCPRange range;
        if (FAILED(GetCurTextPara(pos, para.put(), &range)) || range.length <= 0) return 1;
        const int32_t level = txpara::get(para.get(), txpara::kLevel);
        if (first) {
            m_outlineFirstLevel = m_outlineDeepestLevel = level;
            // Only the first paragraph's level blocks promotion here, while a paragraph at
            // kMaxLevel anywhere in the selection blocks demotion.
            if (level == 0) m_outlineMoveLimits |= kNoPromote;
            first = false;
        } else if (level != m_outlineFirstLevel) {
            m_selection->setSameOutline(false);
        }
        if (level >= txpara::kMaxLevel) m_outlineMoveLimits |= kNoDemote;
        m_outlineDeepestLevel = std::max(m_outlineDeepestLevel, level);
        m_selection->pushTabRange(TxTabRange{range.start, range.length});
        pos = range.start + range.length;
    } while (pos < hi && pos < stream->length());
    return status::S_OK_;
}

// Gives the x where a first line starts at this level, left plus first indent. The paragraph at
// the selection's end supplies its own indents for its own level; other levels use the stream's
// defaults.
long ZTxFilterHelper::_GetFirstIndent(long level) {
    drawing::AbstractTextStream* stream = textStream();
    if (!m_selection || !stream) return 1;
    const int hi = std::max(m_selection->insertionPoint(), m_selection->referencePoint());
    zv_comptr<IZTextParaProps> para;
    TxBeanGCPRange range;
    if (FAILED(GetCurTextPara(hi, para.put(), &range))) return 1;
    const int32_t own = txpara::get(para.get(), txpara::kLevel);
    if (own == level) return long(effectiveLeft(stream, para.get(), own)) + effectiveFirst(stream, para.get(), own);
    return long(stream->defaultLeftIndent(int32_t(level))) + stream->defaultFirstIndent(int32_t(level));
}

HRESULT ZTxFilterHelper::_Move_Demote_Promote(int x, int) {
    drawing::AbstractTextStream* stream = textStream();
    if (!stream || !stream->supportsOutlineLevels()) return status::S_OK_;
    _GetMoteType();
    if (m_outlineMoveLimits == kNoMove) {
        if (m_selection) m_selection->clearMoteRange();
        return status::S_OK_;
    }
    // The comparison starts from the level reached so far in the drag, not the original one, so
    // moving back undoes steps. At x equal to it neither way is taken.
    const long current = _GetFirstIndent(m_outlineFirstLevel + m_outlineSteps);
    if (!(m_outlineMoveLimits & kNoDemote) && x > current)
        _Move_Demote(x, current);
    else if (!(m_outlineMoveLimits & kNoPromote) && x < current)
        _Move_Promote(x, current);
    return status::S_OK_;
}

namespace {
// The midpoint of two indents, halved as unsigned numbers.
long midpoint(long a, long b) { return long((uint32_t(a) + uint32_t(b)) >> 1); }
}  // namespace

// Takes one step for each midpoint the pointer has passed. With indents 0, 40 and 80, x = 50
// passes 20 but not 60 and makes one step; x = 70 makes two.
HRESULT ZTxFilterHelper::_Move_Demote(int x, long current) {
    if (m_outlineFirstLevel + m_outlineSteps >= txpara::kMaxLevel) return 1;
    long next = _GetFirstIndent(m_outlineFirstLevel + m_outlineSteps + 1);
    while (x > midpoint(next, current)) {
        ++m_outlineSteps;
        // The guide inverts what is under it, so drawing it again at the old place erases it.
        // m_noIndentGuide says that none is on screen, which must stay true to the drawing or a
        // stray line remains.
        if (!m_noIndentGuide) _Draw_IndentLine(current);
        if (m_outlineSteps != 0) {
            _Draw_IndentLine(next);
            m_noIndentGuide = 0;
        } else {
            m_noIndentGuide = 1;
        }
        // The deepest paragraph sets the limit for all, since they move together.
        if (m_outlineDeepestLevel + m_outlineSteps >= txpara::kMaxLevel) {
            m_outlineMoveLimits |= kNoDemote;
            break;
        }
        current = next;
        next = _GetFirstIndent(m_outlineFirstLevel + m_outlineSteps + 1);
    }
    // A step down makes room to go up again, so the other limit is lifted.
    if (m_outlineFirstLevel + m_outlineSteps >= 1) m_outlineMoveLimits &= ~kNoPromote;
    return status::S_OK_;
}

// The mirror of _Move_Demote: between indents 40 and 0, x = 10 is below the midpoint 20 and counts
// one step back. The count may go through zero to negative, which means promotion.
HRESULT ZTxFilterHelper::_Move_Promote(int x, long current) {
    long prev = _GetFirstIndent(m_outlineFirstLevel + m_outlineSteps - 1);
    while (x < midpoint(prev, current)) {
        --m_outlineSteps;
        if (!m_noIndentGuide) _Draw_IndentLine(current);
        if (m_outlineSteps != 0) {
            _Draw_IndentLine(prev);
            m_noIndentGuide = 0;
        } else {
            m_noIndentGuide = 1;
        }
        // Here the first paragraph would stand at level 0, so the loop ends before asking for the
        // indent of a level below it.
        if (m_outlineFirstLevel + m_outlineSteps < 1) {
            m_outlineMoveLimits |= kNoPromote;
            break;
        }
        current = prev;
        prev = _GetFirstIndent(m_outlineFirstLevel + m_outlineSteps - 1);
    }
    if (m_outlineDeepestLevel + m_outlineSteps < txpara::kMaxLevel) m_outlineMoveLimits &= ~kNoDemote;
    return status::S_OK_;
}

// Carries out the counted steps as one transaction, stopping at the first failure: -2 calls
// promote() twice. A non-zero cancel drops them, and the state is reset either way.
HRESULT ZTxFilterHelper::_Deal_Demote_Promote(int cancel) {
    const int32_t steps = m_outlineSteps;
    if (steps != 0 && !cancel && m_selection) {
        const bool demote = steps > 0;
        long st = 0;
        ZTransactionToolHelper step(m_transTool, &st, levelKey(demote), levelCaption(demote));
        for (int32_t i = 0; SUCCEEDED(st) && i < std::abs(steps); ++i)
            st = demote ? m_selection->demote() : m_selection->promote();
        if (m_visual) m_visual->refreshLayout();
    }
    if (m_selection) m_selection->clearMoteRange();
    // -1 makes the next drag scan its paragraphs afresh.
    m_outlineMoveLimits = -1;
    m_outlineSteps = 0;
    m_noIndentGuide = 1;
    return status::S_OK_;
}

int ZTxFilterHelper::_Hit_Autonum(VuxRenderCache::HitStruct& hit, VuxRenderCache::LocateStruct&) {
    return int(hit.flags & 0x1u);
}

int ZTxFilterHelper::_Deal_Hit_Autonum(int pos, int mode, VUX_ShiftState ss) { return _SelectPara(pos, 1, mode, ss); }

// ---- numbers and sequence bullets --------------------------------------------------------

HRESULT ZTxFilterHelper::_AdjustAutonum(IZTextParaProps* para) {
    drawing::AbstractTextStream* stream = textStream();
    // A negative numbering id means there is nothing to renumber.
    if (!para || !stream || !m_selection || para->numberingId() < 0) return status::S_OK_;
    const int32_t level = txpara::get(para, txpara::kLevel);
    const int32_t at = m_selection->referencePoint();
    int32_t state = 0;
    if (SUCCEEDED(stream->numberingState(at, level, 2, &state))) stream->renumber(at, level, state);
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::_AdjustBullet(int pos) {
    drawing::AbstractTextStream* stream = textStream();
    IZBulletTable* table = m_selection ? m_selection->bulletTable() : nullptr;
    if (!table || !stream) return 1;
    zv_comptr<IZTextParaProps> para;
    TxBeanGCPRange range;
    if (FAILED(GetCurTextPara(pos, para.put(), &range)) || txpara::get(para.get(), txpara::kMarkerKind) != 1) return 1;
    char16_t ch = 0, low = 0, high = 0;
    QString font;
    // Only a bullet from a sequence font has neighbours to step through; low and high are the ends
    // of its run.
    if (!para->bulletChar(&ch, &font) || !table->isSequenceFont(font) || !table->sequenceRange(font, ch, &low, &high))
        return 1;
    const int32_t level = txpara::get(para.get(), txpara::kLevel);
    // GetCurTextPara overwrites range, so each pass moves on from the paragraph just read.
    for (int32_t next = range.start + range.length; range.length > 0 && next < stream->length();
         next = range.start + range.length) {
        zv_comptr<IZTextParaProps> item;
        if (FAILED(GetCurTextPara(next, item.put(), &range)) || txpara::get(item.get(), txpara::kMarkerKind) != 1)
            break;
        const int32_t itemLevel = txpara::get(item.get(), txpara::kLevel);
        // Deeper items are passed over and a shallower one ends the list. Another font or a
        // character outside the run ends it too.
        if (itemLevel > level) continue;
        if (itemLevel < level) break;
        char16_t c = 0;
        QString itemFont;
        if (!item->bulletChar(&c, &itemFont) || itemFont != font || c < low || c > high) break;
        // Each later item steps back by one, wrapping at the low end: in a run from 'a' to 'j',
        // 'c' becomes 'b' and 'a' becomes 'j'.
        item->setBulletChar(c == low ? high : char16_t(c - 1));
        stream->applyParaProps(range.start, range.length, item.get());
    }
    return status::S_OK_;
}

// ---- the indent guide --------------------------------------------------------------------

void ZTxFilterHelper::_Draw_IndentLine(long x) {
    if (!m_host) return;
    zpt::PainterExt* painter = m_host->GetGpHandle();
    if (!painter) return;
    _GetRenderCache_();
    const tagRECT bounds = m_visual ? m_visual->textBounds(6) : tagRECT();
    const QPointF offset = m_visual ? m_visual->getOffset() : QPointF();
    const QTransform before = painter->transform();
    QPainterPath path;
    if (m_env.orientation == 2) {
        QTransform t;
        // Qt applies the last call to the point first: offset, then the turn, then the move to the
        // right edge. With right 200, top 50 and no offset, x = 30 starts the line at (200, 80),
        // as the context menu maps it.
        t.translate(m_editRect.left, m_editRect.top);
        t.translate(m_editRect.right - m_editRect.left, 0);
        t.rotate(90);
        t.translate(offset.x(), offset.y());
        painter->setTransform(t, true);
        path.moveTo(x, 0);
        path.lineTo(x, bounds.bottom);
    } else {
        const double left = std::trunc(m_editRect.left + offset.x()) + x;
        const double top = std::trunc(m_editRect.top + offset.y());
        path.moveTo(left, top);
        path.lineTo(left, top + bounds.bottom);
    }
    // The painter comes from the host, so its mode is saved and put back before it is released.
    const int32_t mode = painter->compositionMode();
    // A white pen inverts the pixels in both modes, so a second stroke at the same x restores
    // them. The demote and promote loops rely on this to erase the guide.
    painter->setCompositionMode(zpt::isHardwareAccelerated(painter) ? kDifference : kSourceXorDestination);
    const double m11 = painter->transform().m11();
    // Dividing by the scale keeps the line one unit wide on the device: m11 = 2 gives 0.5. After a
    // quarter turn m11 is about zero, so 1.0 is used instead of dividing.
    const double width = std::abs(m11) <= 1e-12 ? 1.0 : 1.0 / m11;
    painter->strokePath(path, QPen(QBrush(Qt::white), width, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin), false);
    painter->setCompositionMode(mode);
    // Restoring the transform it came with undoes the turn of vertical text exactly.
    if (m_env.orientation == 2) painter->setTransform(before, false);
    m_host->ReleaseGpHandle(painter);
}
