// The built pictures match the published name list, and every picture name the
// game asks for is in that list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One row of the name table, with the picture path split at its slash and the size in pixels.
struct Entry {
    std::string folder, name;
    int w = 0, h = 0;
};

// Reads the rows between the two markers, in file order. If the list can't be opened, the first
// getline fails and the result is empty, not an error; the count check in the first test turns
// that into a failure.
std::vector<Entry> ReadNames() {
    std::ifstream in(fs::path(BRX_SOURCE_DIR) / "content/art/NAMES.md");
    std::vector<Entry> out;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line.find("<!-- names:begin -->") != std::string::npos) {
            inTable = true;
            continue;
        }
        if (line.find("<!-- names:end -->") != std::string::npos) break;
        // Finding a prefix with rfind at position 0 is a starts-with test. It drops text outside
        // the markers, lines that are not table rows, and the heading row.
        if (!inTable || line.rfind("| ", 0) != 0 || line.rfind("| Name", 0) == 0) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar makes cell 0 the name instead of an empty string. "|
        // character/hat_02 | 200x300 |" yields exactly two cells, since nothing follows the last
        // bar.
        std::stringstream ss(line.substr(1));
        std::string cell;
        while (std::getline(ss, cell, '|')) {
            // A blank cell has no first non-space, so it is stored as empty; passing npos to
            // substr as a start would throw.
            auto b = cell.find_first_not_of(' '), e = cell.find_last_not_of(' ');
            cells.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
        }
        if (cells.size() < 2) continue;
        Entry en;
        // A row without a slash, such as a ruler of dashes, is not a picture and is skipped. Only
        // the first slash splits; later ones stay in the name.
        auto slash = cells[0].find('/');
        if (slash == std::string::npos) continue;
        en.folder = cells[0].substr(0, slash);
        en.name = cells[0].substr(slash + 1);
        // Both numbers must parse: "720x1280" gives 720 and 1280, while "720" alone gives one
        // match and the row is left out.
        if (std::sscanf(cells[1].c_str(), "%dx%d", &en.w, &en.h) != 2) continue;
        out.push_back(en);
    }
    return out;
}

// Width and height from the IHDR chunk; false if the file is not a PNG.
bool PngSize(const fs::path& p, int& w, int& h) {
    std::ifstream in(p, std::ios::binary);
    // 24 bytes reach just far enough: 8 of signature, 4 of chunk length, 4 of chunk type at 12,
    // then width at 16 and height at 20. A shorter file fails the read and leaves w and h as they
    // were.
    unsigned char buf[24];
    if (!in.read(reinterpret_cast<char*>(buf), sizeof buf)) return false;
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!std::equal(sig, sig + 8, buf)) return false;
    if (std::string(reinterpret_cast<char*>(buf + 12), 4) != "IHDR") return false;
    // PNG stores numbers high byte first: 00 00 02 D0 is 2 * 256 + 208 = 720. Each byte is widened
    // to unsigned before the shift, so a high top byte can't overflow a signed int.
    auto be = [&](int o) {
        return static_cast<int>((uint32_t(buf[o]) << 24) | (uint32_t(buf[o + 1]) << 16) | (uint32_t(buf[o + 2]) << 8) |
                                uint32_t(buf[o + 3]));
    };
    w = be(16);
    h = be(20);
    return true;
}

// Keys on the name without its folder, so a name repeated in another folder would replace the
// earlier row. The uniqueness test guards this.
std::map<std::string, Entry> ByName(const std::vector<Entry>& v) {
    std::map<std::string, Entry> m;
    for (const auto& e : v) m[e.name] = e;
    return m;
}

