// Every layout label that shows a text by id ("@id@") has room for its
// Japanese and English text, measured with the game's own fonts at the label's
// size: a label on a plate or button keeps to one line inside the plate (and
// inside its own wrap width, which leaves room for an icon beside it), a
// wrapping label breaks no word, and a label that shrinks to fit is measured at
// its smallest size. The layouts are read as they are at test time, so a new
// screen is covered as soon as its layout exists. Labels a screen fills from
// code (skill and outfit names, shop packs, album titles) are listed with the
// ids they show and the room the screen fits them into.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TextTable.h"
#include "engine/render/Text.h"
#include "engine/ui/RichText.h"

#if BRX_HAVE_SDL
#include "platform/sdl/SdlTextCache.h"
#endif

namespace brindlex::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Room a text leaves on each side of its plate (the title's buttons: 240 of 280).
constexpr float kPlateMargin = 20.0f;

// Labels whose screen steps the font down until the text fits: their fit width
// and the smallest size they go to (as the title screen sets them).
struct ShrinkingLabel {
    const char* layout;
    const char* child;
    float fit;
    int smallest;
};
constexpr ShrinkingLabel kShrinking[] = {
    {"UI003_Title", "Label_start", 240.0f, 20},
    {"UI003_Title", "Label_OK", 240.0f, 20},
    {"UI003_Title", "Label_language", 380.0f, 20},
};

// Labels a screen fills from code, one line each, shrunk down to `smallest`
// (the layout's size for a label that does not shrink) until they fit `fit`: the rows from `first` to `last` (every `step`th id).
// `group` is the label's entry list under the layout's root ("skill/01/...").
struct FilledLabel {
    const char* layout;
    const char* group;
    const char* child;
    int first, last, step;
    float fit;
    int smallest;
};
// A one-line label that also wraps counts as too long past 95% of its wrap width.
constexpr float kOneLine250 = 250.0f * 0.95f;
constexpr FilledLabel kFilled[] = {
    {"UI002_SkillAndEqip", "skill", "Label_title", 20001, 20005, 1, kOneLine250, 18},
    {"UI002_SkillAndEqip", "equipment", "Label_title", 20006, 20023, 1, kOneLine250, 18},
    {"UI011_Shop", "diamond", "Label_title", 20200, 20204, 2, kOneLine250, 15},
    {"UI011_Shop", "coin", "Label_title", 20206, 20210, 2, kOneLine250, 15},
    {"UI005_Achievement", "achievement", "Label_title", 20100, 20124, 1, 330.0f, 20},
    {"UI005_Achievement", "memory", "Label_title", 40000, 41000, 1, 236.0f, 20},
    {"UI005_Achievement", "background", "Label_title", 50001, 50500, 1, 236.0f, 20},
    // Headings that wrap would leave a lone word on a line of their own: kept to one line.
    {"UI008_Msg", "Obj", "Label_title", 30100, 30120, 2, 480.0f, 38},
    {"UI008_Msg", "Obj", "Label_title", 35001, 35001, 1, 480.0f, 38},
    {"UI007_ED", "10", "Label_01", 13001, 13001, 1, 620.0f, 40},
    {"UI007_ED", "10", "Label_02", 13002, 13002, 1, 620.0f, 40},
    {"UI007_ED", "10", "Label_03", 13003, 13003, 1, 620.0f, 40},
    {"UI007_ED", "10", "Label_04", 13004, 13004, 1, 620.0f, 40},
    {"UI007_ED", "10", "Label_05", 13005, 13005, 1, 620.0f, 40},
    {"UI007_ED", "10", "Label_06", 13006, 13006, 1, 620.0f, 40},
};

struct LayoutLabel {
    std::string layout, object;
    std::string group;  // the first object below the layout's root
    int textId = 0;
    std::string font = "TC";
    int size = 32;
    float maxWidth = 0;
    std::optional<float> plate;  // width of the parent's sprite, when it sits on one
};

// Width of a PNG from its header; 0 when it is not a readable PNG.
float PngWidth(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return 0;
    if (head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return 0;
    return static_cast<float>((std::uint32_t{head[16]} << 24) | (head[17] << 16) | (head[18] << 8) | head[19]);
}

float SpriteWidth(const json& sprite) {
    if (sprite.contains("size") && sprite["size"].is_array()) return sprite["size"][0].get<float>();
    const std::string name = sprite.value("sprite", "");
    if (name.empty()) return 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(BRX_BUILT_DATA_DIR, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() == name + ".png") return PngWidth(it->path());
    return 0;
}

std::optional<float> PlateOf(const json& object) {
    for (const json& c : object.value("components", json::array()))
        if (c.value("type", "") == "Sprite") {
            const float w = SpriteWidth(c);
            if (w > 0) return w;
        }
    return std::nullopt;
}

// Every label of a layout; textId stays 0 for a label that shows no text by id.
void Collect(const std::string& layout, const std::string& group, const json& object,
             std::optional<float> parentPlate, std::vector<LayoutLabel>& out) {
    for (const json& c : object.value("components", json::array())) {
        if (c.value("type", "") != "Label") continue;
        const std::string text = c.value("text", "");
        LayoutLabel l;
        l.layout = layout;
        l.object = object.value("name", "");
        l.group = group;
        if (text.size() >= 3 && text.front() == '@' && text.back() == '@')
            l.textId = std::atoi(text.substr(1, text.size() - 2).c_str());
        l.font = c.value("font", "TC");
        l.size = c.value("fontSize", 32);
        l.maxWidth = c.value("maxWidth", 0.0f);
        l.plate = parentPlate;
        out.push_back(l);
    }
    // Only the direct parent's sprite is the label's plate; a figure further up is not.
    const std::optional<float> plate = PlateOf(object);
    for (const json& child : object.value("children", json::array()))
        Collect(layout, group.empty() ? child.value("name", "") : group, child, plate, out);
}

std::vector<LayoutLabel> LayoutLabels() {
    std::vector<LayoutLabel> out;
    const fs::path dir = fs::path(BRX_SOURCE_DIR) / "content" / "layouts";
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const json doc = json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.contains("root")) continue;
        Collect(entry.path().stem().string(), "", doc["root"], PlateOf(doc["root"]), out);
    }
    return out;
}

