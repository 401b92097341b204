// The selection of a frame's text while it is edited.
#include "text_selection_impl.h"

#include <algorithm>

#include "../src/host/layer_units.h"
#include "../src/host/omath.h"
#include "host.h"
#include "shape.h"
#include "text_font.h"
#include "text_frame_layer.h"

namespace hostsim {

namespace {

// Caps one insertion at 1,048,576 UTF-16 units, which also keeps the count within int for the
// casts in insertText.
constexpr unsigned kMaxInsert = 1u << 20;

// One stretch of the selection; the selection holds it until its next listing.
class Stretch final : public IZTextRange {
public:
    // The offsets are fixed at creation and don't follow later edits of the story.
    Stretch(int32_t start, int32_t length) : m_start(start), m_length(length) {}
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return status::kPointer;
        *out = iid == iids::IUnknown ? static_cast<IUnknown*>(this) : nullptr;
        if (!*out) return status::kNoInterface;
        AddRef();
        return 0;
    }
    uint32_t AddRef() override { return ++m_refs; }
    uint32_t Release() override {
        const uint32_t n = --m_refs;
        if (n == 0) delete this;
        return n;
    }
    int32_t start() override { return m_start; }
    int32_t length() override { return m_length; }

private:
    int32_t m_start, m_length;
    // The first reference belongs to the selection's m_ranges list and is given back by
    // _dropRanges.
    uint32_t m_refs = 1;
};

}  // namespace

TextSelectionImpl::TextSelectionImpl(Host* host, int shapeId) : m_host(host), m_shapeId(shapeId) {}

TextSelectionImpl::~TextSelectionImpl() {
    // Works on a copy, since a receiver may unregister itself from inside the call and so change
    // m_receivers. The list holds plain pointers without references, so a receiver has to
    // unregister before it goes away.
    const std::vector<IZTextSelectionChangeReceiver*> receivers = m_receivers;
    for (IZTextSelectionChangeReceiver* r : receivers) r->OnSelectionDetached();
    _dropRanges();
    if (m_tempFont) m_tempFont->Release();
}

Shape* TextSelectionImpl::shape() const { return m_host->model.find(m_shapeId); }

void TextSelectionImpl::releaseTempFont() {
    // Counts calls, including those made when no typing font is held.
    ++tempFontReleases;
    if (m_tempFont) m_tempFont->Release();
    m_tempFont = nullptr;
}

// Hands out the held pointer without adding a reference; it is null before the first setTempFont
// and after releaseTempFont.
IZTextFont* TextSelectionImpl::getTempFont() { return m_tempFont; }

// The old font is released after the copy is complete, so the font held now may itself be passed
// in.
void TextSelectionImpl::setTempFont(const TextFontImpl& font) {
    auto* copy = new TextFontImpl(font.props);
    copy->altLang = font.altLang;
    copy->mongolianPunc = font.mongolianPunc;
    copy->math = font.math;
    if (m_tempFont) m_tempFont->Release();
    m_tempFont = copy;
}

// Picks the character whose properties typing at pos takes over. In "ab", a mark, "cd", a mark,
// position 2 reads the "b" at index 1, but position 3 follows a mark and so reads the "c" at index
// 3 instead of the mark.
CharProps TextSelectionImpl::propsBefore(int32_t pos) const {
    const Shape* s = shape();
    if (!s) return CharProps();
    const bool paraStart = pos <= 0 || s->text.text()[std::min(pos, s->text.length()) - 1] == QChar(TextStory::kParagraphMark);
    const QVector<CharProps> props = s->text.propsIn(paraStart ? pos : pos - 1, 0);
    CharProps p = props.isEmpty() ? CharProps() : props.first();
    // A prompt is an object of its own: text typed beside it is plain text.
    p.prompt = false;
    p.promptState = true;
    return p;
}

