// The stand-in properties of the shapes as a host that keeps them in fields
// would answer them: one column per property name, indexed by shape id. A
// command-state query asks a few properties of every selected shape, so it
// reads a few columns from end to end.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace hostsim {

class PropColumns {
public:
    // A shape's answer for one property: whether it holds the name, with a
    // valid value, and the value as intProp and commonValue read it.
    struct Answer {
        uint64_t version = 0;  // the shapes' version it was read at (0: never)
        bool held = false;
        bool valid = false;
        int asInt = 0;
        double asReal = 0.0;
    };
    // The place of KEY's answer for the shape with ID; null for an id the
    // columns do not reach. KEY is a string literal: a column is found by the
    // address of its name's characters. The place holds until the next call.
    Answer* slot(const char* key, int id) {
        if (id < 0 || id >= kHighestId) return nullptr;
        std::vector<Answer>* column = _column(key);
        if (size_t(id) >= column->size()) _widen(*column, id);
        return &(*column)[size_t(id)];
    }
    // Drops every column.
    void clear();

private:
    static constexpr int kHighestId = 1 << 20;
    struct Entry {
        const char* key = nullptr;
        std::vector<Answer>* column = nullptr;
    };
    static size_t _slotOf(const char* key, size_t mask) {
        return size_t((uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull) >> 40) & mask;
    }
    std::vector<Answer>* _column(const char* key) {
        if (!m_index.empty()) {
            const size_t mask = m_index.size() - 1;
            for (size_t i = _slotOf(key, mask); m_index[i].key; i = (i + 1) & mask)
                if (m_index[i].key == key) return m_index[i].column;
        }
        return _addColumn(key);
    }
    std::vector<Answer>* _addColumn(const char* key);
    static void _widen(std::vector<Answer>& column, int id);
    // The columns (they stay where they are) and an index of them by the
    // name's address: open addressing, a power of two in size, at most half full.
    std::vector<std::unique_ptr<std::vector<Answer>>> m_columns;
    std::vector<Entry> m_index;
};

}  // namespace hostsim
