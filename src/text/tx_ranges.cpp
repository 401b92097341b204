// The text engine's whole-range placements: a range end pulled back from
// beyond the text, the final paragraph mark taken into a range, a paragraph
// (or a list item with its sub-items) selected, a placeholder character
// selected, the hyperlink range at a position and under a point, and the
// metrics of a raised or lowered character. Also what the text around the
// caret makes of a typed quote.
#include <algorithm>
#include <cmath>
#include <limits>

#include "host/zrt.h"
#include "text/tx_char_rules.h"
#include "text/tx_filter_helper.h"

namespace {

// The carriage return character, which ends a paragraph in the stream.
constexpr char16_t kParagraphMark = 13;
constexpr uint32_t kOutlineLevelKey = 0xE0000010u;
constexpr uint32_t kActionSettingsKey = 0xA0000002u;
constexpr uint32_t kBaselineOffsetKey = 0xE000000Du;
constexpr uint32_t kSpecialFrameMode = 0x10000000u;
constexpr uint32_t kHitOutsideText = 0x10;
constexpr int32_t kShift = 0x1, kCtrl = 0x4;
constexpr int32_t kCursorArrow = 2;
// Raised and lowered characters are drawn at this share of their size.
constexpr double kScriptScale = 0.65;

bool followsParagraphMark(drawing::AbstractTextStream* stream, int pos) {
    // The test for pos > 0 comes first so that the start of the text never reads the character at
    // -1.
    return pos > 0 && stream->charAt(pos - 1) == kParagraphMark;
}

// The action settings a run holds; null when it holds none or they run no action.
zv_comptr<IZActionSettingsImpl> runActions(drawing::AbstractTextStream* stream, int32_t run) {
    zv_comptr<IZTextCharProps> props;
    if (FAILED(stream->runCharProps(run, props.put())) || !props) return {};
    zv_comptr<IZActionSettingsImpl> actions;
    // Only S_OK_ counts as found; another success code gives null as well. Whether the settings
    // really run an action is tested by _GetCurTextActions through hasAction.
    if (props->getActionSettings(kActionSettingsKey, actions.put()) != status::S_OK_ || !actions) return {};
    return actions;
}

// Divides by the script scale and cuts toward zero: 100 becomes 153 and -100 becomes -153. The
// clamp must come before the cast, because converting a double outside the int32_t range is
// undefined.
int32_t scaledForScript(int32_t v) {
    const double scaled = std::trunc(double(v) / kScriptScale);
    return int32_t(std::clamp(scaled, double(std::numeric_limits<int32_t>::min()),
                              double(std::numeric_limits<int32_t>::max())));
}

}  // namespace

// Only the later end is pulled back: b in a forward range, a in a backward one. With length 10,
// the range 3 to 10 becomes 3 to 9. If keepMark is set and the earlier end directly follows a
// paragraph mark, the range stays at 10 and keeps the final mark.
HRESULT ZTxFilterHelper::_AdjustRange(int& a, int& b, int keepMark, const char16_t*) {
    drawing::AbstractTextStream* stream = textStream();
    if (!stream) return status::S_OK_;
    const int len = stream->length();
    // An empty text has no final mark to stop before.
    const int last = std::max(0, len - 1);
    if (a <= b && b >= len) {
        if (!(keepMark && followsParagraphMark(stream, a))) {
            b = last;
            // Only the moved end is written; the other is read back from the selection itself, not
            // taken from the parameter.
            if (m_selection) m_selection->setRange(m_selection->insertionPoint(), b);
        }
    } else if (a > b && a >= len) {
        if (!(keepMark && followsParagraphMark(stream, b))) {
            a = last;
            if (m_selection) m_selection->setRange(a, m_selection->referencePoint());
        }
    }
    // Runs even if neither end moved, so a reference recorded by _SelectCarryReturn is replaced
    // here too.
    if (m_selection) m_selection->setInvertedReference(-1);
    return status::S_OK_;
}

// Widens a forward range that stops just before the final character: with length 10, 4 to 9
// becomes 4 to 10. An empty or backward range is left alone. The selection gets only the inverted
// reference here; the new end goes back to the caller through b.
void ZTxFilterHelper::_SelectCarryReturn(int a, int& b, int length) {
    if (a < b && b == length - 1) {
        ++b;
        if (m_selection) m_selection->setInvertedReference(b);
    }
}

// Finds the paragraph around pos and asks for its properties at the paragraph's start, not at pos.
// Without a paragraph source the call still succeeds and *para stays null, so test the pointer as
// well as the result. The range is written only on success.
HRESULT ZTxFilterHelper::GetCurTextPara(int pos, IZTextParaProps** para, TxBeanGCPRange* range) {
    if (para) *para = nullptr;
    drawing::AbstractTextStream* stream = textStream();
    if (!stream) return status::kFail;
    int32_t start = 0, length = 0;
    if (!stream->paragraphRange(pos, &start, &length)) return txstatus::kNotFound;
    if (para && m_env.paraSource) {
        const HRESULT hr = m_env.paraSource->paragraphAt(start, para);
        if (FAILED(hr)) return hr;
    }
    if (range) *range = TxBeanGCPRange{start, length};
    return status::S_OK_;
}

