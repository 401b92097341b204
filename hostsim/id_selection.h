// The model's selection: shape ids in the order they were selected, with an
// index of where each id stands, so that asking whether a shape is selected
// does not walk the selection.
#pragma once
#include <QHash>
#include <algorithm>
#include <QVector>
#include <initializer_list>

namespace hostsim {

// An ordered list of ids (a repeated id is kept as given) that answers
// contains and indexOf from a hash of each id's first place. The hash is
// made when first asked after a change that moves ids, and kept up to date
// by append. Reads through the vector it holds; iteration is read-only.
class IdSelection {
public:
    using value_type = int;
    using const_iterator = QVector<int>::const_iterator;
    using iterator = const_iterator;
    using size_type = int;

    IdSelection() : m_stamp(_freshStamp()) {}
    IdSelection(std::initializer_list<int> ids) : m_ids(ids), m_stamp(_freshStamp()) {}
    IdSelection(const QVector<int>& ids) : m_ids(ids), m_stamp(_freshStamp()) {}  // NOLINT: a vector of ids is one
    IdSelection(const IdSelection& o) : m_ids(o.m_ids), m_stamp(_freshStamp()) {}
    IdSelection& operator=(const IdSelection& o) {
        m_ids = o.m_ids;
        _changed();
        return *this;
    }
    IdSelection& operator=(const QVector<int>& ids) {
        m_ids = ids;
        _changed();
        return *this;
    }
    IdSelection& operator=(std::initializer_list<int> ids) {
        m_ids = ids;
        _changed();
        return *this;
    }

    int size() const { return m_ids.size(); }
    int count() const { return m_ids.size(); }
    bool isEmpty() const { return m_ids.isEmpty(); }
    bool empty() const { return m_ids.isEmpty(); }
    int at(int i) const { return m_ids.at(i); }
    int operator[](int i) const { return m_ids[i]; }
    int value(int i, int def = 0) const { return m_ids.value(i, def); }
    int first() const { return m_ids.first(); }
    int front() const { return m_ids.first(); }
    int last() const { return m_ids.last(); }
    int back() const { return m_ids.last(); }
    const_iterator begin() const { return m_ids.constBegin(); }
    const_iterator end() const { return m_ids.constEnd(); }
    const_iterator constBegin() const { return m_ids.constBegin(); }
    const_iterator constEnd() const { return m_ids.constEnd(); }
    QVector<int> mid(int pos, int length = -1) const { return m_ids.mid(pos, length); }
    const QVector<int>& ids() const { return m_ids; }
    // New after every change (and for every copy): the host's range of the
    // selection is kept while it stays.
    uint64_t stamp() const { return m_stamp; }
    operator const QVector<int>&() const { return m_ids; }  // NOLINT: read as the vector it is
    bool operator==(const IdSelection& o) const { return m_ids == o.m_ids; }
    bool operator!=(const IdSelection& o) const { return !(m_ids == o.m_ids); }
    bool operator==(const QVector<int>& o) const { return m_ids == o; }
    bool operator!=(const QVector<int>& o) const { return !(m_ids == o); }

    bool contains(int id) const { return indexOf(id) >= 0; }
    // The first place of id, -1 when it is not there.
    int indexOf(int id) const;
    int count(int id) const;

    void append(int id);
    void push_back(int id) { append(id); }
    IdSelection& operator<<(int id) {
        append(id);
        return *this;
    }
    int removeAll(int id);
    bool removeOne(int id);
    void removeAt(int i) {
        m_ids.removeAt(i);
        _changed();
    }
    void prepend(int id) { insert(0, id); }
    void insert(int i, int id) {
        m_ids.insert(i, id);
        _changed();
    }
    void clear() {
        m_ids.clear();
        _changed();
    }
    // Drops every id the predicate names, keeping the order of the rest.
    template <class Pred>
    int removeIf(Pred pred) {
        const int before = m_ids.size();
        m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(), pred), m_ids.end());
        if (m_ids.size() != before) _changed();
        return before - m_ids.size();
    }

private:
    static uint64_t _freshStamp();
    void _changed() {
        m_indexed = false;
        m_first.clear();
        m_stamp = _freshStamp();
    }
    void _index() const;

    QVector<int> m_ids;
    mutable QHash<int, int> m_first;  // id -> its first place, while m_indexed
    mutable bool m_indexed = false;
    uint64_t m_stamp;
};

}  // namespace hostsim
