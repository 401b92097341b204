// What the host keeps of its answers about a list of shapes: a range's
// common value of a property, or whether any of its shapes holds one. A
// command-state refresh asks the same range the same questions in many of its
// queries; while the shapes stay as they were, each is worked out once.
#pragma once
#include <QVector>
#include <cstdint>
#include <vector>

#include "../src/host/status.h"

namespace hostsim {

class RangeAnswers {
public:
    // What a question gives: its status, whether it gave a value at all
    // (the readers leave their out value as it was otherwise), and the value.
    struct Answer {
        HRESULT hr = 0;
        bool gave = false;
        double value = 0.0;
        bool operator==(const Answer& o) const {
            return hr == o.hr && gave == o.gave && (value == o.value || (value != value && o.value != o.value));
        }
    };

    // The answer of QUESTION about KEY (both string literals: they are told
    // apart by the addresses of their characters) with default DEF over IDS,
    // as ASK works it out, kept while the shapes' version is VERSION. A kept
    // list of ids shares the asker's buffer, which stays as it is while it is
    // shared: the same buffer is the same ids. Short lists are asked afresh.
    template <class Ask>
    Answer get(uint64_t version, const QVector<int>& ids, const char* question, const char* key, double def, Ask ask) {
        if (ids.size() < kKeptFrom) return ask();
        if (version != m_version) {
            m_entries.clear();
            m_version = version;
        }
        for (const Entry& e : m_entries) {
            if (e.question != question || e.key != key || !(e.def == def || (e.def != e.def && def != def)) ||
                e.ids.constData() != ids.constData() || e.ids.size() != ids.size())
                continue;
#ifndef NDEBUG
            // Debug builds ask again: a write the shapes' version did not see shows up here.
            if (!(ask() == e.answer)) qFatal("range answers: the kept answer of %s %s is stale", question, key);
#endif
            return e.answer;
        }
        if (m_entries.size() >= kMostKept) m_entries.clear();
        m_entries.push_back(Entry{ids, question, key, def, ask()});
        return m_entries.back().answer;
    }
    // Drops every kept answer.
    void clear();

private:
    static constexpr int kKeptFrom = 16;
    static constexpr size_t kMostKept = 64;
    struct Entry {
        QVector<int> ids;
        const char* question;
        const char* key;
        double def;
        Answer answer;
    };
    uint64_t m_version = 0;
    std::vector<Entry> m_entries;
};

}  // namespace hostsim