// Checks everything before touching the story, so a failed call leaves text and selection as they
// were. A null font is allowed and means the properties come from propsBefore.
HRESULT TextSelectionImpl::insertText(const char16_t* text, unsigned count, IZTextFont* font, int32_t) {
    Shape* s = shape();
    if (!s || (!text && count > 0) || count > kMaxInsert || m_host->faults.shouldFail(QStringLiteral("TextSelection.insertText")))
        return status::kFail;
    auto* impl = font ? dynamic_cast<TextFontImpl*>(font) : nullptr;
    if (font && !impl) return status::kInvalidArg;
    const int32_t lo = std::min(insertionPoint(), referencePoint()), hi = std::max(insertionPoint(), referencePoint());
    // Read before the replacement, while the story's characters and offsets are still the ones lo
    // refers to.
    const CharProps props = impl ? impl->props : propsBefore(lo);
    const QString chars = QString::fromUtf16(text, int(count));
    // Where the text goes before it is there: never after the final mark.
    const int32_t at = std::min(lo, s->text.length() - 1);
    s->text.replace(lo, hi - lo, chars, props);
    // For "abc" and its final mark the length is 4: a caret at 4 gives at = 3, and two inserted
    // characters leave the caret at 5.
    const int32_t caret = at + int32_t(chars.size());
    // Makes setRange move the points without telling the receivers; it has to be cleared again, or
    // later moves would go unreported too.
    m_inserting = true;
    setRange(caret, caret);
    m_inserting = false;
    return 0;
}

HRESULT TextSelectionImpl::registerChangeReceiver(IZTextSelectionChangeReceiver* receiver) {
    if (!receiver) return status::kInvalidArg;
    // A receiver registered twice is kept once, and the second call still succeeds.
    if (std::find(m_receivers.begin(), m_receivers.end(), receiver) == m_receivers.end())
        m_receivers.push_back(receiver);
    return status::S_OK_;
}

HRESULT TextSelectionImpl::unregisterChangeReceiver(IZTextSelectionChangeReceiver* receiver) {
    const auto it = std::find(m_receivers.begin(), m_receivers.end(), receiver);
    if (it == m_receivers.end()) return status::kFail;
    m_receivers.erase(it);
    return status::S_OK_;
}

// Gives up the selection's own references only; a range on which a caller has called AddRef lives
// on until that caller releases it.
void TextSelectionImpl::_dropRanges() {
    for (IZTextRange* r : m_ranges) r->Release();
    m_ranges.clear();
}

// Clamps on reading and leaves the stored point alone: a stored 10 reads as 6 in a story cut to 6
// characters, and as 10 again once the story has regrown.
int32_t TextSelectionImpl::_within(int32_t pos) const {
    const Shape* s = shape();
    const int32_t length = s ? s->text.length() : 0;
    return std::clamp(pos, 0, length > 1 ? length : 0);
}

void TextSelectionImpl::setRange(int32_t insertion, int32_t reference) {
    const Shape* s = m_host->model.find(m_shapeId);
    // A story of its final mark only holds no range: both ends are 0.
    const int32_t length = s ? s->text.length() : 0;
    const int32_t end = length > 1 ? length : 0;
    const int32_t was[2] = {m_insertion, m_reference};
    m_insertion = std::clamp(insertion, 0, end);
    m_reference = std::clamp(reference, 0, end);
    // Compares the stored points after clamping, so a request beyond the end that lands where the
    // points already were tells nobody.
    if (m_inserting || (was[0] == m_insertion && was[1] == m_reference)) return;
    const std::vector<IZTextSelectionChangeReceiver*> receivers = m_receivers;
    for (IZTextSelectionChangeReceiver* r : receivers) r->OnSelectionChanged();
}

HRESULT TextSelectionImpl::saveSelectionData(TextSelectionState* state) const {
    if (!state) return status::kPointer;
    state->values[0] = insertionPoint();
    state->values[1] = referencePoint();
    state->values[2] = m_inverted;
    state->values[3] = 0;
    return status::S_OK_;
}

// Goes through setRange, so receivers hear of a restored selection as of any other move. The
// fourth saved value is not read.
HRESULT TextSelectionImpl::restoreSelectionData(const TextSelectionState* state) {
    if (!state) return status::kPointer;
    setRange(state->values[0], state->values[1]);
    const Shape* s = m_host->model.find(m_shapeId);
    // The lower bound is -1, not 0, because -1 is the value the inverted reference starts with.
    m_inverted = std::clamp(state->values[2], -1, s ? s->text.length() : 0);
    return status::S_OK_;
}

