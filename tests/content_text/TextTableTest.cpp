// The text checks read the table by its column names, as the table compiler
// does: a table written in another column order is still read right.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "TextTable.h"

namespace brindlex::testing {
namespace {

class TextTableReader : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        mPath = std::filesystem::temp_directory_path() / ("brx_texttable_" + std::to_string(rd()) + ".tsv");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove(mPath, ec);
    }
    void Write(const std::string& text) { std::ofstream(mPath, std::ios::binary) << text; }
    std::filesystem::path mPath;
};

TEST_F(TextTableReader, ColumnsAreFoundByTheirNames) {
    Write("textStr_EN\ttextID\ttextStr_JP\ttextStr\ttextStr_CN\r\n"
          "Hi, boss\t7\tやあ、ボス\t嗨，老闆\t嗨，老板\r\n");
    const auto rows = LoadTextTable(mPath.string());
    ASSERT_EQ(rows.count(7), 1u);
    const TextRow& row = rows.at(7);
    EXPECT_EQ(row.tc, "嗨，老闆");
    EXPECT_EQ(row.sc, "嗨，老板");
    EXPECT_EQ(row.jp, "やあ、ボス");
    EXPECT_EQ(row.en, "Hi, boss");
}

TEST_F(TextTableReader, ATableWithoutALanguageColumnReadsAsEmpty) {
    Write("textID\ttextStr\ttextStr_CN\ttextStr_EN\ttextStr_KR\n7\ta\tb\tc\td\n");
    EXPECT_TRUE(LoadTextTable(mPath.string()).empty());
}

}  // namespace
}  // namespace brindlex::testing