// Picture names the game code builds or names directly.
std::vector<std::string> NamesTheGameUses() {
    std::vector<std::string> n = {
        "work01", "work02", "work03", "work04", "work01a", "work02a", "work03a", "work04a",
        "bar01b", "bar01c", "bar01d", "icon_planning", "icon_art", "icon_code", "bold14", "bold15", "bold16",
        "boss02a", "boss02b", "icon_mobil_on", "icon_mobil_off", "icon_bookmark", "icon_bookmark02",
        "btn_equipped", "btn_use", "icon_star01", "icon_star02", "unknow", "logo_tw", "logo_ch", "logo_jp",
        "logo_en", "btn_music_on", "btn_music_off", "btn_sound_on", "btn_sound_off", "icon_glade", "icon_mist",
        "icon_dimond", "icon_cup", "icon_pic", "icon_coin", "icon_skill01", "icon_skill02", "icon_skill03",
        "eyebow_00", "eye_00", "eye_09", "eye_10", "mouth_00", "mouth_10", "makeup_05", "makeup_09", "makeup_13"};
    for (int i = 1; i <= 4; ++i) n.push_back("NPC0" + std::to_string(i));
    // Ids below 10 get a leading zero: 2 becomes hat_02 and 11 becomes hat_11. Each layer has its
    // own id list because the gaps differ; hat skips 4, for example, while body has it.
    for (int hat : {2, 3, 5, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18}) n.push_back("hat_" + std::string(hat < 10 ? "0" : "") + std::to_string(hat));
    for (int b : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) n.push_back("body_" + std::string(b < 10 ? "0" : "") + std::to_string(b));
    for (int h : {1, 2, 3, 5, 6, 8, 9, 10, 13, 14, 15, 16, 18}) n.push_back("hand_" + std::string(h < 10 ? "0" : "") + std::to_string(h));
    for (int i = 1; i <= 23; ++i) n.push_back("icon_skill_" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    const int changeBg[11] = {1, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500};
    // Each base gives eight names: 50 yields BG_50, FL50 and BG_51 to BG_56. The bases lie at
    // least 49 apart, so the runs never overlap.
    for (int i = 0; i < 11; ++i) {
        n.push_back("BG_" + std::to_string(changeBg[i]));
        n.push_back("FL" + std::to_string(changeBg[i]));
        // Time index 0 is the still picture, 1 to 6 the times of day.
        for (int t = 1; t <= 6; ++t) n.push_back("BG_" + std::to_string(changeBg[i] + t));
    }
    for (int s : {0, 30, 50, 100, 150, 200, 300, 400, 500, 600, 800, 1000}) n.push_back("Lv" + std::to_string(s));
    const char* tabs[] = {"btn_01_D", "btn_01_N", "btn_02_D", "btn_02_N", "btn_03_D", "btn_03_N", "btn_03_N2",
                          "btn_04_D", "btn_04_N", "btn_04_N2", "btn_05_D", "btn_05_N"};
    // The empty suffix keeps the plain name beside its three language versions, so the 12 tabs
    // give 48 names.
    for (const char* t : tabs)
        for (const char* suffix : {"", "_ch", "_jp", "_en"}) n.push_back(std::string(t) + suffix);
    return n;
}

TEST(ArtNames, ListIsReadableAndNamesAreUnique) {
    auto names = ReadNames();
    // Stops the test here if the table is short, because the loop below would pass on an empty
    // list without checking anything.
    ASSERT_GT(names.size(), 300u) << "NAMES.md table missing or cut short";
    std::set<std::string> seen;
    for (const auto& e : names) {
        // The set holds names without folders, so two folders can't share a picture name. ByName
        // relies on that.
        EXPECT_TRUE(seen.insert(e.name).second) << "name listed twice: " << e.name;
        EXPECT_GT(e.w, 0) << e.name;
        EXPECT_GT(e.h, 0) << e.name;
        EXPECT_EQ(e.folder.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos)
            << "folders are lower case: " << e.folder;
    }
}

TEST(ArtNames, EveryListedPictureIsBuiltWithItsSize) {
    for (const auto& e : ReadNames()) {
        fs::path p = fs::path(BRX_BUILT_DATA_DIR) / "Resources" / e.folder / (e.name + ".png");
        int w = 0, h = 0;
        // A picture that can't be read ends the test at once, as it has no size to compare. Wrong
        // sizes are only noted, so one run reports them together.
        ASSERT_TRUE(PngSize(p, w, h)) << "missing or not a PNG: " << p;
        EXPECT_EQ(w, e.w) << p;
        EXPECT_EQ(h, e.h) << p;
    }
}

TEST(ArtNames, EveryNameTheGameUsesIsListed) {
    auto m = ByName(ReadNames());
    // Each missing name is reported without stopping, so one run shows the whole gap.
    for (const auto& n : NamesTheGameUses()) EXPECT_TRUE(m.count(n)) << "no picture named " << n;
}

TEST(ArtNames, SizesThatLayoutsRelyOn) {
    auto m = ByName(ReadNames());
    for (const auto& [name, e] : m) {
        if (name.rfind("BG_", 0) == 0) {
            EXPECT_EQ(e.w, 720) << name;
            EXPECT_EQ(e.h, 1280) << name;
        }
        // The length test comes first so that name[2] exists. The digit keeps the rule to names
        // like Lv30 and leaves out other names that start with Lv. The cast is needed because
        // isdigit is undefined for negative values.
        if (name.size() > 2 && name.rfind("Lv", 0) == 0 && std::isdigit(static_cast<unsigned char>(name[2]))) {
            EXPECT_EQ(e.w, 600) << name;
            EXPECT_EQ(e.h, 800) << name;
        }
    }
    // The four language versions of a word picture share size, so one layout fits them all.
    for (const auto& [name, e] : m) {
        for (const char* suffix : {"_ch", "_jp", "_en"}) {
            auto base = name + suffix;
            // Versions that are not listed are skipped, so a name with no translations passes.
            // Checking first also means the lookups below never insert into the map while it is
            // being walked.
            if (!m.count(base)) continue;
            EXPECT_EQ(m[base].w, e.w) << base;
            EXPECT_EQ(m[base].h, e.h) << base;
        }
    }
}

TEST(ArtNames, CharacterLayersLineUpAcrossSuits) {
    auto m = ByName(ReadNames());
    // One size per layer kind: the layout places each kind at one anchor for every suit.
    std::map<std::string, std::pair<int, int>> layer;
    for (const auto& [name, e] : m) {
        auto us = name.find('_');
        if (us == std::string::npos || e.folder != "character") continue;
        // The kind is the text before the first underscore: hat_02 gives "hat". eyebow_00 gives
        // "eyebow", which is not among the kinds below and so is left out.
        std::string kind = name.substr(0, us);
        if (kind != "hat" && kind != "body" && kind != "hand" && kind != "eye" && kind != "mouth" && kind != "makeup")
            continue;
        // The first picture of a kind, in name order, sets the size; emplace leaves it in place
        // and later ones are compared with it.
        auto [it, fresh] = layer.emplace(kind, std::make_pair(e.w, e.h));
        if (!fresh) {
            EXPECT_EQ(it->second.first, e.w) << name;
            EXPECT_EQ(it->second.second, e.h) << name;
        }
    }
    // All six kinds must have turned up, or a kind missing from the list would pass unchecked.
    EXPECT_EQ(layer.size(), 6u);
}

TEST(ArtNames, SplitPicturesHaveBothHalves) {
    auto m = ByName(ReadNames());
    int pairs = 0;
    for (const auto& [name, e] : m) {
        const std::string rgb = "_rgb";
        // The length test also keeps the subtraction from wrapping below zero. A name like
        // face_rgb passes and leads to face_alpha.
        if (name.size() <= rgb.size() || name.compare(name.size() - rgb.size(), rgb.size(), rgb) != 0) continue;
        std::string alpha = name.substr(0, name.size() - rgb.size()) + "_alpha";
        ASSERT_TRUE(m.count(alpha)) << alpha;
        EXPECT_EQ(m[alpha].w, e.w);
        EXPECT_EQ(m[alpha].h, e.h);
        // The resource map treats a folder starting with "character" as the home of split pictures.
        EXPECT_EQ(e.folder.rfind("character", 0), 0u) << name;
        ++pairs;
    }
    // Without at least one pair the loop would have proved nothing.
    EXPECT_GE(pairs, 1);
}

}  // namespace