bool ZTxFilterHelper::_outlineLevelAt(int32_t pos, int32_t* level) {
    zv_comptr<IZTextParaProps> para;
    if (!m_env.paraSource || FAILED(m_env.paraSource->paragraphAt(pos, para.put())) || !para) return false;
    return para->getProperty(kOutlineLevelKey, level) == status::S_OK_;
}

// A bulletMode of 0 selects the single paragraph as a triple click and ignores Shift. Otherwise it
// works on a list item: mode 0 adds the sub-items, and Shift joins the result with the current
// selection. Returns 0 when there is no stream, selection or paragraph, else 1.
int ZTxFilterHelper::_SelectPara(int pos, int bulletMode, int mode, VUX_ShiftState ss) {
    drawing::AbstractTextStream* stream = textStream();
    if (!stream || !m_selection) return 0;
    TxBeanGCPRange para;
    if (FAILED(GetCurTextPara(pos, nullptr, &para))) return 0;
    int start = para.start, end = para.start + para.length;
    const int32_t textLength = stream->length();
    if (bulletMode == 0) {
        m_selection->setTripleClick(true);
    } else {
        int32_t level = 0;
        if (mode == 0) {
            // The item's sub-items: the paragraphs after it that lie deeper, up to the next one at its level.
            if (_outlineLevelAt(para.start, &level)) {
                int32_t s = 0, l = 0, deeper = 0;
                // With levels 0, 1, 2, 0 the first paragraph takes the next two and stops at the
                // fourth. The test l > 0 is needed because a paragraph of zero length would leave
                // end in place and the loop would not finish.
                while (end < textLength && stream->paragraphRange(end, &s, &l) && l > 0 &&
                       _outlineLevelAt(s, &deeper) && deeper > level)
                    end = s + l;
            }
            m_selection->setDbClick(true);
        }
        // Reads the old selection, so this has to run before _UpdateTextRange replaces it. The
        // range only grows: it covers the paragraphs at both old ends and the new item.
        if (int32_t(ss) & kShift) {
            const int lo = std::min(m_selection->insertionPoint(), m_selection->referencePoint());
            const int hi = std::max(m_selection->insertionPoint(), m_selection->referencePoint());
            int32_t s = 0, l = 0;
            if (stream->paragraphRange(lo, &s, &l)) start = std::min(start, int(s));
            // hi is the position after the last selected character. When it lies on a paragraph
            // boundary, hi - 1 keeps the next paragraph out; an empty selection has no such
            // character and uses hi itself.
            if (stream->paragraphRange(hi > lo ? hi - 1 : hi, &s, &l)) end = std::max(end, int(s + l));
        }
        if (m_host) m_host->SetCursor(kCursorArrow);
    }
    // In these modes a range that reaches the end of the text leaves out the final character.
    if (m_env.mode >= kSpecialFrameMode && end == textLength) --end;
    if (m_selHelper) {
        // Settled before the range is written: Ctrl starts a new main selection, while without it
        // the sub-selections are dropped.
        if (int32_t(ss) & kCtrl)
            m_selHelper->createNewMainSelection();
        else
            m_selHelper->clearAllSubSelection();
    }
    _UpdateTextRange(start, end, 0);
    if (start != end) {
        m_selection->setSelectionType(TxSel_Paragraphs);
        _Invalidate(0, nullptr);
    }
    return 1;
}

// Selects the whole paragraph around pos without the click state, Shift and Ctrl handling or
// mode-dependent end of _SelectPara. A failure of GetCurTextPara is passed on and leaves the
// selection unchanged.
HRESULT ZTxFilterHelper::_LocateParagraph(int pos) {
    TxBeanGCPRange para;
    const HRESULT hr = GetCurTextPara(pos, nullptr, &para);
    if (FAILED(hr)) return hr;
    int start = para.start, end = para.start + para.length;
    _UpdateTextRange(start, end, 0);
    if (m_selection) m_selection->setSelectionType(TxSel_Paragraphs);
    return status::S_OK_;
}

// Selects the one character at pos. There is no test that it is a placeholder, so the caller must
// have established that.
int ZTxFilterHelper::_Deal_Hit_Placeholder(int pos) {
    int start = pos, end = pos + 1;
    _UpdateTextRange(start, end, 0);
    if (m_selection) m_selection->setSelectionType(TxSel_Range);
    return 1;
}

