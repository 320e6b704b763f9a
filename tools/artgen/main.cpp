// artgen: draws every picture of the game into <out>/<folder>/<name>.png.
//   artgen <out dir> [--jobs N] [--check-names NAMES.md] [--write-names NAMES.md] [--only TEXT]
//          [--review DIR]   (also writes review compositions of the finished sprites to DIR)
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Catalog.h"
#include "Review.h"

namespace fs = std::filesystem;
using artgen::ArtItem;

namespace {

const char* kBegin = "<!-- names:begin -->";
const char* kEnd = "<!-- names:end -->";

// The anchors table comes first, then one row per picture in catalog order. The check in main
// compares this text exactly, so a changed heading, space or order here makes stored tables out of
// date.
std::string NamesTable(const std::vector<ArtItem>& items) {
    std::ostringstream out;
    out << artgen::CharacterAnchorsTable() << "\n";
    out << "| Name | Size | Shows | Used by |\n|---|---|---|---|\n";
    for (const auto& it : items)
        out << "| " << it.folder << "/" << it.name << " | " << it.w << "x" << it.h << " | " << it.what << " | "
            << it.where << " |\n";
    return out.str();
}

// Binary mode keeps line endings as they are, which the exact table comparison relies on. A file
// that cannot be opened gives false and leaves text alone.
bool ReadFile(const fs::path& p, std::string& text) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

// The generated table sits between two markers; everything else in the file is prose.
bool SplitNamesFile(const std::string& text, std::string& before, std::string& table, std::string& after) {
    // With "A", the begin marker, a newline, "T", the end marker and "B", b is 1 and the
    // 20-character marker puts tableStart at 21, then 22 past the newline. before keeps the begin
    // marker and newline, table is "T", and after starts with the end marker, so joining the three
    // restores the file.
    auto b = text.find(kBegin);
    auto e = text.find(kEnd);
    if (b == std::string::npos || e == std::string::npos || e < b) return false;
    size_t tableStart = b + std::string(kBegin).size();
    if (tableStart < text.size() && text[tableStart] == '\n') ++tableStart;
    before = text.substr(0, tableStart);
    table = text.substr(tableStart, e - tableStart);
    after = text.substr(e);
    return true;
}

// Full-screen pictures must cover every pixel: a hole would show whatever lies behind.
bool FullyOpaque(cairo_surface_t* s) {
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y) {
        // Rows are stride bytes apart, which may be more than w * 4, so the offset is taken in
        // bytes before the cast. ARGB32 pixels are native 32-bit values with alpha on top:
        // 0xFF102030 passes, 0x80102030 does not.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// True at the first pixel with any alpha, so a single faint dot counts; only a fully transparent
// picture gives false.
bool HasInk(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0) return true;
    }
    return false;
}

