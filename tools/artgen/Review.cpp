/*
 * Composes finished PNG sprites into two pictures: a mock main screen and a grid of dressed
 * characters. Sprites loads and owns the images, Put maps screen coordinates to pixels, and PutPo
 * and PutHands stack one character's layers. The order of calls is the stacking order. A sprite
 * that fails to load is skipped and noted, so the remaining drawing still goes ahead before
 * WriteReviewPictures returns false.
 */
#include "Review.h"

#include <cairo.h>

#include <map>

#include "Character.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

// Get lends a pointer that stays valid until this object is destroyed; callers must not destroy it
// themselves.
class Sprites {
public:
    explicit Sprites(fs::path root) : mRoot(std::move(root)) {}
    ~Sprites() {
        for (auto& [k, s] : mCache) cairo_surface_destroy(s);
    }
    cairo_surface_t* Get(const std::string& folder, const std::string& name) {
        std::string key = folder + "/" + name;
        auto it = mCache.find(key);
        if (it != mCache.end()) return it->second;
        cairo_surface_t* s = cairo_image_surface_create_from_png((mRoot / folder / (name + ".png")).c_str());
        // Cairo reports a failed load through an error surface, not a null pointer, so the status
        // has to be checked.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            mMissing += key + " ";
            cairo_surface_destroy(s);
            s = nullptr;
        }
        // Failures are stored too, as null, so a missing file is tried and listed once even when
        // both hands ask for it. The destructor can pass them on because cairo_surface_destroy
        // ignores null.
        mCache[key] = s;
        return s;
    }
    const std::string& Missing() const { return mMissing; }

private:
    fs::path mRoot;
    std::map<std::string, cairo_surface_t*> mCache;
    std::string mMissing;
};

