/*
 * Names the choices that rules, tables and screens exchange, each enumeration stored as a 32-bit
 * integer. The numbers are written out, so adding a name does not shift the existing ones. Some
 * enumerations start at 0 and serve as array indexes, others start at 1 or include -1, so check
 * the range before casting one to an index.
 */
#pragma once
// The game's global enumerations; values are part of the save and table formats.

#include <cstdint>

namespace brindlex {

enum class EArea : std::int32_t { Taiwan = 0, HongKong = 1, Japan = 2, China = 3 };

// Fly is -1, so a layer value cannot index an array directly.
enum class ERenderLayer : std::int32_t {
    Fly = -1, Shadow = 0, Char = 1, Treasure = 2, StarDust = 3, AtkEff = 4, HitEff = 5, HitNum = 6, UIEft = 7
};

enum class EBtnEvtType : std::int32_t { Click = 0, LongPress = 1, Press = 2, Release = 3 };

enum class ENewCamEffect : std::int32_t {
    None = 0, FadeOut = 1, FadeIn = 2, VenetianBlindOut = 3, VenetianBlindIn = 4,
    SimpleBlackOut = 5, SimpleBlackIn = 6, SquareOut = 7, SquareIn = 8, InstantBlack = 9
};

// 0-based skill order; the rules use the 1-based GConst::SKILL_IDX_* values.
enum class ESkillIdx : std::int32_t {
    // The 23 values run from 0 to 22, the same number as the entries LoadDefaultSkillData returns.
    // HEAVYATTACK is 2 here but 3 when counted from 1.
    AUTOATTACK = 0, INCREASE_POWER = 1, HEAVYATTACK = 2, INCREASE_MONEY = 3, NORMALATTACK = 4,
    INCREASE_PANNINGPOWER = 5, INCREASE_PANNINGCRITICLERATE = 6, INCREASE_PANNINGCRITICLEBOUNS = 7,
    INCREASE_ARTPOWER = 8, INCREASE_ARTCRITICLERATE = 9, INCREASE_ARTCRITICLEBOUNS = 10,
    INCREASE_PRAGRAMPOWER = 11, INCREASE_PRAGRAMCRITICLERATE = 12, INCREASE_PRAGRAMCRITICLEBOUNS = 13,
    INCREASE_AUTOATTACK_DURATION = 14, REDUCE_AUTOATTACK_COOLDOWN = 15,
    INCREASE_INCREASE_POWER_DURATION = 16, REDUCE_INCREASE_POWER_COOLDOWN = 17,
    REDUCE_HEAVYATTACK_COOLDOWN = 18, INCREASE_NORMALATTACK_EFFECT = 19,
    INCREASE_INCREASE_MONEY_EFFECT = 20, REDUCE_BOSSHP = 21, INCREASE_BOSSTIME = 22
};

// Starts at 1, so a zero-initialised value matches none of the three.
enum class EWorkType : std::int32_t { Planning = 1, Art = 2, Program = 3 };

enum class ERankType : std::int32_t { Easy = 1, Normal = 2, Hard = 3 };

// Success is 1 and the failures are nonzero too, so compare by name, not by testing for nonzero.
enum class EUpdateSkillState : std::int32_t {
    Success = 1, Error = 2, NotEnoughMoney = 3, NotEnoughDiamond = 4, LevelIsMax = 5
};

// Used as an index into the achievement counters, thresholds and new flags, and in the arithmetic
// that finds service ids. The values must stay dense from 0 with Story first; renumbering would
// tie saved counts to other kinds.
enum class EAchievementKind : std::int32_t {
    Story = 0, GotMoney = 1, ClickTimes = 2, ShowBirdTimes = 3, ClearStageTimes = 4,
    SumOfSkillLevel = 5, UseSkillTimes = 6, SumOfSuitLevel = 7, MaxOfStage = 8
};

enum class EADKind : std::int32_t {
    Time = 0, ClickTimes = 1, WaitClickTimes = 2, ContinueStage = 3, ContinueStageByCheck = 4,
    ManualCall = 5, BossClear = 6, BossClearByCheck = 7, EnterBoss = 8
};

enum class EMsgKind : std::int32_t { None = 0, Diamond = 1, Achievement = 2, Pic = 3 };

// Not interchangeable with EArea: Taiwan is 1 here and 0 there, Japan 3 against 2.
enum class ELanguage : std::int32_t { None = 0, Taiwan = 1, China = 2, Japan = 3, English = 4 };

enum class EAnalyticsType : std::int32_t { Activate = 0, Quit = 1, Pause = 2, Achievement = 3 };

enum class ELoadDataPath : std::int32_t { Persistent = 0, Temporary = 1, NoData = 2 };

enum class EAnalysisParameter : std::int32_t {
    TotalDiamond = 1, TotalMoney = 2, Count_ShowAD = 3, Count_ShowADByStage = 4, Count_ClearStage = 5,
    TotalGameTime = 6, SkillLevel = 7, SuitLevel = 8, CurrentStage = 9, GameTime = 10,
    BuyDiamond = 11, BuyGold = 12
};

enum class EAnalysisEventType : std::int32_t {
    NewEnterBossStage = 0, NewGoldPurchase = 1, NewDiamondPurchase = 2, NewQuitGame = 3
};

enum class EDataLoadType : std::int32_t { Resource = 0, Asset = 1 };

// A zero-initialised step reads as SomeError, not as a neutral state.
enum class EDownLoadStep : std::int32_t {
    SomeError = 0, WriteProcError = 1, NeedNewVersion = 2, VersionOk = 3, GetListOver = 4,
    DownloadOver = 5, ResMagDLOver = 6, EnterGame = 7, SvrListOk = 8
};

}  // namespace brindlex
