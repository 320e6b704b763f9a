/*
 * Runs the start-up load as a chain of frame tasks: first the resource map, then four tables
 * handed to their GData readers in a fixed order. Progress goes both to the shared result and to
 * GData, and the first table that fails ends the chain.
 */
#include "resources/RMSStartupLoad.h"

#include <span>

#include "engine/Log.h"
#include "resources/RMS.h"
#include "rules/GConst.h"
#include "rules/GData.h"

namespace brindlex {

namespace {
std::span<const std::uint8_t> BytesOf(const std::shared_ptr<engine::Asset>& asset) {
    if (auto bytes = std::dynamic_pointer_cast<engine::BytesAsset>(asset)) return bytes->Bytes();
    return {};
}

using TableReader = bool (*)(std::span<const std::uint8_t>);
}  // namespace

engine::FrameTask RMSStartupLoad::LoadMap() {
    RMS* rms = RMS::Inst();
    if (!rms) co_return;
    co_yield rms->LoadRD();
}

engine::FrameTask RMSStartupLoad::LoadMapAndTables(std::shared_ptr<RMSStartupResult> result) {
    if (!result) result = std::make_shared<RMSStartupResult>();
    co_yield LoadMap();
    // A map that is ready but has no entries counts as not loaded. The tables are tried in either
    // case.
    result->mapLoaded = RMS::IsExist() && RMS::Inst()->IsMapReady() && !RMS::Inst()->Data().ResDataAy().empty();
    co_yield LoadTables(result);
}

engine::FrameTask RMSStartupLoad::LoadTables(std::shared_ptr<RMSStartupResult> result) {
    if (!result) result = std::make_shared<RMSStartupResult>();
    // A repeated call reports all four tables without reading them or moving LoadingProgress.
    if (GData::mIsLoaded) {
        result->tablesLoaded = 4;
        co_return;
    }
    const struct {
        const std::string& name;
        TableReader read;
    } steps[] = {
        {GConst::FILE_NAME_SKILL_STR_DATA, &GData::LoadSkillData},
        {GConst::FILE_NAME_MAXSKILL_STR_DATA, &GData::LoadMaxSkillData},
        {GConst::FILE_NAME_COMMSTR_DATA, &GData::LoadCommonStrData},
        {GConst::FILE_NAME_ADREWARD_STR_DATA, &GData::LoadADRewardData},
    };
    auto holder = std::make_shared<ResObj>();
    for (const auto& step : steps) {
        RMS* rms = RMS::Inst();
        if (!rms) co_return;
        co_yield rms->LoadEx(step.name, holder, nullptr, nullptr);
        // The span does not own its bytes, so the holder must keep the asset until step.read has
        // finished; DelObj comes after it.
        const auto bytes = BytesOf(holder->loadedObj);
        if (bytes.empty()) {
            engine::Log::Error("Table ", step.name, " not loaded");
            holder->DelObj();
            co_return;
        }
        const bool complete = step.read(bytes);
        holder->DelObj();
        if (!complete) {
            engine::Log::Error("Table ", step.name, " damaged");
            co_return;
        }
        // Counted only after a complete read: if the second table is damaged, a fresh result stays
        // at 1 and mIsLoaded is not set.
        ++GData::LoadingProgress;
        ++result->tablesLoaded;
    }
    GData::mIsLoaded = true;
}

}  // namespace brindlex