// The face a language draws a label in: the screens swap bold faces to the
// language's own; English keeps the layout's.
std::string FontFor(const std::string& layoutFont, bool japanese) {
    const bool bold = layoutFont.size() > 5 && layoutFont.substr(layoutFont.size() - 5) == "-Bold";
    if (!japanese) return layoutFont;
    return bold ? engine::fonts::kJapaneseBold : engine::fonts::kJapanese;
}

const ShrinkingLabel* ShrinkOf(const LayoutLabel& l) {
    for (const auto& s : kShrinking)
        if (l.layout == s.layout && l.object == s.child) return &s;
    return nullptr;
}

// The pieces a wrapping label cannot break: runs of Latin letters and signs
// (a line may break between any two CJK characters, at spaces and at line breaks).
std::vector<std::string> Unbreakable(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (unsigned char ch : text) {
        if (ch < 0x80 && ch != ' ' && ch != '\n') {
            part += static_cast<char>(ch);
        } else if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::vector<std::string> Split(const std::string& text, const std::string& separators) {
    std::vector<std::string> parts;
    std::string part;
    for (char ch : text) {
        if (separators.find(ch) != std::string::npos) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += ch;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

TEST(LabelWidth, TheLayoutsHaveTextLabelsToCheck) {
    const auto labels = LayoutLabels();
    EXPECT_GT(labels.size(), 3u);
    for (const auto& s : kShrinking) {
        bool found = false;
        for (const auto& l : labels) found = found || (l.layout == s.layout && l.object == s.child);
        EXPECT_TRUE(found) << s.layout << "/" << s.child << " is no longer a text label: update kShrinking";
    }
    for (const auto& f : kFilled) {
        bool found = false;
        for (const auto& l : labels) found = found || (l.layout == f.layout && l.group == f.group && l.object == f.child);
        EXPECT_TRUE(found) << f.layout << "/" << f.group << "/" << f.child << " is no longer a label: update kFilled";
    }
}

#if BRX_HAVE_SDL

class LabelFits : public ::testing::Test {
protected:
    void SetUp() override {
        rows = LoadTextTable(kTextTablePath);
        ASSERT_FALSE(rows.empty());
        if (cache.Measure(Block("Aa", engine::fonts::kJapanese, 20)).width <= 0)
            GTEST_SKIP() << "the Noto CJK fonts are not installed";
    }
    static engine::TextBlock Block(const std::string& text, const std::string& font, int size) {
        engine::TextBlock b;
        b.runs = {{text, engine::Color::White()}};
        b.font = font;
        b.pixelSize = size;
        return b;
    }
    float Width(const std::string& text, const std::string& font, int size) {
        return cache.Measure(Block(text, font, size)).width;
    }

    // Empty when the text fits, else why it does not.
    std::string Check(const LayoutLabel& l, const std::string& raw, bool japanese) {
        const std::string text = engine::StripRichText(raw);
        const std::string font = FontFor(l.font, japanese);
        std::ostringstream why;
        if (const ShrinkingLabel* s = ShrinkOf(l)) {
            for (const auto& line : Split(text, "\n"))
                if (const float w = Width(line, font, s->smallest); w > s->fit)
                    why << "\"" << line << "\" is " << w << " wide at the smallest size " << s->smallest
                        << ", the label fits " << s->fit;
            return why.str();
        }
        if (l.plate) {
            float room = *l.plate - 2 * kPlateMargin;
            if (l.maxWidth > 0 && l.maxWidth < room) room = l.maxWidth;
            for (const auto& line : Split(text, "\n"))
                if (const float w = Width(line, font, l.size); w > room)
                    why << "\"" << line << "\" is " << w << " wide on a plate with room for " << room;
            return why.str();
        }
        if (l.maxWidth > 0) {
            for (const auto& word : Unbreakable(text))
                if (const float w = Width(word, font, l.size); w > l.maxWidth)
                    why << "the word \"" << word << "\" is " << w << " wide, the label wraps at " << l.maxWidth;
        }
        return why.str();
    }

    // Empty when the text keeps to one line of `fit` at `smallest`, else why not.
    std::string CheckFilled(const LayoutLabel& l, const FilledLabel& f, const std::string& raw, bool japanese) {
        std::ostringstream why;
        const std::string font = FontFor(l.font, japanese);
        for (const auto& line : Split(engine::StripRichText(raw), "\n"))
            if (const float w = Width(line, font, f.smallest); w > f.fit)
                why << "\"" << line << "\" is " << w << " wide at the smallest size " << f.smallest << ", the label fits "
                    << f.fit;
        return why.str();
    }

    std::map<int, TextRow> rows;
    engine::SdlTextCache cache{nullptr};
};

TEST_F(LabelFits, JapaneseAndEnglishFitEveryLayoutLabel) {
    for (const LayoutLabel& l : LayoutLabels()) {
        if (l.textId == 0) continue;
        const auto row = rows.find(l.textId);
        if (row == rows.end()) continue;  // a label whose text is not written yet shows nothing
        for (bool japanese : {true, false}) {
            const std::string& text = japanese ? row->second.jp : row->second.en;
            EXPECT_EQ(Check(l, text, japanese), "")
                << l.layout << "/" << l.object << " text " << l.textId << (japanese ? " Japanese" : " English");
        }
    }
}

TEST_F(LabelFits, NamesFilledInByTheScreensFitTheirLabels) {
    const auto labels = LayoutLabels();
    for (const FilledLabel& f : kFilled) {
        const LayoutLabel* label = nullptr;
        for (const auto& l : labels)
            if (!label && l.layout == f.layout && l.group == f.group && l.object == f.child) label = &l;
        ASSERT_NE(label, nullptr) << f.layout << "/" << f.group << "/" << f.child;
        int shown = 0;
        for (int id = f.first; id <= f.last; id += f.step) {
            const auto row = rows.find(id);
            if (row == rows.end()) continue;
            ++shown;
            for (bool japanese : {true, false})
                EXPECT_EQ(CheckFilled(*label, f, japanese ? row->second.jp : row->second.en, japanese), "")
                    << f.layout << "/" << f.group << " text " << id << (japanese ? " Japanese" : " English");
        }
        EXPECT_GT(shown, 0) << f.layout << "/" << f.group << ": no text in " << f.first << "-" << f.last;
    }
}

TEST_F(LabelFits, ALongNameIsCaught) {
    LayoutLabel button;
    button.layout = "UI_Test";
    button.object = "Label";
    button.font = "TC-Bold";
    button.size = 28;
    button.plate = 280.0f;
    EXPECT_EQ(Check(button, "再挑戦", true), "");
    EXPECT_NE(Check(button, "マネージャーのスーツをコンティニュー", true), "");
    EXPECT_NE(Check(button, "Continue the Fight Against the Boss", false), "");

    LayoutLabel start = button;
    start.layout = "UI003_Title";
    start.object = "Label_start";
    EXPECT_EQ(Check(start, "Tap to Start", false), "") << "shrinks to fit";
    EXPECT_NE(Check(start, "Tap Anywhere on the Screen to Start Playing", false), "") << "past the smallest size";

    LayoutLabel bubble;
    bubble.font = "TC-Bold";
    bubble.size = 24;
    bubble.maxWidth = 120.0f;
    EXPECT_EQ(Check(bubble, "Is this blue too blue?", false), "");
    EXPECT_NE(Check(bubble, "Supercalifragilisticexpialidocious", false), "");

    const FilledLabel& suit = kFilled[1];
    EXPECT_EQ(CheckFilled(button, suit, "管理職スーツ", true), "");
    EXPECT_NE(CheckFilled(button, suit, "プレゼンテーション用の勝負服セット", true), "");
    EXPECT_NE(CheckFilled(button, suit, "Extra-Large Night-Owl Headphones", false), "");
}

// The message box stacks its title, its wrapped message and its buttons: the
// longest message in each language keeps clear of the title above and the
// buttons below.
TEST_F(LabelFits, AMessageKeepsClearOfItsTitleAndItsButtons) {
    std::ifstream in(fs::path(BRX_SOURCE_DIR) / "content" / "layouts" / "UI008_Msg.json");
    const json doc = json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    const json* obj = nullptr;
    for (const json& c : doc["root"]["children"])
        if (c.value("name", "") == "Obj") obj = &c;
    ASSERT_NE(obj, nullptr);
    float titleY = 0, bodyY = 0, buttonY = 0, bodyWidth = 0;
    int titleSize = 0, bodySize = 0;
    for (const json& c : (*obj)["children"]) {
        const std::string name = c.value("name", "");
        const float y = c["position"][1].get<float>();
        const json& label = c["components"][0];
        if (name == "Label_title") titleY = y, titleSize = label.value("fontSize", 32);
        if (name == "Label_mission") bodyY = y, bodySize = label.value("fontSize", 32), bodyWidth = label.value("maxWidth", 0.0f);
        if (name == "icon_hook") buttonY = y;
    }
    ASSERT_GT(titleSize, 0);
    ASSERT_GT(bodySize, 0);
    // The round buttons: 88 high, drawn at their sprite's size.
    constexpr float kButtonHalf = 44.0f;
    struct Column {
        int column;
        const char* name;
        const char* font;
        const char* bold;
    };
    constexpr Column kColumns[] = {
        {0, "tc", engine::fonts::kTraditionalChinese, engine::fonts::kTraditionalChineseBold},
        {1, "sc", engine::fonts::kSimplifiedChinese, engine::fonts::kSimplifiedChineseBold},
        {2, "jp", engine::fonts::kJapanese, engine::fonts::kJapaneseBold},
        {3, "en", "TC", "TC-Bold"},
    };
    for (const Column& c : kColumns) {
        for (int title = 30100; title <= 30120; title += 2) {
            engine::TextBlock t = Block(rows[title].Column(c.column), c.bold, titleSize);
            engine::TextBlock b = Block(rows[title + 1].Column(c.column), c.font, bodySize);
            b.maxWidth = bodyWidth;
            const float titleBottom = titleY - cache.Measure(t).height / 2;
            const float bodyHalf = cache.Measure(b).height / 2;
            EXPECT_LE(bodyY + bodyHalf, titleBottom) << title + 1 << " " << c.name << " runs into its title";
            EXPECT_GE(bodyY - bodyHalf, buttonY + kButtonHalf) << title + 1 << " " << c.name << " runs into the buttons";
        }
    }
}

#endif  // BRX_HAVE_SDL

}  // namespace
}  // namespace brindlex::testing
