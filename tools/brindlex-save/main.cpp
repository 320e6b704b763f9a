// brindlex-save: prints a save or cool-down file as JSON, or checks it.
#include <iostream>

#include "persist/SaveFileReport.h"

int main(int argc, char** argv) { return brindlex::SaveFileReport::Run(argc, argv, std::cout, std::cerr); }
