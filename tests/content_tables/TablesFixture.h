#pragma once
// Loads the compiled tables of the built data folder once per test.

#include <gtest/gtest.h>

#include <string>

#include "balance/RulesBridge.h"
#include "rules/GData.h"

namespace brindlex::testing {

class ContentTables : public ::testing::Test {
protected:
    void SetUp() override {
        GData::ResetAll();
        std::string error;
        ASSERT_TRUE(balance::LoadTables(BRX_BUILT_DATA_DIR, error)) << error;
        balance::NewPlayer();
    }
    void TearDown() override { GData::ResetAll(); }
};

}  // namespace brindlex::testing
