// An equation built from a list of instructions (49071): make a structure
// with its properties, type text, move the caret. The list and its texts are
// the caller's; the handler only reads records within the list's count.
#pragma once
#include <cstdint>
#include <vector>

#include "host/export_macro.h"

namespace omath {

namespace insertkind {
constexpr int32_t kCreate0 = 0;  // a structure without counts
constexpr int32_t kCreate1 = 1;  // with a first count
constexpr int32_t kCreate2 = 2;  // with both counts
constexpr int32_t kTypeText = 3;
constexpr int32_t kMoveCaret = 4;
constexpr int32_t kProperty = 5;  // a property of the structure made just before
inline constexpr bool isCreate(int32_t kind) { return kind >= kCreate0 && kind <= kCreate2; }
}  // namespace insertkind

// One instruction. value: the function type (create), the caret offset
// (move) or the property index; text: the text to type (not owned);
// third: the first count, the typing flag (its low byte) or the property
// value; fourth: the second count.
struct EquationInsertRecord {
    int32_t kind = 0;
    int32_t value = 0;
    const char16_t* text = nullptr;
    int32_t third = 0;
    int32_t fourth = 0;
};

struct DGUIL_EXPORT EquationInsertMethod {
    std::vector<EquationInsertRecord> records;

    uint64_t count() const { return records.size(); }
    // Null past the end.
    const EquationInsertRecord* at(uint64_t index) const {
        return index < records.size() ? &records[size_t(index)] : nullptr;
    }
    EquationInsertMethod& create(int32_t type, int32_t kind = insertkind::kCreate0, int32_t count1 = 0,
                                 int32_t count2 = 0) {
        records.push_back({kind, type, nullptr, count1, count2});
        return *this;
    }
    EquationInsertMethod& property(int32_t index, int32_t value) {
        records.push_back({insertkind::kProperty, index, nullptr, value, 0});
        return *this;
    }
    EquationInsertMethod& typeText(const char16_t* text, int32_t flag = 0) {
        records.push_back({insertkind::kTypeText, 0, text, flag, 0});
        return *this;
    }
    EquationInsertMethod& move(int32_t offset) {
        records.push_back({insertkind::kMoveCaret, offset, nullptr, 0, 0});
        return *this;
    }
};

}  // namespace omath
