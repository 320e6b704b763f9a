// contactsheet: one review page (or several) of every PNG below a folder, each with its name.
//   contactsheet <Resources dir> <out.png> [--per-page N]
// Extra pages are written next to out.png as out_2.png, out_3.png, ...
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kCols = 8;
constexpr int kCell = 176;
constexpr int kLabel = 34;
constexpr int kPad = 8;

// The two-tone pattern lets transparent parts of a picture show. Tiles are 12 pixels, so a box of
// 160 needs 14 of them, 168 pixels, and the clip cuts off the extra 8.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * 12 < h; ++j)
        for (int i = 0; i * 12 < w; ++i) {
            bool dark = (i + j) % 2;
            cairo_set_source_rgb(cr, dark ? 0.80 : 0.90, dark ? 0.80 : 0.90, dark ? 0.84 : 0.94);
            cairo_rectangle(cr, x + i * 12, y + j * 12, 12, 12);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

// Wraps between any characters, because a long path without spaces would otherwise run into the
// next cell. Pango measures in its own units, hence the scaled width.
void Label(cairo_t* cr, const std::string& text, double x, double y, double w) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string("Noto Sans CJK JP 8");
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_width(layout, static_cast<int>(w * PANGO_SCALE));
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

// For out.png, page 1 keeps the name and page 2 becomes out_2.png in the same folder.
fs::path PagePath(const fs::path& out, int page) {
    if (page == 1) return out;
    fs::path p = out;
    p.replace_filename(out.stem().string() + "_" + std::to_string(page) + out.extension().string());
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: contactsheet <Resources dir> <out.png> [--per-page N]\n");
        return 2;
    }
    fs::path dir = argv[1], out = argv[2];
    // 96 pictures fill 12 rows of 8, a page of 1408 by 2520 pixels.
    size_t perPage = 96;
    // Read only as the third argument. Text that is no number gives 0, which is raised to 1
    // because the page count divides by it.
    if (argc >= 5 && std::string(argv[3]) == "--per-page") perPage = std::max(1, std::atoi(argv[4]));

    std::vector<fs::path> files;
    std::error_code ec;
    // The error code keeps a bad folder from throwing. An error partway also ends the loop and is
    // reported below like an empty folder. The extension test is case-sensitive.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".png") files.push_back(it->path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "contactsheet: no pictures under %s\n", dir.c_str());
        return 1;
    }
    // Directory order is unspecified; sorting keeps the pages the same between runs.
    std::sort(files.begin(), files.end());

    // Rounds up: 200 files at 96 a page make 3 pages, the last with 8 files and so a single row.
    int pages = static_cast<int>((files.size() + perPage - 1) / perPage);
    for (int page = 1; page <= pages; ++page) {
        size_t first = (page - 1) * perPage, last = std::min(files.size(), first + perPage);
        int count = static_cast<int>(last - first);
        int rows = (count + kCols - 1) / kCols;
        int W = kCols * kCell, H = rows * (kCell + kLabel);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (int i = 0; i < count; ++i) {
            const fs::path& f = files[first + i];
            double x = (i % kCols) * kCell, y = (i / kCols) * (kCell + kLabel);
            double box = kCell - 2 * kPad;
            Checker(cr, x + kPad, y + kPad, box, box);
            // On failure cairo returns a surface carrying an error status, not null, so it can be
            // queried and destroyed either way.
            cairo_surface_t* pic = cairo_image_surface_create_from_png(f.c_str());
            std::string name = fs::relative(f, dir, ec).replace_extension().string();
            if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
                int pw = cairo_image_surface_get_width(pic), ph = cairo_image_surface_get_height(pic);
                // The smaller ratio fits both sides: a 320x80 picture in the 160 box gets 0.5,
                // becomes 160x40 and is moved down 60 to the middle. Small pictures are enlarged
                // the same way.
                double s = std::min(box / pw, box / ph);
                cairo_save(cr);
                // Moved before scaling, so the offset stays in page pixels.
                cairo_translate(cr, x + kPad + (box - pw * s) / 2, y + kPad + (box - ph * s) / 2);
                cairo_scale(cr, s, s);
                cairo_set_source_surface(cr, pic, 0, 0);
                // The filter belongs to the current source pattern, so it has to follow the call
                // that sets the picture.
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
                name += " " + std::to_string(pw) + "x" + std::to_string(ph);
            } else {
                name += " (unreadable)";
            }
            cairo_surface_destroy(pic);
            Label(cr, name, x + 2, y + kCell - 6, kCell - 4);
        }
        cairo_destroy(cr);
        fs::path p = PagePath(out, page);
        cairo_status_t st = cairo_surface_write_to_png(surface, p.c_str());
        cairo_surface_destroy(surface);
        // Stops at the first page that fails; earlier pages stay on disk.
        if (st != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "contactsheet: cannot write %s\n", p.c_str());
            return 1;
        }
        std::printf("%s: %d pictures\n", p.c_str(), count);
    }
    return 0;
}
