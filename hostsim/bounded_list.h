#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <cstdint>
#include <algorithm>
#include <deque>

namespace hostsim {

// How many of the newest entries each request record keeps: enough for any
// test to read a gesture's calls, few enough that a long drag holds no more
// than a short one.
constexpr int kRecordCap = 100;

// The bytes a record entry holds: its own size, plus the characters and bytes
// of the texts it carries (overloads beside the records that carry texts).
template <class T>
int64_t heldBytes(const T&) {
    return int64_t(sizeof(T));
}
inline int64_t heldBytes(const QString& s) { return int64_t(sizeof(QString)) + 2 * s.size(); }
inline int64_t heldBytes(const QByteArray& b) { return int64_t(sizeof(QByteArray)) + b.size(); }

// A record of calls that keeps only the newest Cap entries, and counts them
// all. Reads like the list it stands for (Size: that list's size type).
template <class T, int Cap = kRecordCap, class Size = int>
class BoundedList {
public:
    using value_type = T;
    using const_iterator = typename std::deque<T>::const_iterator;
    using iterator = typename std::deque<T>::iterator;

    // True when the oldest entry went to make room.
    bool append(const T& v) {
        m_items.push_back(v);
        ++m_total;
        if (int(m_items.size()) <= Cap) return false;
        m_items.pop_front();
        return true;
    }
    void push_back(const T& v) { append(v); }
    void clear() {
        m_items.clear();
        m_total = 0;
    }

    Size size() const { return Size(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    bool empty() const { return m_items.empty(); }
    // Every entry appended since the last clear, the dropped ones too.
    int64_t total() const { return m_total; }
    static constexpr int cap() { return Cap; }

    const T& operator[](Size i) const { return m_items[size_t(i)]; }
    T& operator[](Size i) { return m_items[size_t(i)]; }
    const T& first() const { return m_items.front(); }
    const T& last() const { return m_items.back(); }
    T& last() { return m_items.back(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }

    QVector<T> toVector() const { return QVector<T>(m_items.begin(), m_items.end()); }
    QList<T> toList() const {
        QList<T> out;
        out.reserve(int(m_items.size()));
        for (const T& v : m_items) out.append(v);
        return out;
    }
    int64_t bytes() const {
        int64_t n = 0;
        for (const T& v : m_items) n += heldBytes(v);
        return n;
    }

private:
    std::deque<T> m_items;
    int64_t m_total = 0;
};

template <class T, int Cap, class Size>
bool operator==(const QVector<T>& a, const BoundedList<T, Cap, Size>& b) {
    return a.size() == int(b.size()) && std::equal(a.begin(), a.end(), b.begin());
}
template <class T, int Cap, class Size>
bool operator==(const BoundedList<T, Cap, Size>& a, const QVector<T>& b) {
    return b == a;
}
template <class T, int Cap, class Size>
bool operator==(const QList<T>& a, const BoundedList<T, Cap, Size>& b) {
    return a.size() == int(b.size()) && std::equal(a.begin(), a.end(), b.begin());
}
template <class T, int Cap, class Size>
bool operator==(const BoundedList<T, Cap, Size>& a, const QList<T>& b) {
    return b == a;
}

}  // namespace hostsim
