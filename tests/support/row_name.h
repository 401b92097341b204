// Test rows' names as Google Test allows them.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace support {

// The text with every character other than a letter or digit made '_'.
inline std::string rowName(const char* text) {
    std::string s(text);
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

// Names each row of a parameterised suite by its `name` field.
struct ByRowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return rowName(info.param.name);
    }
};

}  // namespace support
