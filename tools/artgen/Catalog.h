#pragma once
// Every picture the game loads, with its folder, size and a short note.
// Families register their pictures from parameters; main renders them all.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

using DrawFn = std::function<void(cairo_t* cr, int w, int h)>;

struct ArtItem {
    std::string folder;  // lower-case folder below Resources/
    std::string name;    // resource name, exact case; the file is <name>.png
    int w = 0, h = 0;
    std::string what;   // what it shows
    std::string where;  // where the game uses it
    DrawFn draw;
    bool opaque = false;  // full-screen pictures have no transparent pixels
};

class Catalog {
public:
    void Add(ArtItem item) { mItems.push_back(std::move(item)); }
    const std::vector<ArtItem>& Items() const { return mItems; }

private:
    std::vector<ArtItem> mItems;
};

// One function per family.
void AddOfficeArt(Catalog& c);
void AddUiArt(Catalog& c);
void AddIconArt(Catalog& c);
void AddTabArt(Catalog& c);
void AddCharacterArt(Catalog& c);
void AddPeopleArt(Catalog& c);
void AddBackgroundArt(Catalog& c);
void AddMemoryArt(Catalog& c);
void AddEffectArt(Catalog& c);
void AddStoryArt(Catalog& c);
void AddMenuArt(Catalog& c);

Catalog BuildCatalog();

// Markdown table: where each of Po's layers sits, for the screen layout.
std::string CharacterAnchorsTable();

}  // namespace artgen
