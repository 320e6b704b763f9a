// tablec KIND INPUT.tsv OUTPUT.bytes   compile a table (KIND: skill, maxskill, adreward)
// tablec check KIND INPUT.tsv          only check it
// Errors go to stderr as file:line:column: message; nothing is written then.
#include <cstdio>
#include <string>

#include "rules/GDataWriter.h"
#include "rules/TableCompiler.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: tablec KIND INPUT.tsv OUTPUT.bytes\n"
                 "       tablec check KIND INPUT.tsv\n"
                 "KIND is skill, maxskill or adreward\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace brindlex;
    const bool check = argc == 4 && std::string(argv[1]) == "check";
    if (!check && argc != 4) return Usage();
    const std::string kindName = check ? argv[2] : argv[1];
    const std::string input = check ? argv[3] : argv[2];
    const auto kind = TableKindFromName(kindName);
    if (!kind) return Usage();

    std::string text;
    if (!ReadTextFile(input, text)) {
        std::fprintf(stderr, "%s: cannot read the file\n", input.c_str());
        return 1;
    }
    const CompileResult result = CompileTable(*kind, text, input);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.ToString().c_str());
        return 1;
    }
    if (!check && !GDataWriter::SaveBytesToFile(argv[3], result.bytes)) {
        std::fprintf(stderr, "%s: cannot write the output\n", argv[3]);
        return 1;
    }
    std::printf("%s: %d %s records%s\n", input.c_str(), result.records, kindName.c_str(), check ? " ok" : "");
    return 0;
}
