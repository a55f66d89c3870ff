#include "zerkavo/engine/bearing.h"
#include "zerkavo/engine/report.h"

#include <gtest/gtest.h>

using namespace zerkavo::engine;

TEST(Engine, SquareGeneralWorkedValue) {
    BearingInput in;
    in.phi = 30, in.c = 10, in.gamma = 18, in.B = 2, in.Df = 1;
    const auto out = ComputeBearing(in);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(FormatReport(out.result), "Qu=1422.29532460863\r\nNc=30.1396277915189\r\n"
                                        "Nq=18.4011222187085\r\nNg=22.4024862711044");
}
