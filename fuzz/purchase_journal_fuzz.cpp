// The purchase journal and its backup as found at start-up: what is read is
// within the journal's limits, and a purchase recorded over it reads back with
// everything that was there.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "services/PurchaseJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::QuietLog();
    fuzzsupport::ClearScratch();
    fuzzsupport::Splitter split(data, size);
    const auto folder = fuzzsupport::ScratchDir();
    const auto path = folder / brindlex::PurchaseJournal::kFileName;
    const std::string main = split.Part();
    fuzzsupport::WriteFile(path, fuzzsupport::Span(reinterpret_cast<const std::uint8_t*>(main.data()), main.size()));
    fuzzsupport::WriteFile(path.string() + ".bak", split.Rest());

    brindlex::PurchaseJournal journal(folder.string());
    const bool loaded = journal.Load();
    for (const auto& e : journal.Pending())
        fuzzsupport::Require(!e.transactionId.empty() && !e.productId.empty(), "pending purchase without ids");
    if (!loaded) {
        fuzzsupport::Require(journal.Pending().empty(), "unreadable journal with pending purchases");
        return 0;
    }

    const auto before = journal.Pending();
    const std::string id = journal.Record("com.brindlex.office.g.d99", 1700000000);
    if (id.empty()) return 0;
    // A new purchase must never share an id with one the journal knew.
    for (const auto& e : before) fuzzsupport::Require(e.transactionId != id, "new purchase reuses a pending id");
    fuzzsupport::Require(!journal.IsConsumed(id), "new purchase reuses a consumed id");
    fuzzsupport::Require(journal.IsPending(id), "recorded purchase not pending");
    brindlex::PurchaseJournal again(folder.string());
    fuzzsupport::Require(again.Load(), "written journal does not read back");
    auto expected = before;
    expected.push_back({id, "com.brindlex.office.g.d99"});
    fuzzsupport::Require(again.Pending() == expected, "written journal reads back different");
    fuzzsupport::Require(journal.MarkConsumed(id) != brindlex::PurchaseJournal::Consume::Unknown,
                         "recorded purchase unknown");
    return 0;
}
