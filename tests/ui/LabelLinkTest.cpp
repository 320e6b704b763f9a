#include <gtest/gtest.h>

#include <string>

#include "UiTestWorld.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace {

// The recording renderer measures ASCII at half the font size per character
// and lines at 1.2 times the size: with size 20 a character is 10 units wide
// and a line 24 units high.
class LabelLink : public ::testing::Test {
protected:
    uitest::UiTestWorld ui;
    engine::Label* label = nullptr;

    void SetUp() override {
        engine::SceneObject* obj = ui.world.CreateObject("Label");
        obj->SetLocalPosition({100.0f, 50.0f, 0.0f});
        label = obj->AddComponent<engine::Label>();
        label->SetFontSize(20);
    }
};

TEST_F(LabelLink, OneLineFindsTheLinkUnderThePoint) {
    // "Read the " 0..90, "terms" 90..140, " now" 140..180; the block is centred on x 100.
    label->SetText("Read the [4a90d9][url=agree]terms[/url][-] now");
    const float left = 100.0f - 90.0f;
    struct Case {
        float x, y;
        const char* expected;
    } cases[] = {
        {left + 115.0f, 50.0f, "agree"},  // inside "terms"
        {left + 91.0f, 55.0f, "agree"},   // its first letter
        {left + 40.0f, 50.0f, ""},        // "Read"
        {left + 160.0f, 50.0f, ""},       // "now"
        {left + 115.0f, 50.0f + 13.0f, ""},  // above the line
        {left + 115.0f, 50.0f - 13.0f, ""},  // below it
        {left - 5.0f, 50.0f, ""},         // left of the block
    };
    for (const auto& c : cases) EXPECT_EQ(label->LinkAt({c.x, c.y}), c.expected) << c.x << ", " << c.y;
}

TEST_F(LabelLink, SecondLineOfACentredBlock) {
    // Lines "plain line" (100 wide) and "link" (40 wide, centred: 30..70); the block is 100 x 48.
    label->SetText("plain line\n[url=x]link[/url]");
    EXPECT_EQ(label->LinkAt({100.0f, 50.0f - 12.0f}), "x");
    EXPECT_EQ(label->LinkAt({100.0f - 50.0f + 25.0f, 50.0f - 12.0f}), "") << "left of the centred link";
    EXPECT_EQ(label->LinkAt({100.0f, 50.0f + 12.0f}), "") << "the first line has no link";
}

TEST_F(LabelLink, TextWithoutLinksOrWithoutMarkupFindsNothing) {
    label->SetText("no links here");
    EXPECT_EQ(label->LinkAt({100.0f, 50.0f}), "");
    label->SetText("[url=x]link[/url]");
    label->SetRichText(false);
    EXPECT_EQ(label->LinkAt({100.0f, 50.0f}), "") << "markup shown as text is no link";
}

TEST(RichTextLinks, RunsSplitAtLinkEndsAndKeepTheirColour) {
    const auto runs = engine::ParseRichTextLinks("a[url=u1]b[/url]c[ff0000][url=u2]d[/url][-]", engine::Color::White());
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].run.text, "a");
    EXPECT_EQ(runs[0].url, "");
    EXPECT_EQ(runs[1].run.text, "b");
    EXPECT_EQ(runs[1].url, "u1");
    EXPECT_EQ(runs[2].run.text, "c");
    EXPECT_EQ(runs[2].url, "");
    EXPECT_EQ(runs[3].run.text, "d");
    EXPECT_EQ(runs[3].url, "u2");
    EXPECT_EQ(runs[3].run.color, (engine::Color{1, 0, 0, 1}));
    // The plain parse still merges what looks alike.
    EXPECT_EQ(engine::ParseRichText("a[url=u1]b[/url]c", engine::Color::White()).size(), 1u);
}

}  // namespace
