/*
 * Gathers the game's fixed numbers, text ids and tables as static members, plus accessors that
 * read links and achievement ids from the current service settings. Many entries work together by
 * position: a skill index leads to a starting level id and to text ids, a shop pack number to its
 * amount and price, and a slot number to a marker. Changing one table or index therefore usually
 * means changing its partners. Several lists start counting at 1 while the arrays start at 0, so
 * the offset needs care at each lookup.
 */
#pragma once
// Every tuning number and identifier of the game. Nothing here changes at run
// time; the web addresses and Play Games ids come from the build's settings.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/ServiceSettings.h"

namespace brindlex {

// Has static members only, so no instance is needed. The constexpr members can be used at compile
// time; the strings are inline, which gives the whole program one copy of each although many
// sources may include this header.
struct GConst {
    // Names, versions and files
    static inline const std::string BUNDLE_VERSION = "1.0.1";
    static inline const std::string PROJECT_NAME = "Brindlex";
    // A .NET-style pattern: D3 pads the number to at least three digits, so 7 stands for BGM007.
    // This is not std::format syntax, so the placeholder has to be expanded by other means.
    static inline const std::string BGM_NAME = "BGM{0:D3}";
    // The placeholder is spelled {00:D3} here and {0:D3} in BGM_NAME; code that replaces it as
    // plain text must know both spellings.
    static inline const std::string SE_NAME = "Sound{00:D3}";
    static inline const std::string ZAREL_LOGO_VIDEO = "video/zarel.mp4";
    static inline const std::string FILE_NAME_COMMSTR_DATA = "CommonStr";
    static inline const std::string FILE_NAME_SKILL_STR_DATA = "skill";
    static inline const std::string FILE_NAME_MAXSKILL_STR_DATA = "maxskill";
    static inline const std::string FILE_NAME_ADREWARD_STR_DATA = "adreward";
    static constexpr int LAYER_DEFAULT = 10000;
    static constexpr int LAYER_RANGE = 40;
    static constexpr float MAX_VUL_MUSIC = 1.0f;
    static constexpr float MAX_VUL_SOUND = 1.0f;

    // Links the game only opens.
    static const std::string& URL_ANDROID_BRINDLEX() { return Web().storePage; }
    static const std::string& URL_IOS_BRINDLEX() { return Web().storePageApple; }
    // Position decides the link: entry 0 of both carousel lists belongs to this pair and entry 1
    // to the next, so reordering the settings swaps the links.
    static const std::string& URL_ANDROID_GLADEWIND() { return Web().carousel[0]; }
    static const std::string& URL_IOS_GLADEWIND() { return Web().carouselApple[0]; }
    static const std::string& URL_ANDROID_MISTCASTLE() { return Web().carousel[1]; }
    static const std::string& URL_IOS_MISTCASTLE() { return Web().carouselApple[1]; }
    static const std::string& URL_USER_AGREEMENT() { return Web().userAgreement; }
    static const std::string& URL_ADMINISTRATION() { return Web().regulations; }

    // Skills
    static constexpr int COUNT_SKILL = 23;
    // Equals the number of indexes from SKILL_IDX_AUTOATTACK (1) to SKILL_IDX_NORMALATTACK (5).
    static constexpr int COUNT_NORMAL_SKILL = 5;
    // An int, so dividing another int by it drops the fraction: 150 / 100 is 1. One side has to be
    // converted to double to get 1.5.
    static constexpr int DENOMINATOR_SKILLADDITION = 100;
    static constexpr int BASE_CRITICLEEFFECT = 200;