// Places a sprite with its centre at canvas (x, y): origin at the screen centre, y up.
void Put(cairo_t* cr, Sprites& sp, const std::string& folder, const std::string& name, double x, double y,
         double scaleX = 1, double scaleY = 1, double alpha = 1) {
    cairo_surface_t* s = sp.Get(folder, name);
    if (!s) return;
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_save(cr);
    // Half of 720 by 1280 moves the origin to the centre and the minus flips y: the desk at 0,
    // -250 lands at pixel 360, 890.
    cairo_translate(cr, 360 + x, 640 - y);
    cairo_scale(cr, scaleX, scaleY);
    // Centring the image on the origin makes scaling work about its middle, so a negative scaleX
    // mirrors it in place.
    cairo_set_source_surface(cr, s, -w / 2.0, -h / 2.0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Offsets from the body centre are flipped in y for Put and scaled by s. Zero in makeup, popart or
// hat means that layer is left out.
void PutPo(cairo_t* cr, Sprites& sp, int suit, double x, double y, double s) {
    SuitLook l = LookForSuit(suit);
    auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    auto at = [&](const std::string& name, const LayerBox&, double cx, double cy, double flip = 1) {
        Put(cr, sp, "character", name, x + (cx - kBodyBox.cx) * s, y + (kBodyBox.cy - cy) * s, s * flip, s);
    };
    at("body_" + two(l.body), kBodyBox, kBodyBox.cx, kBodyBox.cy);
    at("eye_" + two(l.eye), kEyeBox, kEyeBox.cx, kEyeBox.cy);
    at("eyebow_00", kEyebrowBox, kEyebrowBox.cx, kEyebrowBox.cy);
    at("mouth_" + two(l.mouth), kMouthBox, kMouthBox.cx, kMouthBox.cy);
    if (l.makeup) at("makeup_" + two(l.makeup), kMakeupBox, kMakeupBox.cx, kMakeupBox.cy);
    if (l.popart) at("popart_12", kHatBox, kHatBox.cx, kHatBox.cy);
    if (l.hat) at("hat_" + two(l.hat), kHatBox, kHatBox.cx, kHatBox.cy);
}

// Being separate from PutPo lets desk items be painted between body and hands; both calls need the
// same x, y and s to line up. One sprite serves both hands, mirrored by -s.
void PutHands(cairo_t* cr, Sprites& sp, int suit, double x, double y, double s) {
    SuitLook l = LookForSuit(suit);
    std::string name = std::string("hand_") + (l.hand < 10 ? "0" : "") + std::to_string(l.hand);
    Put(cr, sp, "character", name, x + (kHandRightX - kBodyBox.cx) * s, y + (kBodyBox.cy - kHandY) * s, s, s);
    Put(cr, sp, "character", name, x + (kHandLeftX - kBodyBox.cx) * s, y + (kBodyBox.cy - kHandY) * s, -s, s);
}

bool Save(cairo_surface_t* s, const fs::path& p, std::string& error) {
    if (cairo_surface_write_to_png(s, p.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + p.string();
        return false;
    }
    return true;
}

}  // namespace

bool WriteReviewPictures(const fs::path& resources, const fs::path& outDir, std::string& error) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    Sprites sp(resources);

    // The main screen as the layout is meant to stack it.
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 720, 1280);
    cairo_t* cr = cairo_create(screen);
    Put(cr, sp, "bg", "BG_154", 0, 0);
    Put(cr, sp, "npc", "NPC01", -230, 150, 0.8, 0.8);
    Put(cr, sp, "ui", "bubble", -170, 300, 0.8, 0.8);
    Put(cr, sp, "npc", "bird", 210, 420, 0.9, 0.9);
    Put(cr, sp, "npc", "bonus_bag", 194, 346, 0.9, 0.9);
    PutPo(cr, sp, 11, 0, 20, 1.0);
    Put(cr, sp, "work", "desk", 0, -250);
    const char* sheets[6] = {"work01", "work03a", "work02", "work04", "work02a", "work01a"};
    // Three columns, two rows: the second row moves 20 right and 50 down, so i = 4 lands at 20,
    // -200.
    for (int i = 0; i < 6; ++i)
        Put(cr, sp, "work", sheets[i], -150 + (i % 3) * 150 + (i / 3) * 20, -150 - (i / 3) * 50, 0.7, 0.7);
    Put(cr, sp, "work", "keyboard", 0, -150 - 30, 0.9, 0.9);
    PutHands(cr, sp, 11, 0, 20, 1.0);
    Put(cr, sp, "ui", "icon_mobil_on", 280, -110, 0.8, 0.8);
    // top bar
    Put(cr, sp, "ui", "bar_frame", 40, 590);
    Put(cr, sp, "ui", "bar01c", 40, 590, 1, 0.8);
    Put(cr, sp, "ui", "icon_art", -200, 590, 0.8, 0.8);
    Put(cr, sp, "ui", "icon_coin", 260, 530, 0.5, 0.5);
    Put(cr, sp, "ui", "bold15", -290, 470, 0.7, 0.7);
    // skill buttons and menu
    for (int i = 0; i < 4; ++i) {
        Put(cr, sp, "ui", "btn_skill_frame", -270 + i * 150, -470, 0.9, 0.9);
        Put(cr, sp, "skill", std::string("icon_skill_0") + std::to_string(i + 1), -270 + i * 150, -470, 0.8, 0.8);
    }
    const char* menus[4] = {"btn_menu_skill", "btn_menu_album", "btn_menu_option", "btn_menu_shop"};
    for (int i = 0; i < 4; ++i) Put(cr, sp, "ui", menus[i], -270 + i * 180, -590, 0.7, 0.7);
    cairo_destroy(cr);
    bool ok = Save(screen, outDir / "main_screen.png", error);
    cairo_surface_destroy(screen);

    // Every suit dressed from the layer sprites, to catch layers that do not line up.
    cairo_surface_t* suits = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1200, 1000);
    cr = cairo_create(suits);
    cairo_set_source_rgb(cr, 0.96, 0.94, 0.9);
    cairo_paint(cr);
    for (int i = 0; i < 18; ++i) {
        // Put adds 360 to x and subtracts y from 640, so both are cancelled here to aim at pixels:
        // i = 7 puts suit 13 at 306, 500.
        double x = 110 + (i % 6) * 196 - 360, y = 640 - (170 + (i / 6) * 330);
        PutPo(cr, sp, i + 6, x, y, 0.55);
        PutHands(cr, sp, i + 6, x, y, 0.55);
    }
    cairo_destroy(cr);
    // Save stands before ok so that the second picture is written even if the first one failed.
    ok = Save(suits, outDir / "suits.png", error) && ok;
    cairo_surface_destroy(suits);
    // Missing sprites take precedence: their list replaces any earlier write error.
    if (!sp.Missing().empty()) {
        error = "review pictures miss: " + sp.Missing();
        return false;
    }
    return ok;
}

}  // namespace artgen
