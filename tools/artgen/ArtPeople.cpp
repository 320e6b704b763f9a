// The people and animals of the main screen: colleagues, the boss, the bird and its bag.
#include <cmath>
#include <string>

#include "Catalog.h"
#include "People.h"

namespace artgen {

// Registers the colleagues, the boss, the courier bird with its bag, and the glow behind the bag.
// All figures are delegated to shared drawing functions, whose flag or number selects the pose or
// person; just the glow is painted in place. The figure callbacks ignore the size they are given,
// so a new width or height here would change the canvas but not scale the figure.
void AddPeopleArt(Catalog& c) {
    const char* who[4] = {"designer with a pink bun and a drawing tablet", "bearded programmer in a beanie with a mug",
                          "planner with glasses and a clipboard", "the office cat with a staff badge"};
    // The number i picks the name, the description and the figure at once, so who must keep the
    // order that DrawColleague uses.
    for (int i = 1; i <= 4; ++i)
        c.Add({"npc", "NPC0" + std::to_string(i), 220, 300, std::string("colleague: ") + who[i - 1],
               "main screen background figures (Sprite_Animals)", [i](cairo_t* cr, int, int) { DrawColleague(cr, i); }});
    c.Add({"boss", "boss02a", 360, 420, "the boss in a red suit, arms crossed, frowning", "main screen boss (Obj_Boss)",
           [](cairo_t* cr, int, int) { DrawBoss(cr, false); }});
    c.Add({"boss", "boss02b", 360, 420, "the boss shouting and pointing, steam puffs", "main screen boss (Obj_Boss)",
           [](cairo_t* cr, int, int) { DrawBoss(cr, true); }});
    c.Add({"npc", "bird", 180, 140, "courier bird in a red cap, wings up", "main screen bird (Obj_Bird_Base)",
           [](cairo_t* cr, int, int) { DrawBird(cr, false); }});
    c.Add({"npc", "bird_flap", 180, 140, "courier bird, wings down (second flap frame)", "main screen bird animation",
           [](cairo_t* cr, int, int) { DrawBird(cr, true); }});
    c.Add({"npc", "bonus_bag", 110, 120, "the bird's sack with a diamond badge", "main screen bonus bag (bonus)",
           [](cairo_t* cr, int, int) { DrawBonusBag(cr); }});
    c.Add({"npc", "bonus_light", 200, 200, "golden glow with rays", "bonus bag light effect (light)",
           [](cairo_t* cr, int w, int h) {
               double cx = w / 2.0, cy = h / 2.0;
               for (int i = 0; i < 12; ++i) {
                   // Twelve rays, one every 30 degrees, each 0.24 radians (about 14 degrees) wide.
                   // Starting at the centre makes the arc close into a wedge.
                   double a = i * M_PI / 6;
                   cairo_new_path(cr);
                   cairo_move_to(cr, cx, cy);
                   cairo_arc(cr, cx, cy, w / 2.0 - 2, a - 0.12, a + 0.12);
                   cairo_close_path(cr);
                   cairo_set_source_rgba(cr, 1, 0.85, 0.35, 0.45);
                   cairo_fill(cr);
               }
               // The alpha falls to 0 at w / 2 and stays there beyond it, so painting the whole
               // surface leaves the corners clear and blends the rays into a soft core.
               cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w / 2.0);
               cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.95);
               cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 0.88, 0.4, 0.6);
               cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.3, 0);
               cairo_set_source(cr, p);
               cairo_paint(cr);
               // The context holds its own reference to the pattern, so this only releases ours.
               cairo_pattern_destroy(p);
           }});
}

}  // namespace artgen