    // Indexes run from 1 to COUNT_SKILL without gaps, so a lookup in SkillList_FirstID needs index
    // - 1: SKILL_IDX_REDUCE_BOSSHP is 22 and finds entry 21, which is 91700.
    static constexpr int SKILL_IDX_AUTOATTACK = 1;
    static constexpr int SKILL_IDX_INCREASE_POWER = 2;
    static constexpr int SKILL_IDX_HEAVYATTACK = 3;
    static constexpr int SKILL_IDX_INCREASE_MONEY = 4;
    static constexpr int SKILL_IDX_NORMALATTACK = 5;
    // Indexes 6 to 14 form three groups of three, PANNING, ART and PROGRAM, each in the order
    // power, critical rate, critical bonus. The same effect in the next group is therefore 3
    // higher.
    static constexpr int SKILL_IDX_INCREASE_PANNINGPOWER = 6;
    static constexpr int SKILL_IDX_INCREASE_PANNINGCRITICLERATE = 7;
    static constexpr int SKILL_IDX_INCREASE_PANNINGCRITICLEBOUNS = 8;
    static constexpr int SKILL_IDX_INCREASE_ARTPOWER = 9;
    static constexpr int SKILL_IDX_INCREASE_ARTCRITICLERATE = 10;
    static constexpr int SKILL_IDX_INCREASE_ARTCRITICLEBOUNS = 11;
    static constexpr int SKILL_IDX_INCREASE_PROGRAMPOWER = 12;
    static constexpr int SKILL_IDX_INCREASE_PROGRAMCRITICLERATE = 13;
    static constexpr int SKILL_IDX_INCREASE_PROGRAMCRITICLEBOUNS = 14;
    // From here on the order no longer follows indexes 1 to 5: the effect entry for NORMALATTACK
    // (20) comes before the one for INCREASE_MONEY (21). These indexes cannot be computed from the
    // base skill's index.
    static constexpr int SKILL_IDX_INCREASE_AUTOATTACK_DURATION = 15;
    static constexpr int SKILL_IDX_INCREASE_AUTOATTACK_EFFECT = 16;
    static constexpr int SKILL_IDX_INCREASE_INCREASE_POWER_DURATION = 17;
    static constexpr int SKILL_IDX_INCREASE_INCREASE_POWER_EFFECT = 18;
    static constexpr int SKILL_IDX_INCREASE_HEAVYATTACK_EFFECT = 19;
    static constexpr int SKILL_IDX_INCREASE_NORMALATTACK_EFFECT = 20;
    static constexpr int SKILL_IDX_INCREASE_INCREASE_MONEY_EFFECT = 21;
    static constexpr int SKILL_IDX_REDUCE_BOSSHP = 22;
    static constexpr int SKILL_IDX_INCREASE_BOSSTIME = 23;

    // Text ids of the skill descriptions
    static constexpr int SKILL_INST_NUMBERING_AUTOATTACK = 10001;
    // Only the first five description ids equal 10000 plus the skill index. There are 13 ids for
    // 23 skills, so the later ones are not tied to a single index. SkillList_FirstID also contains
    // 10001, but as a skill-table id, and the two kinds must not be mixed.
    static constexpr int SKILL_INST_NUMBERING_INCREASE_POWER = 10002;
    static constexpr int SKILL_INST_NUMBERING_HEAVYATTACK = 10003;
    static constexpr int SKILL_INST_NUMBERING_INCREASE_MONEY = 10004;
    static constexpr int SKILL_INST_NUMBERING_NORMALATTACK = 10005;
    static constexpr int SKILL_INST_NUMBERING_INCREASE_WORKPOWER = 10006;
    static constexpr int SKILL_INST_NUMBERING_INCREASE_WORKCRITICLERATE = 10007;
    static constexpr int SKILL_INST_NUMBERING_INCREASE_WORKCRITICLEBOUNS = 10008;
    static constexpr int SKILL_INST_NUMBERING_INCREASE_DURATION = 10009;
    static constexpr int SKILL_INST_NUMBERING_REDUCE_COOLDOWN = 10010;
    static constexpr int SKILL_INST_NUMBERING_INCREASE_EFFECT = 10011;
    static constexpr int SKILL_INST_NUMBERING_REDUCE_BOSSHP = 10012;
    static constexpr int SKILL_INST_NUMBERING_INCREASE_BOSSTIME = 10013;

