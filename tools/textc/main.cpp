// textc INPUT.tsv OUTPUT.bytes   compile the common text table
// textc check INPUT.tsv          only check it
// Errors go to stderr as file:line:column: message; nothing is written then.
#include <cstdio>
#include <string>

#include "rules/GDataWriter.h"
#include "rules/TableCompiler.h"

int main(int argc, char** argv) {
    using namespace brindlex;
    const bool check = argc == 3 && std::string(argv[1]) == "check";
    if (!check && argc != 3) {
        std::fprintf(stderr, "usage: textc INPUT.tsv OUTPUT.bytes\n       textc check INPUT.tsv\n");
        return 2;
    }
    const std::string input = check ? argv[2] : argv[1];
    std::string text;
    if (!ReadTextFile(input, text)) {
        std::fprintf(stderr, "%s: cannot read the file\n", input.c_str());
        return 1;
    }
    const CompileResult result = CompileCommonStr(text, input);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", result.error.ToString().c_str());
        return 1;
    }
    if (!check && !GDataWriter::SaveBytesToFile(argv[2], result.bytes)) {
        std::fprintf(stderr, "%s: cannot write the output\n", argv[2]);
        return 1;
    }
    std::printf("%s: %d texts%s\n", input.c_str(), result.records, check ? " ok" : "");
    return 0;
}