// One hyperlink can be split over several runs, so the range grows from the run at pos over
// neighbours that hold the same settings object. Given run spans 0-5, 5-8 and 8-12 with the first
// two sharing an object, a pos of 6 yields start 0 and length 8. On failure *actions is null and
// the range is untouched.
HRESULT ZTxFilterHelper::_GetCurTextActions(int pos, IZActionSettingsImpl** actions, TxBeanGCPRange* range) {
    if (actions) *actions = nullptr;
    drawing::AbstractTextStream* stream = textStream();
    if (!stream) return status::kFail;
    const int32_t run = stream->runIndexAt(pos);
    if (run < 0) return status::kFail;
    const zv_comptr<IZActionSettingsImpl> found = runActions(stream, run);
    if (!found || !found->hasAction()) return status::kFail;
    int32_t start = 0, length = 0;
    if (!stream->runSpan(run, &start, &length)) return status::kFail;
    int32_t end = start + length;
    int32_t s = 0, l = 0;
    // Runs are matched by object identity, so adjacent links with separate settings objects stay
    // separate even if they lead to the same place.
    for (int32_t i = run - 1; i >= 0 && runActions(stream, i).get() == found.get() && stream->runSpan(i, &s, &l); --i)
        start = s;
    const int32_t runs = stream->runCount();
    for (int32_t i = run + 1; i < runs && runActions(stream, i).get() == found.get() && stream->runSpan(i, &s, &l); ++i)
        end = s + l;
    if (range) *range = TxBeanGCPRange{start, end - start};
    if (actions) {
        // The local pointer gives up its reference on return, so the caller gets one of its own
        // and has to release it.
        found->AddRef();
        *actions = found.get();
    }
    return status::S_OK_;
}

// Looks at the character before pos and asks whether its link stops exactly there. For a link at 4
// with length 5, position 9 is true and position 7 is false.
bool ZTxFilterHelper::_endsHyperlink(int pos) {
    TxBeanGCPRange range;
    return pos > 0 && _GetCurTextActions(pos - 1, nullptr, &range) == status::S_OK_ && range.start + range.length == pos;
}

// Apart from a null out, every path returns S_OK_, so *out alone tells whether there is a
// hyperlink. A drag that is not a shield move finds none.
HRESULT ZTxFilterHelper::GetHyperlink(IZActionSettingsImpl** out, int x, int y) {
    if (!out) return status::kPointer;
    *out = nullptr;
    if (m_selection && m_selection->isDrag() && !m_selection->isShieldMove()) return status::S_OK_;
    bool invertible = false;
    // Maps the point back through the render matrix into layout coordinates. A matrix without an
    // inverse gives no meaningful point, hence the test before the point is used.
    const QPointF at = _renderMatrix().inverted(&invertible).map(QPointF(x, y));
    if (!invertible) return status::S_OK_;
    VuxRenderCache::HitStruct hit;
    VuxRenderCache::LocateStruct locate;
    // Nothing under the point (no layout) is no hyperlink, not the one at the text's start.
    if (FAILED(_Render_Hit(int(at.x()), int(at.y()), &hit, &locate, 0, 1, 1))) return status::S_OK_;
    if (hit.flags & kHitOutsideText) return status::S_OK_;
    TxBeanGCPRange range;
    // The result can be ignored because a failed lookup has already set *out to null.
    _GetCurTextActions(hit.pos, out, &range);
    return status::S_OK_;
}

// When the run has a baseline offset, b is overwritten with it, whatever it held before, and both
// values are enlarged by the script scale: a of 100 and an offset of 30 become 153 and 46. Without
// the property neither value changes.
HRESULT ZTxFilterHelper::_AdjustChar(const VuxChpxRegion& region, int& a, int& b) {
    int32_t offset = 0;
    if (!region.props || region.props->getProperty(kBaselineOffsetKey, &offset) != status::S_OK_) return status::S_OK_;
    b = offset;
    a = scaledForScript(a);
    b = scaledForScript(b);
    return status::S_OK_;
}

void ZTxFilterHelper::__ReplaceQuotation(unsigned long& ch) {
    if (ch != u'"' && ch != u'\'') return;
    const int pos = m_selection ? m_selection->insertionPoint() : 0;
    drawing::AbstractTextStream* stream = textStream();
    TxBeanGCPRange para;
    // The start of the text counts as a paragraph start without a lookup. If the paragraph can't
    // be found, the quote is treated as inside one.
    const bool atParagraphStart = pos <= 0 || (SUCCEEDED(GetCurTextPara(pos, nullptr, &para)) && para.start == pos);
    const char16_t before = stream && pos > 0 ? stream->charAt(pos - 1) : 0;
    // The quote style follows the current keyboard's locale, not a language property of the text.
    const QString locale = zrt::locale::toLocaleName(zrt::locale::keyboardLCID());
    ch = typographicQuote(uint32_t(ch), atParagraphStart, before, locale);
}
