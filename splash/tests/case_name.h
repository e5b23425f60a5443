#pragma once
// Test names made from a case's `what` text.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace brightmoth::testing {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& case_info) const {
        std::string name = case_info.param.what;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    }
};

} // namespace brightmoth::testing
