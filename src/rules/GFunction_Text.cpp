/*
 * Turns text ids into display strings and fills placeholders in them. The id lookups end in
 * GetCommStr, which reads a row of GData::mDic_CommonStrData and picks the column for the language
 * RulesHost reports at that moment, so a string fetched earlier keeps its old language after a
 * switch. The common strings have to be loaded first, because a missing id gives an empty text and
 * no error. FormatText uses none of this state and works purely on its arguments.
 */
#include <string>
#include <vector>

#include "rules/GConst.h"
#include "rules/GData.h"
#include "rules/GFunction.h"
#include "rules/RulesHost.h"

namespace brindlex {

std::string GFunction::GetCommStr(int idKey) {
    auto it = GData::mDic_CommonStrData.find(idKey);
    // An unknown id is not an error: the caller gets an empty string, and find() leaves the table
    // without a new row.
    if (it == GData::mDic_CommonStrData.end()) return "";
    const TTextData& row = it->second;
    switch (RulesHost::Language().GetLanguage()) {
        case ELanguage::None:
        case ELanguage::Taiwan: return row.textStr;
        case ELanguage::China: return row.textStr_CN;
        case ELanguage::Japan: return row.textStr_JP;
        case ELanguage::English: return row.textStr_EN;
    }
    return "";
}

// Layout labels written as "@id@" show the common text of that id, so a layout
// can carry texts that follow the display language.
std::string GFunction::GetUIStr(int idKey) { return GetCommStr(idKey); }

std::string GFunction::GetWorkTypeStr(EWorkType worktype) {
    const auto& table = IsBossStage() ? GConst::STRID_WORKTYPE_BOSS : GConst::STRID_WORKTYPE;
    // A work type outside the three cases keeps row at -1, which makes first and last 0, so the
    // draw below can only give id 0.
    int row = -1;
    switch (worktype) {
        case EWorkType::Planning: row = 0; break;
        case EWorkType::Program: row = 1; break;
        case EWorkType::Art: row = 2; break;
    }
    const int first = row < 0 ? 0 : table[static_cast<std::size_t>(row)][0];
    const int last = row < 0 ? 0 : table[static_cast<std::size_t>(row)][1];
    // Range excludes its upper end, hence last + 1: a row of 10 and 12 draws from 10, 11 and 12.
    return GetCommStr(RulesHost::Random().Range(first, last + 1));
}

std::string GFunction::GetSkill_Name_Str(int skillidx) {
    // Skill names are numbered with art before planning.
    static constexpr std::array<int, 23> kNameIds = {
        GConst::SKILL_NAME_NUMBERING_AUTOATTACK,
        GConst::SKILL_NAME_NUMBERING_INCREASE_POWER,
        GConst::SKILL_NAME_NUMBERING_HEAVYATTACK,
        GConst::SKILL_NAME_NUMBERING_INCREASE_MONEY,
        GConst::SKILL_NAME_NUMBERING_NORMALATTACK,
        GConst::SKILL_NAME_NUMBERINGINCREASE_PANNINGPOWER,
        GConst::SKILL_NAME_NUMBERING_INCREASE_PANNINGCRITICLERATE,
        GConst::SKILL_NAME_NUMBERING_INCREASE_PANNINGCRITICLEBOUNS,
        GConst::SKILL_NAME_NUMBERING_INCREASE_ARTPOWER,
        GConst::SKILL_NAME_NUMBERING_INCREASE_ARTCRITICLERATE,
        GConst::SKILL_NAME_NUMBERING_INCREASE_ARTCRITICLEBOUNS,
        GConst::SKILL_NAME_NUMBERING_INCREASE_PROGRAMPOWER,
        GConst::SKILL_NAME_NUMBERING_INCREASE_PROGRAMCRITICLERATE,
        GConst::SKILL_NAME_NUMBERING_INCREASE_PROGRAMCRITICLEBOUNS,
        GConst::SKILL_NAME_NUMBERING_INCREASE_AUTOATTACK_DURATION,
        GConst::SKILL_NAME_NUMBERING_INCREASE_AUTOATTACK_EFFECT,
        GConst::SKILL_NAME_NUMBERING_INCREASE_INCREASE_POWER_DURATION,
        GConst::SKILL_NAME_NUMBERING_INCREASE_INCREASE_POWER_EFFECT,
        GConst::SKILL_NAME_NUMBERING_INCREASE_HEAVYATTACK_EFFECT,
        GConst::SKILL_NAME_NUMBERING_INCREASE_NORMALATTACK_EFFECT,
        GConst::SKILL_NAME_NUMBERING_INCREASE_INCREASE_MONEY_EFFECT,
        GConst::SKILL_NAME_NUMBERING_REDUCE_BOSSHP,
        GConst::SKILL_NAME_NUMBERING_INCREASE_BOSSTIME,
    };
    // Skill indexes start at 1, so index 1 reads entry 0. COUNT_SKILL must not exceed the 23
    // entries above, or the lookup would run past the array.
    if (skillidx < 1 || skillidx > GConst::COUNT_SKILL) return GetCommStr(0);
    return GetCommStr(kNameIds[static_cast<std::size_t>(skillidx - 1)]);
}

std::string GFunction::FormatText(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool digits = false;
            // Accepts at most three digits, since j - i is 1 at the first one and the loop stops
            // after 3.
            while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i <= 3) {
                index = index * 10 + static_cast<std::size_t>(format[j] - '0');
                digits = true;
                ++j;
            }
            // Anything that is not a complete placeholder with a matching argument stays as
            // written: "Lv {0}/{1}" with the single argument "3" gives "Lv 3/{1}".
            if (digits && j < format.size() && format[j] == '}' && index < args.size()) {
                out += args[index];
                // Moves to the closing brace, which the loop's ++i then steps over. Inserted text
                // is not scanned again, so braces inside an argument stay literal.
                i = j;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

void GFunction::ShowMsg(int titleId, int msgId, EMsgKind kind) {
    RulesHost::Messages().ShowMsg(GetCommStr(titleId), GetCommStr(msgId), kind);
}

}  // namespace brindlex
