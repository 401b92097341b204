// Scrolling inside a text frame: the frame visual's offset shifts the laid-out
// text by whole lines, to keep the caret in view and on the filter's line,
// page and thumb requests. The view's top is always brought onto the top of a
// line, with the space before its paragraph when it is the paragraph's first.
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "host/layer_units.h"
#include "text/tx_filter_helper.h"

namespace {

using Locate = VuxRenderCache::LocateStruct;

constexpr unsigned kLocateAt = 0x1000;
constexpr unsigned kLocateBefore = 0x2000;
constexpr unsigned kHitMode = 2;

// Truncated toward zero within the layer range (NaN as 0).
int32_t _trunc(double v) { return layerunit::clamp(v); }

TxLayoutLine _lineRef(const VuxRenderCache& cache, int32_t para, int32_t line) {
    const VuxRenderCache::Paragraph& p = cache.paragraphs[para];
    int64_t top = int64_t(p.position) + p.leading + p.lines[line].top;
    for (int32_t i = 0; i < line; ++i) top += p.lines[i].height;
    return TxLayoutLine{para, line, layerunit::clamp(top), layerunit::clamp(int64_t(p.lines[line].height))};
}

// The line at a locate record; false when the record is not on a line of the cache.
bool _lineAt(const VuxRenderCache& cache, const Locate& locate, TxLayoutLine* out) {
    if (locate.para < 0 || locate.para >= cache.paragraphs.size()) return false;
    const VuxRenderCache::Paragraph& p = cache.paragraphs[locate.para];
    if (locate.line < 0 || locate.line >= p.lines.size()) return false;
    *out = _lineRef(cache, locate.para, locate.line);
    return true;
}

bool _nextLine(const VuxRenderCache& cache, const TxLayoutLine& l, TxLayoutLine* out) {
    if (l.line + 1 < cache.paragraphs[l.para].lines.size()) {
        *out = _lineRef(cache, l.para, l.line + 1);
        return true;
    }
    for (int32_t p = l.para + 1; p < cache.paragraphs.size(); ++p)
        if (!cache.paragraphs[p].lines.isEmpty()) {
            *out = _lineRef(cache, p, 0);
            return true;
        }
    return false;
}

bool _isFirstLine(const VuxRenderCache& cache, const TxLayoutLine& l) {
    if (l.line != 0) return false;
    for (int32_t p = 0; p < l.para; ++p)
        if (!cache.paragraphs[p].lines.isEmpty()) return false;
    return true;
}

// The space before the line's paragraph when the line is its first.
int32_t _spaceAbove(const VuxRenderCache& cache, const TxLayoutLine& l) {
    return l.line == 0 ? cache.paragraphs[l.para].leading : 0;
}

int32_t _topWithSpacing(const VuxRenderCache& cache, const TxLayoutLine& l) { return l.top - _spaceAbove(cache, l); }

// The spacing between the line's bottom and the next line's top with its
// space before: the paragraph's space after when the line is its last.
int32_t _spaceBelow(const VuxRenderCache& cache, const TxLayoutLine& l) {
    TxLayoutLine next;
    if (!_nextLine(cache, l, &next)) return 0;
    return std::max(0, _topWithSpacing(cache, next) - (l.top + l.height));
}

int32_t _bottomWithSpacing(const VuxRenderCache& cache, const TxLayoutLine& l) {
    return l.top + l.height + _spaceBelow(cache, l);
}

}  // namespace

HRESULT ZTxFilterHelper::OnTxScroll(TxScrollCode code, int amount, int* delta, int* newOffset) {
    int d = 0;
    switch (code) {
    case TxScroll_LineDown: _ScrollLineDown(amount, 1, &d); break;
    case TxScroll_LineUp: _ScrollLineUp(amount, 1, &d); break;
    case TxScroll_PageDown: _ScrollPageDown(amount, &d); break;
    case TxScroll_PageUp: _ScrollPageUp(amount, &d); break;
    case TxScroll_ThumbTrack: _ScrollThumbTrack(amount, &d); break;
    default: break;
    }
    if (delta) *delta = d;
    if (newOffset) *newOffset = m_visual ? _trunc(m_visual->getOffset().y()) : 0;
    return _Invalidate(0, nullptr);
}

