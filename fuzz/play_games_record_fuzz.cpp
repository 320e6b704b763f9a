// The Play Games stand-in's record and its backup as found at start-up: the
// record read holds only real ids, and a completion written over it reads back
// as the same ids plus the new one.
#include <cstdint>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "services/PlayGamesRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    fuzzsupport::ClearScratch();
    fuzzsupport::Splitter split(data, size);
    const auto path = fuzzsupport::ScratchDir() / brindlex::PlayGamesRecord::kFileName;
    const std::string main = split.Part();
    fuzzsupport::WriteFile(path, fuzzsupport::Span(reinterpret_cast<const std::uint8_t*>(main.data()), main.size()));
    fuzzsupport::WriteFile(path.string() + ".bak", split.Rest());

    brindlex::PlayGamesRecord record(path.string());
    record.Load();
    for (const auto& id : record.Completed()) fuzzsupport::Require(!id.empty(), "empty id in the record");

    std::set<std::string> expected = record.Completed();
    const std::string added = "CgkIfuzz";
    if (!record.Complete(added)) return 0;
    expected.insert(added);
    brindlex::PlayGamesRecord again(path.string());
    again.Load();
    fuzzsupport::Require(again.Completed() == expected, "written record does not read back");
    return 0;
}