    // Text ids of the skill names (art names come before planning names)
    static constexpr int SKILL_NAME_NUMBERING_AUTOATTACK = 20001;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_POWER = 20002;
    static constexpr int SKILL_NAME_NUMBERING_HEAVYATTACK = 20003;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_MONEY = 20004;
    static constexpr int SKILL_NAME_NUMBERING_NORMALATTACK = 20005;
    // Name ids equal 20000 plus the skill index except for indexes 6 to 11, where the two groups
    // are swapped: art power has index 9 but name id 20006, and panning power has index 6 but name
    // id 20009. Those six need an explicit mapping.
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_ARTPOWER = 20006;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_ARTCRITICLERATE = 20007;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_ARTCRITICLEBOUNS = 20008;
    static constexpr int SKILL_NAME_NUMBERINGINCREASE_PANNINGPOWER = 20009;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_PANNINGCRITICLERATE = 20010;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_PANNINGCRITICLEBOUNS = 20011;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_PROGRAMPOWER = 20012;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_PROGRAMCRITICLERATE = 20013;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_PROGRAMCRITICLEBOUNS = 20014;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_AUTOATTACK_DURATION = 20015;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_AUTOATTACK_EFFECT = 20016;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_INCREASE_POWER_DURATION = 20017;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_INCREASE_POWER_EFFECT = 20018;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_HEAVYATTACK_EFFECT = 20019;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_NORMALATTACK_EFFECT = 20020;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_INCREASE_MONEY_EFFECT = 20021;
    static constexpr int SKILL_NAME_NUMBERING_REDUCE_BOSSHP = 20022;
    static constexpr int SKILL_NAME_NUMBERING_INCREASE_BOSSTIME = 20023;

    // Text ids of the work type names
    static constexpr int STRID_NUMBERING_PANNING = 30003;
    // Art comes before Program here, while STRID_WORKTYPE has Program in row 1 and Art in row 2.
    // Subtracting 30003 from one of these ids therefore does not give a row of that table.
    static constexpr int STRID_NUMBERING_ART = 30004;
    static constexpr int STRID_NUMBERING_PROGRAM = 30005;

    // Skill-table id of the starting level of skill index 1..23.
    static constexpr std::array<int, 23> SkillList_FirstID = {
        10001, 20001, 30001, 40001, 50000, 90101, 90200, 90300, 90400, 90500, 90600, 90700,
        90800, 90900, 91000, 91100, 91200, 91300, 91400, 91500, 91600, 91700, 91800};

    // Ad rewards
    static constexpr int IDX_ADREWARD_DIAMOND = 24;
    // The reward indexes 24 and 25 follow the last skill index, 23, so both sets can share one
    // number range without a clash. A new skill at 24 would break that.
    static constexpr int IDX_ADREWARD_MONEY = 25;
    static constexpr int IDX_ADREWARD_CONTINUE = 999;
    // The kinds are numbered separately from the reward indexes, and their values 1 to 3 also
    // occur as skill indexes, so a bare number does not tell which is meant.
    static constexpr int IDX_ADREWARD_KIND_TIME = 1;
    static constexpr int IDX_ADREWARD_KIND_MANUAL = 2;
    static constexpr int IDX_ADREWARD_KIND_BOSSBONUS = 3;