// The layout's height: lines of text that runs across the frame stack along its width.
int ZTxFilterHelper::_pageHeight() const {
    if (m_visual && m_visual->isTextAcross()) return m_editRect.right - m_editRect.left;
    return m_editRect.bottom - m_editRect.top;
}

HRESULT ZTxFilterHelper::_scrollLineAtY(int y, TxLayoutLine* out) {
    VuxRenderCache* cache = _GetRenderCache_();
    if (!cache) return status::kFail;
    VuxRenderCache::HitStruct hit;
    Locate locate;
    const HRESULT hr = hitTestLayoutPoint(cache, 0, y, &hit, &locate, kHitMode);
    if (FAILED(hr)) return hr;
    return _lineAt(*cache, locate, out) ? status::S_OK_ : txstatus::kNotFound;
}

HRESULT ZTxFilterHelper::_scrollLineAtPos(int pos, unsigned flags, TxLayoutLine* out) {
    VuxRenderCache* cache = _GetRenderCache_();
    if (!cache) return status::kFail;
    Locate locate;
    const HRESULT hr = locateTextPosition(cache, pos, flags, &locate, 0);
    if (FAILED(hr)) return hr;
    return _lineAt(*cache, locate, out) ? status::S_OK_ : txstatus::kNotFound;
}

