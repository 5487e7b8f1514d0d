// The kit's runtime at work, in programs built with the kit and run in mGBA
// over junk-filled working RAM: standard C++ (programs/cplusplus.cpp, each
// check a white square).
#include "gbaprogram.h"

#include <gtest/gtest.h>

namespace {

const checkprogram programs[] = {
    {"cplusplus",
     "cplusplus.cpp",
     {"throw and catch a class", "throw and catch an int", "destructors run while unwinding through Thumb code",
      "catch by base class", "the library's own exceptions", "rethrow", "dynamic_cast that succeeds",
      "dynamic_cast that fails (null, std::bad_cast)", "typeid"},
     ""},
};

class kitruntime : public ::testing::TestWithParam<checkprogram> {};

TEST_P(kitruntime, works_as_standard_c_and_cplusplus_say) { expectallchecks(GetParam()); }

INSTANTIATE_TEST_SUITE_P(table, kitruntime, ::testing::ValuesIn(programs),
                         [](const auto &p) { return std::string(p.param.name); });

}  // namespace
