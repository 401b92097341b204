#pragma once
#include <QString>
#include <QVector>
#include <functional>

#include "text_story.h"

namespace hostsim {

class Host;
struct Shape;

// Where a text range of the stand-in lies: stretches of shapes' stories,
// looked up in the model at every use, so that undo and later edits show.
class TextSegments {
public:
    struct Segment {
        int shapeId = 0;
        int32_t start = 0, length = 0;
        bool whole = false;  // the whole story, however long it grows
    };

    TextSegments() = default;
    explicit TextSegments(Host* host) : m_host(host) {}
    // The whole stories of the shapes with a text frame among ids, a group's
    // members included.
    static TextSegments wholeTextOf(Host* host, const QVector<int>& ids);

    void add(const Segment& s) { m_segments.append(s); }
    bool isEmpty() const { return m_segments.isEmpty(); }
    const QVector<Segment>& stretches() const { return m_segments; }
    Host* host() const { return m_host; }

    // The character properties of every run the stretches touch; empty when
    // no stretch's shape is left.
    QVector<CharProps> props() const;
    // Changes every character of the stretches; false when no shape is left.
    bool apply(const std::function<void(CharProps&)>& change) const;
    bool applyParagraphs(const std::function<void(ParaProps&)>& change) const;
    QVector<ParaProps> paragraphs() const;
    // The stretches' characters, one after the other.
    QString text() const;
    // The shapes the stretches lie in, once each, in order.
    QVector<Shape*> shapes() const;
    // True when the operation is to fail (Host::faults).
    bool fails(const QString& op) const;

    // The value all the properties share, or mixed when they differ.
    template <class T, class F>
    static T common(const QVector<CharProps>& all, F read, T mixed) {
        if (all.isEmpty()) return mixed;
        const T first = read(all.first());
        for (const CharProps& p : all)
            if (!(read(p) == first)) return mixed;
        return first;
    }

private:
    // Calls change(story, start, length) for every stretch whose shape is left.
    template <class F>
    bool _eachStretch(F change) const;

    Host* m_host = nullptr;
    QVector<Segment> m_segments;
};

}  // namespace hostsim
