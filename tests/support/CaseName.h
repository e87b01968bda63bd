#pragma once

#include <gtest/gtest.h>
#include <string>

// Parameterised cases carry a `name`; it names the generated tests. Each
// case type also gets a PrintTo (one line beside it) so test listings show
// that name rather than the struct's bytes.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};