// Workers run this at the same time, each on its own surface, so item.draw must not change shared
// state without a lock. Failures set ok instead of returning, so both Cairo objects are still
// released at the end.
bool Render(const ArtItem& item, const fs::path& outDir, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, item.w, item.h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    item.draw(cr, item.w, item.h);
    bool ok = true;
    // Cairo errors stick to the context, so one look after drawing catches a failure in an earlier
    // call, a failed surface included.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        error = item.name + ": drawing failed: " + cairo_status_to_string(cairo_status(cr));
        ok = false;
    } else if (!HasInk(surface)) {
        error = item.name + ": the picture came out empty";
        ok = false;
    } else if (item.opaque && !FullyOpaque(surface)) {
        error = item.name + ": a full-screen picture has transparent pixels";
        ok = false;
    }
    if (ok) {
        fs::path file = outDir / item.folder / (item.name + ".png");
        fs::path tmp = file;
        // Written beside the target and then renamed, so a failed write does not leave half a
        // picture under the final name. The folder must exist already; main creates it.
        tmp += ".tmp";
        cairo_status_t st = cairo_surface_write_to_png(surface, tmp.c_str());
        std::error_code ec;
        if (st != CAIRO_STATUS_SUCCESS) {
            error = file.string() + ": " + cairo_status_to_string(st);
            ok = false;
        } else {
            fs::rename(tmp, file, ec);
            if (ec) {
                error = file.string() + ": " + ec.message();
                ok = false;
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

// Checks the catalog and the names file before any drawing, then prepares folders, draws on a pool
// of threads and reports. Exit code 2 means bad arguments, 1 a failure later on, 0 success.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: artgen <out dir> [--jobs N] [--check-names NAMES.md] [--write-names NAMES.md] "
                     "[--only TEXT] [--review DIR]\n");
        return 2;
    }
    fs::path outDir = argv[1];
    // hardware_concurrency may return 0 when the count is unknown.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::string checkNames, writeNames, only, review;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--jobs") {
            try {
                // A missing value reaches stoi as an empty string and throws; 0 or a negative
                // number becomes 1.
                jobs = static_cast<unsigned>(std::max(1, std::stoi(next())));
            } catch (...) {
                std::fprintf(stderr, "artgen: --jobs needs a number\n");
                return 2;
            }
        } else if (a == "--check-names") {
            checkNames = next();
        } else if (a == "--write-names") {
            writeNames = next();
        } else if (a == "--review") {
            review = next();
        } else if (a == "--only") {
            only = next();
        } else {
            std::fprintf(stderr, "artgen: unknown option %s\n", a.c_str());
            return 2;
        }
    }

    auto start = std::chrono::steady_clock::now();
    artgen::Catalog catalog = artgen::BuildCatalog();
    const auto& items = catalog.Items();

    // Names must be unique across folders: the resource map looks pictures up by name alone.
    std::set<std::string> seen;
    std::map<std::string, std::set<std::string>> byFolder;
    for (const auto& it : items) {
        if (!seen.insert(it.name).second) {
            std::fprintf(stderr, "artgen: picture name %s is used twice\n", it.name.c_str());
            return 1;
        }
        if (it.w <= 0 || it.h <= 0 || !it.draw) {
            std::fprintf(stderr, "artgen: picture %s has no size or no drawing\n", it.name.c_str());
            return 1;
        }
        byFolder[it.folder].insert(it.name + ".png");
    }

    std::string table = NamesTable(items);
    if (!writeNames.empty()) {
        std::string text, before, old, after;
        if (!ReadFile(writeNames, text) || !SplitNamesFile(text, before, old, after)) {
            std::fprintf(stderr, "artgen: %s lacks the names markers\n", writeNames.c_str());
            return 1;
        }
        // The temporary stream closes at the end of this statement, so a check of the same file
        // below reads the new text.
        std::ofstream(writeNames, std::ios::binary) << before << table << after;
    }
    if (!checkNames.empty()) {
        std::string text, before, old, after;
        if (!ReadFile(checkNames, text) || !SplitNamesFile(text, before, old, after)) {
            std::fprintf(stderr, "artgen: cannot read the names table in %s\n", checkNames.c_str());
            return 1;
        }
        if (old != table) {
            std::fprintf(stderr,
                         "artgen: %s is out of date with the pictures; run artgen <dir> --write-names %s\n",
                         checkNames.c_str(), checkNames.c_str());
            return 1;
        }
    }

    std::error_code ec;
    for (const auto& [folder, names] : byFolder) {
        fs::create_directories(outDir / folder, ec);
        if (ec) {
            std::fprintf(stderr, "artgen: cannot create %s: %s\n", (outDir / folder).c_str(), ec.message().c_str());
            return 1;
        }
        // Drop pictures that are no longer drawn, so renamed sprites do not linger in the data.
        if (only.empty()) {
            // Compares with the whole catalog, and only in folders it still uses. A run with
            // --only leaves old files alone.
            for (const auto& entry : fs::directory_iterator(outDir / folder, ec)) {
                auto fname = entry.path().filename().string();
                if (entry.path().extension() == ".png" && !names.count(fname)) fs::remove(entry.path(), ec);
            }
        }
    }

    // Holds pointers into items, so the catalog must stay unchanged until the threads have joined.
    std::vector<const ArtItem*> todo;
    for (const auto& it : items)
        if (only.empty() || it.name.find(only) != std::string::npos) todo.push_back(&it);

    std::atomic<size_t> nextIdx{0};
    std::atomic<bool> failed{false};
    std::mutex errMutex;
    auto worker = [&]() {
        for (;;) {
            // Hands out each index once. Three pictures and two threads take 0 to 4, and the two
            // indices past the end stop one worker each.
            size_t i = nextIdx.fetch_add(1);
            if (i >= todo.size()) return;
            std::string error;
            if (!Render(*todo[i], outDir, error)) {
                // The lock keeps error lines apart; the worker then carries on with the next
                // picture.
                std::lock_guard<std::mutex> lock(errMutex);
                std::fprintf(stderr, "artgen: %s\n", error.c_str());
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned j = 0; j < std::min<size_t>(jobs, todo.size()); ++j) pool.emplace_back(worker);
    for (auto& t : pool) t.join();

    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("artgen: %zu pictures in %.2f s with %u jobs\n", todo.size(), secs, jobs);
    // The review is given the output folder, so it waits for the join and for a run without
    // failures.
    if (!failed && !review.empty()) {
        std::string error;
        if (!artgen::WriteReviewPictures(outDir, review, error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
    }
    return failed ? 1 : 0;
}
