/*
 * Runs the startup chain, which loads the map and then the data tables one after another, and
 * checks how far it gets when something is absent. Progress is read from a shared result object
 * and from the static fields of GData. The chain is a coroutine, so frames are run until its task
 * ends.
 */
#include <gtest/gtest.h>

#include "RMSFixture.h"
#include "app/CoroutineManager.h"
#include "engine/Log.h"
#include "resources/RMSStartupLoad.h"

namespace brindlex {
namespace {

class RMSStartupLoadTest : public test::RMSFixture {};

TEST_F(RMSStartupLoadTest, AMissingTableStopsTheChainWhereItIs) {
    // Only the first two tables are listed, so the chain must stop at the third, CommonStr.
    WriteMap({{"skill", ResData("skill", "data")}, {"maxskill", ResData("maxskill", "data")}});
    // Zero rows: a complete, empty table.
    test::WriteBytes(builtIn.Path() + "/Resources/data/skill.bytes", {0, 0, 0, 0});
    test::WriteBytes(builtIn.Path() + "/Resources/data/maxskill.bytes", {0, 0, 0, 0});
    engine::LogCapture log;
    auto result = std::make_shared<RMSStartupResult>();
    auto task = CoroutineManager::StartCoroutineEx(RMSStartupLoad::LoadMapAndTables(result), false);
    // Waits for the task itself, because a chain that stops early never reaches a loaded state.
    ASSERT_TRUE(RunUntil([&] { return !task->IsRunning(); }));
    EXPECT_TRUE(result->mapLoaded);
    EXPECT_EQ(result->tablesLoaded, 2);
    EXPECT_EQ(GData::LoadingProgress, 2);
    EXPECT_FALSE(GData::mIsLoaded);
    EXPECT_TRUE(log.Contains("FindResPath Error Not Find : CommonStr"));
    EXPECT_TRUE(log.Contains("Table CommonStr not loaded"));
}

TEST_F(RMSStartupLoadTest, WithoutAMapNothingLoads) {
    engine::LogCapture log;
    auto result = std::make_shared<RMSStartupResult>();
    auto task = CoroutineManager::StartCoroutineEx(RMSStartupLoad::LoadMapAndTables(result), false);
    ASSERT_TRUE(RunUntil([&] { return !task->IsRunning(); }));
    EXPECT_FALSE(result->mapLoaded);
    EXPECT_EQ(result->tablesLoaded, 0);
    EXPECT_EQ(GData::LoadingProgress, 0);
}

}  // namespace
}  // namespace brindlex
