#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "PlanDocument.h"

// A plan the reader must refuse, and the one line it must say.
struct RefusalCase {
    std::string plan;
    const char* pszError;
};

// Each plan refused with exactly its line; a failure names the plan.
inline void ExpectRefusals(std::span<const RefusalCase> cases) {
    for (const RefusalCase& c : cases) {
        const PlanReadResult read = ReadPlanJson(c.plan);
        EXPECT_FALSE(read.plan) << c.plan;
        EXPECT_EQ(read.strError, c.pszError) << c.plan;
    }
}