    // Stages and economy
    static constexpr int STAGEHP_PARAMATER_BASE = 12;
    // Pairs by position with STAGEHP_PARAMATERS_GROW: level 0 goes with 1.038 and level 900 with
    // 1.011. Both arrays need the same length, and the levels must stay in ascending order.
    static constexpr std::array<int, 10> STAGEHP_LEVELS = {0, 100, 200, 300, 400, 500, 600, 700, 800, 900};
    // The factors fall from entry to entry but stay above 1, so a value multiplied by them still
    // rises, only more slowly.
    static constexpr std::array<double, 10> STAGEHP_PARAMATERS_GROW = {
        1.038, 1.034, 1.03, 1.027, 1.024, 1.02, 1.017, 1.014, 1.013, 1.011};
    // Five rising multipliers at positions 0 to 4. The two single values below are separate and do
    // not occur in this table.
    static constexpr std::array<double, 5> STATGEHP_BOSSBONUSS = {1.7, 2.8, 3.9, 5.0, 6.2};
    static constexpr double STATGEHP_BOSSBONUS = 2.2;
    static constexpr double STATGEHP_SPECIALBOSSBONUS = 3.3;
    static constexpr int STAGEMONEY_PARAMATER_BASE = 22000;
    // Holds the growth alone, 0.03, whereas the STAGEHP factors include the 1, as in 1.03. The two
    // forms cannot be swapped in a formula.
    static constexpr double STAGEMONEY_PARAMATER_GROW = 0.03;
    static constexpr double STATGEMONEY_BOSSBONUS = 3.0;
    static constexpr int STAGE_BOSS_FREQUENCY = 10;
    // NORMAL is the neutral rate: a base of 1000 becomes 800, 1000 or 1200 with the three values.
    static constexpr double RANK_EASY_GETRATE = 0.8;
    static constexpr double RANK_NORMAL_GETRATE = 1.0;
    static constexpr double RANK_HARD_GETRATE = 1.2;
    static constexpr double TIME_BOSS_COUNTDOWN = 10.0;
    static constexpr int TIME_BOSS_DURATION = 30;
    static constexpr int STAGE_BOSS_DIAMOND = 5;
    static constexpr int COUNT_CANCELAD_FORCESHOWAD = 3;
    static constexpr double GOLD_REWARD_USERGOTOAPPSTORE = 1000000.0;
    static constexpr double GOLD_REWARD_FINISHTEACHING = 100000.0;

    // Shop packs 0..2
    static constexpr std::array<int, 3> IAP_GOLD_MAGNIFIED = {50, 1250, 25000};
    // Read with the same pack number as IAP_GOLD_MAGNIFIED: pack 1 pairs 50 diamonds with 1250.
    // The ratio improves with size, at 10, 25 and 50 per diamond, which a price change should keep
    // in mind.
    static constexpr std::array<int, 3> IAP_GOLD_NEED_DIAMOND = {5, 50, 500};
    static constexpr std::array<int, 3> IAP_DIAMOND_MAGNIFIED = {99, 599, 1999};
    // Pack 1 pairs 300 here with 599 in IAP_DIAMOND_MAGNIFIED and "$9.99" in the text array below.
    // The three arrays have to be edited together.
    static constexpr std::array<int, 3> IAP_DIAMOND_NEED_CASH = {60, 300, 890};
    static inline const std::array<std::string, 3> STR_IAP_DIAMOND_NEED_USCASH = {"$1.99", "$9.99", "$29.99"};

    // Work type hint ranges [row][first, last]; row 0 Planning, 1 Program, 2 Art.
    static constexpr std::array<std::array<int, 2>, 3> STRID_WORKTYPE = {{{31001, 31070}, {32001, 32070}, {33001, 33070}}};
    // Each row covers the first 20 ids of the same row in STRID_WORKTYPE. Both ends belong to the
    // range, so its size is last - first + 1, and a random pick has to include the last id.
    static constexpr std::array<std::array<int, 2>, 3> STRID_WORKTYPE_BOSS = {{{31001, 31020}, {32001, 32020}, {33001, 33020}}};

    // Memories, backgrounds, achievements and tutorial
    static constexpr int COUNT_MEMORY_CG = 12;
    // One stage per memory, COUNT_MEMORY_CG in all, in ascending order. The first entry is 0, so a
    // comparison with any stage number from 0 up already meets it.
    static constexpr std::array<int, 12> STAGE_GETCG = {0, 30, 50, 100, 150, 200, 300, 400, 500, 600, 800, 1000};
    static constexpr std::array<int, 11> STAGEID_CHANGEBG = {1, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500};
    // Also the number of rows in the table below. Row 0 repeats 12, so its three stars are reached
    // together. The last value of row 1 is the largest 32-bit signed number and cannot be raised
    // without a wider element type.
    static constexpr int COUNT_ACHIEVEMENT = 9;
    // Star thresholds per EAchievementKind: stars 1, 2, 3.
    static constexpr std::array<std::array<int, 3>, 9> COUNT_ACHIEVEMENT_VALUE = {{
        {12, 12, 12},
        {1000000, 123456789, 2147483647},
        {333, 2222, 11111},
        {7, 31, 365},
        {1000, 5000, 25000},
        {300, 600, 1000},
        {256, 512, 1024},
        {36, 100, 180},
        {998, 1998, 2998},
    }};
    static constexpr int COUNT_TEACHING = 5;
    // Tutorial ids run from 1 to COUNT_TEACHING, so an array with one entry per step needs id - 1.
    static constexpr int ID_COUNT_TEACHING_FIRSTCLICK = 1;
    static constexpr int ID_COUNT_TEACHING_UPDATESKILL = 2;
    static constexpr int ID_COUNT_TEACHING_BUYCLOTH = 3;
    static constexpr int ID_COUNT_TEACHING_BOSSFAILED = 4;
    static constexpr int ID_COUNT_TEACHING_ADBIRD = 5;

