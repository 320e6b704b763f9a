// What a download operation finds when an earlier one was stopped halfway:
// a screen change stops frame tasks, but a writer thread it started runs on.

#include "DownloadTestFixture.h"

namespace {

using brindlex::EDownLoadStep;
using brindlex::RMSDownLoad;
using brindlex::ZLibUtil;
using dltest::DownloadTest;

TEST_F(DownloadTest, AStoppedBatchsWriterKeepsTheUnpackBufferUntilItIsDone) {
    // Close to the 11 MiB buffer, so that the writer is still inflating and
    // hashing when the next operation starts.
    const auto payload = dltest::Pattern(static_cast<std::size_t>(ZLibUtil::BUFFER_SIZE) - 1024, 3);
    Content().Package("big.pkg", payload, 1);
    Content().Publish();
    LoadLists();
    ASSERT_EQ(RMSDownLoad::DownloadDataDic().Size(), 1u);

    brindlex::CoroutineManager::StartCoroutineEx(RMSDownLoad::DownloadFiles(), false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!RMSDownLoad::IsWriting() && std::chrono::steady_clock::now() < deadline) {
        mWorld.Step();
        mClock.Advance(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(RMSDownLoad::IsWriting());
    brindlex::CoroutineManager::StopAllCoroutineEx();

    // The stopped batch emptied the download set: nothing is left to fetch,
    // and the operation releases the buffer the writer is using.
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(std::string(brindlex::ToString(RMSDownLoad::DownloadStep())), "EnterGame");
    EXPECT_FALSE(RMSDownLoad::IsWriting());
    // The writer finished its file with its buffer intact.
    EXPECT_EQ(dltest::ReadFile(ContentDir() / "big.pkg"), payload);
}

}  // namespace
