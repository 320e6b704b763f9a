// The writing rules of content/text/README.md that a reader notices when they
// are broken: spacing around numbers, the multiplier and percent forms, coin
// amounts in the short form, the glossary's words and the tappable agreement link.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "TextTable.h"
#include "engine/ui/RichText.h"

namespace brindlex::testing {
namespace {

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
