// brxpack <resources folder> <ResMagData.txt> <server root> [--unpacked <folder>] [--version N]
// Writes the data-server content root of the built resources.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/ContentPacker.h"
#include "services/ServiceSettings.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: brxpack <resources folder> <ResMagData.txt> <server root> "
                     "[--unpacked <folder>] [--version N]\n");
        return 2;
    }
    // The map is scrambled with the byte of the build's settings, which the
    // content build names through BRINDLEX_SETTINGS.
    if (std::getenv("BRINDLEX_SETTINGS"))
        brindlex::ServiceSettings::SetCurrent(brindlex::ServiceSettings::LoadForRun());
    brindlex::PackOptions options;
    options.resourcesDir = argv[1];
    options.mapFile = argv[2];
    options.outRoot = argv[3];
    for (int i = 4; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--unpacked") {
            options.unpackedRoot = argv[i + 1];
        } else if (flag == "--version") {
            char* end = nullptr;
            options.version = std::strtoll(argv[i + 1], &end, 10);
            if (!end || *end != '\0' || options.version < 0) {
                std::fprintf(stderr, "brxpack: bad version %s\n", argv[i + 1]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "brxpack: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if ((argc - 4) % 2 != 0) {
        std::fprintf(stderr, "brxpack: option without a value\n");
        return 2;
    }
    std::vector<std::string> errors;
    int packages = 0;
    const bool ok = brindlex::PackContent(options, errors, &packages);
    for (const auto& e : errors) std::fprintf(stderr, "brxpack: %s\n", e.c_str());
    if (!ok) return 1;
    std::printf("brxpack: %d packages -> %s\n", packages, options.outRoot.c_str());
    return 0;
}
