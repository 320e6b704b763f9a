// brindlex-save: prints a save or cool-down file as JSON, or checks it; the
// file name or --kind says which of the two it is.
#include <iostream>

#include "persist/SaveFileReport.h"

int main(int argc, char** argv) { return brindlex::SaveFileReport::Run(argc, argv, std::cout, std::cerr); }