bool TextSelectionImpl::keepSubSelection() {
    Shape* s = shape();
    const int32_t lo = std::min(insertionPoint(), referencePoint()), hi = std::max(insertionPoint(), referencePoint());
    // Nothing to keep is not an error: a caret or a lost shape also returns true.
    if (!s || hi == lo) return true;
    // The story's followers and m_subs are given the same span object, so an offset the story
    // shifts during an edit shows here as well.
    auto span = std::make_shared<FollowedSpan>(FollowedSpan{lo, hi - lo});
    s->text.followers.add(span);
    m_subs.push_back(std::move(span));
    return true;
}

QVector<TxDrawSelection> TextSelectionImpl::getDrawSelectionData() const {
    QVector<TxDrawSelection> out;
    // Entries hold a start and an end, not a length; the last value is 1 for a sub-selection and 0
    // for the main range. The main range keeps its direction, so its first point may be the larger
    // one.
    for (const auto& sub : m_subs) out.append({sub->start, sub->start + sub->length, 1});
    out.append({insertionPoint(), referencePoint(), 0});
    return out;
}

QVector<drawing::TextSelRange> TextSelectionImpl::selectedStretches() const {
    QVector<drawing::TextSelRange> stretches;
    TextFrameLayer* layer = m_host->textServices.textFrameLayer(m_shapeId);
    if (!layer || !layer->getCurrentSelection(stretches)) {
        // The failed call was handed this list, so whatever it may have left there is dropped
        // first. Points 9 and 4 then give start 4, length 5; a caret gives a stretch of length 0.
        stretches.clear();
        for (const auto& sub : m_subs) stretches.append({sub->start, sub->length});
        const int32_t lo = std::min(insertionPoint(), referencePoint());
        stretches.append({lo, std::abs(insertionPoint() - referencePoint())});
    }
    return stretches;
}

QRectF TextSelectionImpl::textRect() const {
    const Shape* s = shape();
    return s ? QRectF(QPointF(0, 0), s->frame.size()) : QRectF();
}

// The pointers returned are borrowed: the next call, or the end of the selection, releases them.
QVector<IZTextRange*> TextSelectionImpl::getAllSelection() {
    _dropRanges();
    const QVector<drawing::TextSelRange> stretches = selectedStretches();
    QVector<IZTextRange*> out;
    for (const drawing::TextSelRange& r : stretches) {
        m_ranges.push_back(new Stretch(r.start, r.length));
        out.append(m_ranges.back());
    }
    return out;
}

// ---- outline levels ----------------------------------------------------------------------

HRESULT TextSelectionImpl::demote() { return _changeLevels(1, "TextSelection.demote"); }
HRESULT TextSelectionImpl::promote() { return _changeLevels(-1, "TextSelection.promote"); }

// Works on the ranges pushed by pushTabRange and leaves them in the list, so a second call moves
// the same paragraphs again until clearMoteRange.
HRESULT TextSelectionImpl::_changeLevels(int32_t step, const char* fault) {
    Shape* s = shape();
    if (!s || m_host->faults.shouldFail(QLatin1String(fault))) return status::kFail;
    for (const TxTabRange& r : m_moteRanges) {
        s->text.applyParagraphs(r.start, r.length, [step](ParaProps& p) {
            const int32_t level = std::clamp(p.level + step, 0, 8);
            // A paragraph already at the limit keeps its indent too; otherwise demoting at level 8
            // would go on pushing the text in.
            if (level == p.level) return;
            p.level = level;
            // Only an indent the paragraph sets itself moves. With a step of 720, promoting from
            // an indent of 500 gives -220, which is clamped to 0.
            if (p.leftSet) p.left = std::clamp(p.left + step * ParaProps::kLevelIndentStep, 0, 0x3FFFFFFF / 64);
        });
    }
    return 0;
}

// Points into the document itself, so the caller gets no object of its own; null tells that the
// document has no table.
IZBulletTable* TextSelectionImpl::bulletTable() {
    return m_host->document.hasBulletTable ? &m_host->document.bullets : nullptr;
}

}  // namespace hostsim
