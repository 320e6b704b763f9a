/*
 * Gives four catalog hooks empty bodies, so they add nothing.
 */
#include "Catalog.h"
namespace artgen {
void AddCharacterArt(Catalog&) {}
void AddPeopleArt(Catalog&) {}
void AddBackgroundArt(Catalog&) {}
void AddMemoryArt(Catalog&) {}
}
