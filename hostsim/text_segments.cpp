/*
 * Gathers the text of shapes and their descendants as a list of stretches, then reads or changes
 * character and paragraph properties through it. A stretch holds a shape id and offsets, not a
 * pointer, so the shape is looked up at each use and a stretch whose shape is gone is passed over.
 * Both kinds of change share one walker, which takes a whole-story stretch at the story's present
 * length.
 */
#include "text_segments.h"

#include "../src/host/layer_units.h"
#include "host.h"
#include "shape.h"
#include "shape_props.h"
#include "smart_art_node_text_frame.h"
#include "text_story.h"

namespace hostsim {

namespace {

// Adds a shape before its children, so stretches come out parent first. The depth limit bounds the
// recursion even if the child lists form a cycle.
void _collect(Host* host, int id, TextSegments* out, int depth) {
    const Shape* s = host->model.find(id);
    if (!s || depth > 64) return;
    // A SmartArt node's story is its text frame, when the node itself is
    // asked for: the graphic's shape holds no text of its nodes.
    if (intProp(*s, "textframe") != 0 || (depth == 0 && isSmartArtNodeShape(host, id))) out->add({id, 0, 0, true});
    for (int child : s->children) _collect(host, child, out, depth + 1);
}

}  // namespace

// Duplicates stay: a group listed together with its member gives that member's story two
// stretches.
TextSegments TextSegments::wholeTextOf(Host* host, const QVector<int>& ids) {
    TextSegments out(host);
    for (int id : ids) _collect(host, id, &out, 0);
    return out;
}

QVector<CharProps> TextSegments::props() const {
    QVector<CharProps> all;
    for (const Segment& seg : m_segments) {
        const Shape* s = m_host ? m_host->model.find(seg.shapeId) : nullptr;
        if (!s) continue;
        all += seg.whole ? s->text.propsIn(0, s->text.length()) : s->text.propsIn(seg.start, seg.length);
    }
    return all;
}

template <class F>
bool TextSegments::_eachStretch(F change) const {
    bool any = false;
    for (const Segment& seg : m_segments) {
        Shape* s = m_host ? m_host->model.find(seg.shapeId) : nullptr;
        if (!s) continue;
        // Set once the shape is found, so an empty stretch still counts as success.
        any = true;
        if (seg.whole)
            change(s->text, 0, s->text.length());
        else
            change(s->text, seg.start, seg.length);
    }
    return any;
}

bool TextSegments::apply(const std::function<void(CharProps&)>& change) const {
    return _eachStretch([&](TextStory& story, int32_t start, int32_t length) { story.apply(start, length, change); });
}

bool TextSegments::applyParagraphs(const std::function<void(ParaProps&)>& change) const {
    return _eachStretch(
        [&](TextStory& story, int32_t start, int32_t length) { story.applyParagraphs(start, length, change); });
}

QVector<ParaProps> TextSegments::paragraphs() const {
    QVector<ParaProps> all;
    for (const Segment& seg : m_segments) {
        const Shape* s = m_host ? m_host->model.find(seg.shapeId) : nullptr;
        if (!s) continue;
        const int32_t start = seg.whole ? 0 : seg.start;
        // An empty stretch is widened to one character so that a caret finds its paragraph: start
        // 5, length 0 gives end 6, and a paragraph over 3 to 8 matches, since 3 < 6 and 8 > 5.
        const int32_t end = seg.whole ? s->text.length() : seg.start + std::max(seg.length, 1);
        for (int32_t i = 0; i < s->text.paragraphCount(); ++i) {
            int32_t ps = 0, pl = 0;
            s->text.paragraphSpan(i, &ps, &pl);
            if (ps < end && ps + pl > start) all.append(s->text.paragraph(i));
        }
    }
    return all;
}

QString TextSegments::text() const {
    QString out;
    for (const Segment& seg : m_segments) {
        const Shape* s = m_host ? m_host->model.find(seg.shapeId) : nullptr;
        if (s) out += seg.whole ? s->text.text() : s->text.text().mid(seg.start, seg.length);
    }
    return out;
}

QVector<Shape*> TextSegments::shapes() const {
    QVector<Shape*> out;
    for (const Segment& seg : m_segments) {
        Shape* s = m_host ? m_host->model.find(seg.shapeId) : nullptr;
        if (s && !out.contains(s)) out.append(s);
    }
    return out;
}

// Without a host every operation fails; testing that first keeps the null pointer from being used.
bool TextSegments::fails(const QString& op) const { return !m_host || m_host->faults.shouldFail(op); }

}  // namespace hostsim
