/*
 * Builds one catalog by running the family functions in turn; items keep the order of these calls.
 */
#include "Catalog.h"

namespace artgen {

Catalog BuildCatalog() {
    Catalog c;
    AddOfficeArt(c);
    AddUiArt(c);
    AddIconArt(c);
    AddTabArt(c);
    AddCharacterArt(c);
    AddPeopleArt(c);
    AddBackgroundArt(c);
    AddMemoryArt(c);
    AddEffectArt(c);
    AddStoryArt(c);
    AddMenuArt(c);
    return c;
}

}  // namespace artgen
