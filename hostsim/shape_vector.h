// The model's shapes in z-order, as a vector that tells the page index what
// may have changed since it last looked.
#pragma once
#include <QVector>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "shape.h"

namespace hostsim {

// A QVector<Shape> whose writes are seen: a shape handed out for writing
// (operator[], first(), last()) is noted by its place, and anything that
// may move shapes between places (insert, remove, assignment, a whole-vector
// edit()) gives the vector a new stamp. Iteration is read-only; a loop that
// writes every shape goes through edit(). The notes are the page index's:
// they are not part of the value (copies and == ignore them).
class ShapeVector {
public:
    using value_type = Shape;
    using const_iterator = QVector<Shape>::const_iterator;
    using iterator = const_iterator;
    using size_type = int;

    ShapeVector() : m_stamp(freshStamp()), m_version(m_stamp) {}
    ShapeVector(std::initializer_list<Shape> list) : m_v(list), m_stamp(freshStamp()), m_version(m_stamp) {}
    ShapeVector(const QVector<Shape>& v) : m_v(v), m_stamp(freshStamp()), m_version(m_stamp) {}  // NOLINT: a vector is one
    ShapeVector(QVector<Shape>&& v) : m_v(std::move(v)), m_stamp(freshStamp()), m_version(m_stamp) {}  // NOLINT
    ShapeVector(const ShapeVector& o) : m_v(o.m_v), m_stamp(freshStamp()), m_version(m_stamp) {}
    ShapeVector(ShapeVector&& o) noexcept : m_v(std::move(o.m_v)), m_stamp(freshStamp()), m_version(m_stamp) {
        o.restructured();
    }
    ShapeVector& operator=(const ShapeVector& o) {
        m_v = o.m_v;
        restructured();
        return *this;
    }
    ShapeVector& operator=(ShapeVector&& o) noexcept {
        m_v = std::move(o.m_v);
        restructured();
        o.restructured();
        return *this;
    }
    ShapeVector& operator=(const QVector<Shape>& v) {
        m_v = v;
        restructured();
        return *this;
    }
    ShapeVector& operator=(QVector<Shape>&& v) {
        m_v = std::move(v);
        restructured();
        return *this;
    }
    ShapeVector& operator=(std::initializer_list<Shape> list) {
        m_v = list;
        restructured();
        return *this;
    }

    // Reading.
    int size() const { return m_v.size(); }
    int count() const { return m_v.size(); }
    bool isEmpty() const { return m_v.isEmpty(); }
    bool empty() const { return m_v.isEmpty(); }
    const Shape& at(int i) const { return m_v.at(i); }
    const Shape& operator[](int i) const { return m_v[i]; }
    const Shape& first() const { return m_v.first(); }
    const Shape& last() const { return m_v.last(); }
    const Shape& front() const { return m_v.first(); }
    const Shape& back() const { return m_v.last(); }
    const Shape& constFirst() const { return m_v.constFirst(); }
    const Shape& constLast() const { return m_v.constLast(); }
    const Shape* constData() const { return m_v.constData(); }
    const Shape* data() const { return m_v.constData(); }
    const_iterator begin() const { return m_v.constBegin(); }
    const_iterator end() const { return m_v.constEnd(); }
    const_iterator cbegin() const { return m_v.constBegin(); }
    const_iterator cend() const { return m_v.constEnd(); }
    const_iterator constBegin() const { return m_v.constBegin(); }
    const_iterator constEnd() const { return m_v.constEnd(); }
    QVector<Shape> mid(int pos, int length = -1) const { return m_v.mid(pos, length); }
    const QVector<Shape>& values() const { return m_v; }
    operator const QVector<Shape>&() const { return m_v; }  // NOLINT: read as the vector it is
    bool operator==(const ShapeVector& o) const { return m_v == o.m_v; }
    bool operator!=(const ShapeVector& o) const { return !(m_v == o.m_v); }
    bool operator==(const QVector<Shape>& o) const { return m_v == o; }
    bool operator!=(const QVector<Shape>& o) const { return !(m_v == o); }

    // Writing one shape in place: its place is noted.
    Shape& operator[](int i) {
        touch(i);
        return m_v[i];
    }
    Shape& first() { return (*this)[0]; }
    Shape& last() { return (*this)[m_v.size() - 1]; }
    Shape& front() { return first(); }
    Shape& back() { return last(); }

    // Changes that may move shapes between places.
    void append(const Shape& s) {
        m_v.append(s);
        restructured();
    }
    void append(Shape&& s) {
        m_v.append(std::move(s));
        restructured();
    }
    void push_back(const Shape& s) { append(s); }
    ShapeVector& operator<<(const Shape& s) {
        append(s);
        return *this;
    }
    void prepend(const Shape& s) { insert(0, s); }
    void insert(int i, const Shape& s) {
        m_v.insert(i, s);
        restructured();
    }
    void removeAt(int i) {
        m_v.removeAt(i);
        restructured();
    }
    void remove(int i) { removeAt(i); }
    void remove(int i, int n) {
        m_v.remove(i, n);
        restructured();
    }
    Shape takeAt(int i) {
        Shape s = m_v.takeAt(i);
        restructured();
        return s;
    }
    Shape takeLast() { return takeAt(m_v.size() - 1); }
    Shape takeFirst() { return takeAt(0); }
    void clear() {
        m_v.clear();
        restructured();
    }
    // Storage only: no shape changes.
    void reserve(int n) { m_v.reserve(n); }
    void detach() { m_v.detach(); }
    void squeeze() { m_v.squeeze(); }
    // The vector itself, for an edit of any shapes or of their order; the
    // index reads every shape again.
    QVector<Shape>& edit() {
        restructured();
        return m_v;
    }

    // What the page index reads. The stamp is new after every change that
    // may move shapes between places; between stamps, the places written are
    // noted (all of them once there are too many to note: a new stamp).
    uint64_t stamp() const { return m_stamp; }
    // New after every change the stamp marks and every shape handed out for
    // writing: what a cache of the shapes' answers is kept for. A shape is
    // written after it is handed out, so an answer worked out between the two
    // would be stale: the caches' debug checks catch such a writer.
    uint64_t version() const { return m_version; }
    // The places noted since the last take, at most once each... or more: a
    // place written twice is noted twice.
    std::vector<int> takeTouched() const {
        std::vector<int> out;
        out.swap(m_touched);
        return out;
    }

private:
    static constexpr size_t kMaxTouched = 1024;
public:
    // Unique in the process (also the selections' stamps).
    static uint64_t freshStamp();

private:
    void restructured() {
        m_stamp = freshStamp();
        m_version = m_stamp;
        m_touched.clear();
    }
    void touch(int i) {
        if (m_touched.size() >= kMaxTouched) {
            restructured();
            return;
        }
        m_version = freshStamp();
        m_touched.push_back(i);
    }

    QVector<Shape> m_v;
    uint64_t m_stamp;
    uint64_t m_version;
    mutable std::vector<int> m_touched;
};

}  // namespace hostsim