HRESULT ZTxFilterHelper::_ScrollLineDown(int amount, int byLine, int* delta) {
    if (delta) *delta = 0;
    if (!m_visual) return status::kFail;
    const double o = m_visual->getOffset().y();
    if (amount == 0) {
        const int32_t top = _trunc(-o);
        TxLayoutLine l;
        const HRESULT hr = _scrollLineAtY(byLine ? top : top + _pageHeight(), &l);
        if (FAILED(hr)) return hr;
        const VuxRenderCache& cache = *GetRenderCache();
        TxLayoutLine next;
        if (!_nextLine(cache, l, &next)) return status::S_OK_;
        const int32_t above = _spaceAbove(cache, l);
        amount = layerunit::clampOffset(byLine ? int64_t(l.height) + above + _spaceBelow(cache, l)
                                               : int64_t(l.top) - above - top);
    }
    _setScrollY(o - amount);
    if (delta) *delta = amount;
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::_ScrollLineUp(int amount, int byLine, int* delta) {
    if (delta) *delta = 0;
    if (!m_visual) return status::kFail;
    const double o = m_visual->getOffset().y();
    if (amount == 0) {
        const int32_t top = _trunc(-o);
        TxLayoutLine l;
        const HRESULT hr = _scrollLineAtY((byLine ? top : top - _pageHeight()) - 1, &l);
        if (FAILED(hr)) return hr;
        const VuxRenderCache& cache = *GetRenderCache();
        if (_isFirstLine(cache, l)) {
            // The first line: the text's very top, whatever its spacing.
            if (top == 0) return status::S_OK_;
            _setScrollY(0);
            if (delta) *delta = -top;
            return status::S_OK_;
        }
        const int32_t d = _topWithSpacing(cache, l);
        if (d >= top) return status::S_OK_;
        amount = layerunit::clampOffset(int64_t(d) - top);
    }
    _setScrollY(o - amount);
    if (delta) *delta = amount;
    return status::S_OK_;
}

HRESULT ZTxFilterHelper::_ScrollThumbTrack(int y, int* delta) {
    if (delta) *delta = 0;
    if (!m_visual) return status::kFail;
    TxLayoutLine l;
    HRESULT hr = _scrollLineAtPos(__GetLength(), kLocateBefore, &l);
    if (FAILED(hr)) return hr;
    int32_t m = _topWithSpacing(*GetRenderCache(), l);
    if (y < m) {
        hr = _scrollLineAtY(y, &l);
        if (FAILED(hr)) return hr;
        m = _topWithSpacing(*GetRenderCache(), l);
    }
    _setScrollY(-m);
    if (delta) *delta = m;
    return status::S_OK_;
}

bool ZTxFilterHelper::_IsScroll(int pos, int before, int keepEnd, int* delta) {
    int64_t scrolled = 0;
    if (delta) *delta = 0;
    if (!m_visual || !_GetRenderCache_()) return false;
    const int32_t p = _pageHeight();
    const bool anchored = m_visual->isAnchored();
    auto offset = [this] { return m_visual->getOffset().y(); };
    // Every step moves the view by its amount: the delta is the whole move.
    auto scrollBy = [&](int32_t amount) {
        _setScrollY(offset() - amount);
        scrolled += amount;
        if (delta) *delta = layerunit::clampOffset(scrolled);
    };
    bool result = false;
    TxLayoutLine l;
    if (!before) {
        if (FAILED(_scrollLineAtPos(pos, kLocateAt, &l))) return false;
        const VuxRenderCache& cache = *GetRenderCache();
        if (keepEnd) {
            TxLayoutLine end;
            if (SUCCEEDED(_scrollLineAtPos(__GetLength(), kLocateBefore, &end))) {
                const int32_t e = _topWithSpacing(cache, end);
                if (e > -offset()) {
                    scrollBy(std::min(_trunc(e + offset()), p));
                    result = true;
                }
            }
        }
        const int64_t u = int64_t(_trunc(l.top + offset() + l.height + _spaceBelow(cache, l))) - p;
        if (u < 1) {
            if (u + p < 0) {
                // Wholly above the page: the line with its space before starts at the top.
                scrollBy(_trunc(_topWithSpacing(cache, l) + offset()));
                return true;
            }
            // Cut at the top: pulled down into view without telling the callers.
            if (anchored && u + p < l.height) _setScrollY(offset() + double(l.height - (u + p)));
            return result;
        }
        scrollBy(layerunit::clampOffset(u));
    } else {
        if (keepEnd) {
            result = offset() != 0;
            const int32_t d = std::min(_trunc(-offset()), p);
            scrollBy(-d);
        }
        if (FAILED(_scrollLineAtPos(pos, anchored ? kLocateAt : kLocateBefore, &l))) return result;
        const VuxRenderCache& cache = *GetRenderCache();
        const int32_t v = _trunc(l.top + offset() - _spaceAbove(cache, l));
        if (v < 0) {
            scrollBy(v);
            return true;
        }
        // Below the page: its bottom is brought onto the page's bottom.
        const int64_t w = int64_t(_trunc(l.top + offset() + l.height)) - p;
        if (w < 1) return result;
        scrollBy(layerunit::clampOffset(w));
    }
    // Align the top: a line cut at the top gives way to the line after it; a
    // line that starts on the page keeps its place.
    const VuxRenderCache& cache = *GetRenderCache();
    TxLayoutLine t;
    if (SUCCEEDED(_scrollLineAtY(_trunc(-offset()), &t))) {
        int32_t d;
        if (t.top == l.top)
            d = _topWithSpacing(cache, t);
        else if (t.top >= -offset())
            d = _trunc(-offset());
        else
            d = _bottomWithSpacing(cache, t);
        const int32_t step = _trunc(d + offset());
        if (step != 0) scrollBy(step);
    }
    return true;
}

void ZTxFilterHelper::_setScrollY(double y) {
    m_visual->setOffsetY(std::isnan(y) ? 0.0 : std::clamp(y, -double(layerunit::kMax), double(layerunit::kMax)));
}

HRESULT ZTxFilterHelper::_GetOffset() {
    if (!m_visual) return status::S_OK_;
    const QRectF r = m_visual->rect();
    // A frame visual that gives no rectangle keeps the one the engine was given.
    if (!r.isNull())
        m_editRect = tagRECT{_trunc(r.left()), _trunc(r.top()), _trunc(r.right()), _trunc(r.bottom())};
    const QPointF align = m_visual->getVerticalAlignOffset();
    SetOffset(align);
    m_env.margins.left = _trunc(align.x());
    m_env.margins.top = _trunc(align.y());
    return status::S_OK_;
}

int ZTxFilterHelper::_GetTranslateXPos() const {
    const QPointF off = m_visual ? m_visual->getOffset() : QPointF();
    return _trunc(m_editRect.left + off.x());
}

int ZTxFilterHelper::_GetTranslateYPos() const {
    const QPointF off = m_visual ? m_visual->getOffset() : QPointF();
    return _trunc(m_editRect.top + off.y());
}
