// The stand-in properties of the shapes as a host that keeps them in fields
// would answer them: one column per property name, indexed by shape id. A
// command-state query asks a few properties of every selected shape, so it
// reads a few columns from end to end.
#pragma once
#include <cstdint>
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
    Answer* slot(const char* key, int id);
    // Drops every column.
    void clear();

private:
    static constexpr int kHighestId = 1 << 20;
    struct Column {
        const char* key = nullptr;
        std::vector<Answer> byId;
    };
    Column* _column(const char* key);
    // Open addressing by the name's address, a power of two in size, at most half full.
    std::vector<Column> m_columns;
    int m_count = 0;
    const char* m_lastKey = nullptr;
    Column* m_last = nullptr;
};

}  // namespace hostsim
