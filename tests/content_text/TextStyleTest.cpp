// The writing rules of content/text/README.md that a reader notices when they
// are broken: spacing around numbers, the multiplier and percent forms, coin
// amounts in the short form, the glossary's words and the tappable agreement link.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TextTable.h"
#include "engine/ui/RichText.h"

namespace brindlex::testing {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

const char* const kLanguage[] = {"traditional Chinese", "simplified Chinese", "Japanese", "English"};

class TextStyle : public ::testing::Test {
protected:
    void SetUp() override {
        rows = LoadTextTable(kTextTablePath);
        ASSERT_GT(rows.size(), 100u) << kTextTablePath;
    }
    std::map<int, TextRow> rows;
};

TEST_F(TextStyle, JapaneseHasNoAsciiSpaces) {
    for (const auto& [id, row] : rows) EXPECT_EQ(row.jp.find(' '), std::string::npos) << id << ": " << row.jp;
}

// Japanese separates with "、", Chinese with "，": an ASCII comma (or the
// other language's comma) in these columns reads as a slip.
TEST_F(TextStyle, EastAsianColumnsUseTheirOwnComma) {
    for (const auto& [id, row] : rows) {
        for (int lang = 0; lang < 3; ++lang)
            EXPECT_EQ(row.Column(lang).find(','), std::string::npos) << id << " " << kLanguage[lang];
        EXPECT_EQ(row.jp.find("，"), std::string::npos) << id << ": " << row.jp;
    }
}

TEST_F(TextStyle, EnglishWritesTheMultiplierBeforeTheNumber) {
    const std::regex after(R"((\}|\d)\s*×|\b\d+x\b|\bx\{\d\})");
    for (const auto& [id, row] : rows) EXPECT_FALSE(std::regex_search(row.en, after)) << id << ": " << row.en;
}

TEST_F(TextStyle, PercentPlaceholdersCarryTheirSign) {
    for (int id : {10012, 10013, 30012, 30013}) {
        ASSERT_TRUE(rows.count(id)) << id;
        for (int lang = 0; lang < 4; ++lang)
            EXPECT_NE(rows[id].Column(lang).find("{0}%"), std::string::npos) << id << " " << kLanguage[lang];
    }
}

TEST_F(TextStyle, JapaneseCountsNoCoinsAfterAShortFormAmount) {
    // "1.50K枚" reads wrong: amounts come in the short form, so no counter follows them.
    const std::regex counter(R"(\{\d\}枚)");
    for (const auto& [id, row] : rows) EXPECT_FALSE(std::regex_search(row.jp, counter)) << id << ": " << row.jp;
}

TEST_F(TextStyle, EnglishKeepsToTheGlossary) {
    const std::regex retired(R"(memory picture|\bsuits?\b)", std::regex::icase);
    for (const auto& [id, row] : rows) {
        std::string en = row.en;
        // Suits that are suits by name keep the word.
        for (const char* name : {"Manager's Suit", "Year-End Party Suit"})
            if (auto at = en.find(name); at != std::string::npos) en.erase(at, std::string(name).size());
        EXPECT_FALSE(std::regex_search(en, retired)) << id << ": " << row.en;
    }
}

// Characters that belong to one script only, traditional then simplified. A
// simplified character in the Taiwan column (or the reverse) reads as a typo.
// Pairs whose simplified form is also a traditional word (划, 周, 里, 板, 志, 后, 表)
// are checked one way only: the traditional form may not stand in simplified.
constexpr const char* kScriptPairs =
    "們们 個个 這这 來来 時时 會会 說说 對对 為为 還还 點点 開开 關关 擊击 傷伤 鑽钻 幣币 裝装 戰战 術术 "
    "試试 圖图 畫画 線线 機机 動动 體体 發发 電电 話话 記记 見见 頭头 長长 門门 問问 間间 讀读 寫写 備备 "
    "單单 數数 樣样 現现 實实 檢检 錯错 設设 計计 給给 讓让 買买 價价 費费 錢钱 鳥鸟 飛飞 種种 類类 嗎吗 "
    "氣气 歡欢 樂乐 學学 師师 員员 務务 專专 業业 級级 團团 獎奖 禮礼 顆颗 頁页 顏颜 邊边 轉转 連连 進进 "
    "過过 達达 選选 總总 經经 結结 組组 紅红 藍蓝 鍵键 鐘钟 響响 頂顶 風风 飯饭 變变 聲声 處处 應应 戲戏 "
    "條条 標标 滿满 燈灯 環环 產产 確确 節节 簡简 紙纸 終终 統统 緊紧 職职 臉脸 葉叶 補补 覺觉 親亲 認认 "
    "語语 調调 談谈 請请 謝谢 講讲 證证 識识 護护 負负 財财 貼贴 貴贵 資资 賺赚 購购 趕赶 輕轻 輸输 辦办 "
    "錄录 鎖锁 閃闪 隊队 險险 離离 雞鸡 領领 額额 養养 馬马 鴨鸭 夢梦 審审 幫帮 庫库 張张 憶忆 換换 損损 "
    "檔档 歷历 殘残 沒没 燒烧 爾尔 狀状 獲获 碼码 筆笔 簽签 紀纪 編编 續续 羅罗 聞闻 腳脚 興兴 藥药 蟲虫 "
    "襯衬 觀观 訂订 誰谁 譯译 贏赢 鈴铃 銀银 銷销 鏈链 閣阁 陣阵 隱隐 霧雾 顧顾 駭骇 鬧闹 麗丽 惡恶 愛爱 "
    "慣惯 擁拥 擾扰 劇剧 劃划 週周 啟启 衝冲 嚇吓 優优 傳传 兒儿 勞劳 區区 協协 嚴严 圍围 園园 圓圆 媽妈 "
    "導导 帶带 廳厅 彎弯 懶懒 撲扑 擠挤 歸归 淚泪 溫温 滾滚 漲涨 濕湿 災灾 煙烟 熱热 爐炉 獅狮 瘋疯 盤盘 "
    "穩稳 競竞 籌筹 縮缩 聯联 膚肤 萬万 蓋盖 虛虚 螢萤 裡里 規规 詞词 該该 誌志 論论 謎谜 豬猪 貓猫 賽赛 "
    "跡迹 躍跃 輪轮 轟轰 遲迟 鄰邻 釋释 鍋锅 鐵铁 闆板 陽阳 陰阴 雙双 雜杂 難难 靈灵 預预 題题 願愿 餅饼 "
    "騙骗 驚惊 魚鱼 麥麦 齊齐 龍龙 戶户 廠厂 歲岁 際际 視视 屬属 寶宝 廣广 場场 報报 樓楼 號号 貨货 東东 "
    "網网 腦脑 將将 兩两 從从 舊旧 驗验 誤误 後后 麼么 盡尽 極极 聽听 錶表";

std::vector<std::string> Utf8Chars(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

TEST_F(TextStyle, EachChineseColumnKeepsToItsScript) {
    std::set<std::string> traditional, simplified;
    for (const auto& pair : Split(kScriptPairs, ' ')) {
        const auto chars = Utf8Chars(pair);
        ASSERT_EQ(chars.size(), 2u) << pair;
        traditional.insert(chars[0]);
        simplified.insert(chars[1]);
    }
    for (const char* both : {"划", "周", "里", "板", "志", "后", "表"}) simplified.erase(both);
    ASSERT_GT(traditional.size(), 250u);
    for (const auto& [id, row] : rows) {
        for (const auto& ch : Utf8Chars(row.tc)) EXPECT_FALSE(simplified.count(ch)) << id << " traditional has " << ch;
        for (const auto& ch : Utf8Chars(row.sc)) EXPECT_FALSE(traditional.count(ch)) << id << " simplified has " << ch;
    }
}

// The bracket tags of a text in order: the markup a translation must keep.
std::vector<std::string> Tags(const std::string& text) {
    std::vector<std::string> tags;
    const std::regex tag(R"(\[[^\]]*\])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it)
        tags.push_back(it->str());
    return tags;
}

TEST_F(TextStyle, AgreementNoticesLinkTheSameWayInEveryLanguage) {
    for (int id : {60004, 60005}) {
        ASSERT_TRUE(rows.count(id)) << id;
        for (int lang = 0; lang < 4; ++lang) {
            const std::string& text = rows[id].Column(lang);
            std::string linked;
            for (const auto& run : engine::ParseRichTextLinks(text, engine::Color::White()))
                if (run.url == "agreement") linked += run.run.text;
            EXPECT_FALSE(linked.empty()) << id << " " << kLanguage[lang] << ": no tappable agreement link";
            EXPECT_EQ(Tags(text), Tags(rows[id].tc)) << id << " " << kLanguage[lang];
        }
    }
}

}  // namespace
}  // namespace brindlex::testing