    // "New" markers in TPlayerData::IsNewList
    static constexpr int COUNT_ISNEW = 33;
    // The 33 slots split into 9 for achievements (0 to 8), 12 for memories (9 to 20) and 12 for
    // backgrounds (21 to 32). Inserting a slot shifts all later ones and requires a new
    // COUNT_ISNEW.
    static constexpr int IDX_ISNEW_ACHIEVEMENT_STORY = 0;
    static constexpr int IDX_ISNEW_ACHIEVEMENT_GOTMONEY = 1;
    static constexpr int IDX_ISNEW_ACHIEVEMENT_CLICKTIMES = 2;
    static constexpr int IDX_ISNEW_ACHIEVEMENT_SHOWBIRDTIMES = 3;
    static constexpr int IDX_ISNEW_ACHIEVEMENT_CLEARSTAGETIMES = 4;
    static constexpr int IDX_ISNEW_ACHIEVEMENT_SUMOFSKILLLEVEL = 5;
    static constexpr int IDX_ISNEW_ACHIEVEMENT_USESKILLTIMES = 6;
    static constexpr int IDX_ISNEW_ACHIEVEMENT_SUMOFSUITLEVEL = 7;
    static constexpr int IDX_ISNEW_ACHIEVEMENT_MAXOFSTAGE = 8;
    // Memory n has slot 8 + n, so memory 12 is slot 20.
    static constexpr int IDX_ISNEW_CG_1 = 9;
    static constexpr int IDX_ISNEW_CG_2 = 10;
    static constexpr int IDX_ISNEW_CG_3 = 11;
    static constexpr int IDX_ISNEW_CG_4 = 12;
    static constexpr int IDX_ISNEW_CG_5 = 13;
    static constexpr int IDX_ISNEW_CG_6 = 14;
    static constexpr int IDX_ISNEW_CG_7 = 15;
    static constexpr int IDX_ISNEW_CG_8 = 16;
    static constexpr int IDX_ISNEW_CG_9 = 17;
    static constexpr int IDX_ISNEW_CG_10 = 18;
    static constexpr int IDX_ISNEW_CG_11 = 19;
    static constexpr int IDX_ISNEW_CG_12 = 20;
    static constexpr int IDX_ISNEW_BG_STAGE_FIRST = 21;
    // Included in the range, and equal to COUNT_ISNEW - 1; a loop over the background slots has to
    // run up to and including it.
    static constexpr int IDX_ISNEW_BG_STAGE_LAST = 32;

    // Play Games achievement ids: entry 0 is Story, kind k = 1..8 has stars at 3k-2, 3k-1, 3k.
    // The settings hold exactly 25 of each.
    static const std::vector<std::string>& ANDROID_ACHIEVEMENT_IDLIST() {
        // The count follows from 1 + 8 * 3 = 25. Kind 2 has its stars at 4, 5 and 6, and kind 8
        // ends at 24, the last entry.
        return ServiceSettings::Current().playGames.achievementIds;
    }
    static const std::vector<std::string>& IOS_ACHIEVEMENT_IDLIST() {
        return ServiceSettings::Current().playGames.achievementIdsApple;
    }

private:
    // Asks for the current settings on each call and hands out a reference into them, so the links
    // above are not copied and must not be used after that settings object is gone.
    static const WebSettings& Web() { return ServiceSettings::Current().web; }
};

}  // namespace brindlex
