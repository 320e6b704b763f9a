/*
 * Runs the content download against a local server that serves bad lists, packs and responses,
 * then checks both the final step and the files left on disk. A test fills Content(), calls
 * Publish(), then LoadLists() and Run(DownloadFiles()); a behaviour such as a stall is set on the
 * server before the request it is meant for. RMSDownLoad keeps its step and queue in static state,
 * so tests with several rounds call Reset() between them. The last part sends random lists down
 * the same path and checks the queued paths and the resulting file tree.
 */
#include "DownloadTestFixture.h"

#include <random>

#include "engine/Log.h"

namespace {

using brindlex::EDownLoadStep;
using brindlex::RMSDownLoad;
using dltest::DownloadTest;
using Behaviour = testnet::TestHttpServer::Behaviour;
using SteadyClock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Gives the step as std::string, so that EXPECT_EQ compares text and a failure prints the step's
// name.
std::string StepName(EDownLoadStep s) { return brindlex::ToString(s); }

// Measures real time. The fixture's mClock cannot serve here, because Run() moves it by 1/60 s per
// frame however long the frame took.
double Seconds(SteadyClock::time_point since) {
    return std::chrono::duration<double>(SteadyClock::now() - since).count();
}

TEST_F(DownloadTest, ListPathsThatWouldLeaveTheDataFolderAreRefused) {
    // The process id keeps this name apart from that of another test process, so the check at the
    // end looks at a file that just this run could have made.
    const std::string absolute = (fs::temp_directory_path() / ("brx_escape_" + std::to_string(::getpid()) + ".pkg")).string();
    // Forms of a path that must be turned down: absolute, climbing with "..", backslashes, an
    // embedded NUL, a pack name and an empty one. The NUL case passes its length, 10, because a
    // plain literal would end at "ui/a".
    const std::vector<std::string> hostile = {
        absolute,
        "../escape.pkg",
        "ui/../../escape.pkg",
        "..",
        "ui\\..\\escape.pkg",
        std::string("ui/a\0b.pkg", 10),
        "../escapePNG.pkg",
        "",
    };
    for (const auto& path : hostile) Content().Line(path, 1, "");
    // The one valid line comes last, so the refusals before it must not end the reading of the
    // list.
    Content().Package("ui/fine.pkg", dltest::Pattern(40, 1), 1);
    Content().Publish();
    engine::LogCapture log;
    LoadLists();
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "GetListOver");
    // One error per refused line: eight here, and the valid line adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), static_cast<int>(hostile.size()));
    EXPECT_TRUE(log.Contains("outside the data folder"));
    ASSERT_EQ(RMSDownLoad::DownloadDataDic().Size(), 1u);
    EXPECT_EQ(RMSDownLoad::DownloadDataDic().Items()[0].filePath, "ui/fine.pkg");

    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "DownloadOver");
    EXPECT_EQ(Fetched().back(), "ui/fine.pkg");
    EXPECT_FALSE(fs::exists(absolute));
    EXPECT_FALSE(fs::exists(Tmp() / "persist/escape.pkg"));
    EXPECT_FALSE(fs::exists(Tmp() / "escape.pkg"));
    // The full listing also catches a stray file under a name that the checks above do not ask
    // for. FilesBelow() sorts by byte value, so the capital F of the list comes before "content".
    EXPECT_EQ(dltest::FilesBelow(Tmp() / "persist"),
              (std::vector<std::string>{"data/FileListData.txt", "data/content/ui/fine.pkg"}));
}

TEST_F(DownloadTest, AHostileListCannotTouchTheGamesOwnFiles) {
    // The game's own files, as a player has them: saves, the download's
    // records and the service records, in the data folder and beside it.
    const fs::path persist = Tmp() / "persist";
    const std::vector<fs::path> own = {
        DataDir() / "gamesave.dat",     DataDir() / "skillcooldown.dat", DataDir() / "ResMagData.txt",
        DataDir() / "playgames.json",   DataDir() / "analytics.jsonl",   DataDir() / "prefs.json",
        persist / "prefs.json",         persist / "playgames.json",      persist / "analytics.jsonl",
        persist / "purchases.journal",
    };
    for (const auto& file : own) dltest::WriteFile(file, dltest::ToBytes("player's " + file.filename().string()));
    // One entry is in the local list beforehand, to see that it survives: the eight downloads then
    // make nine lines, with this one still in front.
    dltest::WriteFile(LocalListPath(), dltest::ToBytes("kept.pkg||3||x\n"));

    const dltest::Bytes hostile = dltest::ToBytes("served by the content server");
    // GameSave.dat differs from the save in case alone, which matters on a file system that
    // ignores case.
    const std::vector<std::string> names = {"gamesave.dat",   "skillcooldown.dat", "FileListData.txt",
                                            "ResMagData.txt", "prefs.json",        "playgames.json",
                                            "analytics.jsonl", "GameSave.dat"};
    for (const auto& name : names) {
        Content().Raw(name, hostile);
        Content().Line(name, 1, "");
    }
    // Publish() has to follow the Raw() calls: it writes the real list over the bytes just stored
    // as FileListData.txt. That is why the loop at the end compares with the server's copy on disk
    // and not with `hostile`.
    Content().Publish();
    LoadLists();
    ASSERT_EQ(RMSDownLoad::DownloadDataDic().Size(), names.size());
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "DownloadOver");

    for (const auto& file : own)
        EXPECT_EQ(dltest::ReadText(file), "player's " + file.filename().string()) << file;
    // The local list is the download's own record, not what the server sent.
    const auto local = brindlex::FileListText::SplitLines(dltest::ReadText(LocalListPath()));
    EXPECT_EQ(local.size(), names.size() + 1);
    EXPECT_EQ(local.front(), "kept.pkg||3||x");
    // What the server sent sits in the content folder, where nothing else lives.
    for (const auto& name : names)
        EXPECT_EQ(dltest::ReadFile(ContentDir() / name), dltest::ReadFile(Content().Dir() / name)) << name;
    // Two missing files would compare equal in the loop above, since ReadFile() gives nullopt for
    // both. This line proves that content did arrive.
    EXPECT_EQ(dltest::ReadFile(ContentDir() / "gamesave.dat"), hostile);
}

// Nothing the download makes is a link, but one put in the content folder by
// other means must not lead a download to the player's files.
TEST_F(DownloadTest, ALinkInTheContentFolderIsNeverWrittenThrough) {
    // One planted link and one list entry whose path, or whose unpacked records, run into it.
    // `refused` selects the outcome: the link stays and the step is SomeError, or the download
    // takes its place and ends in DownloadOver.
    struct Case {
        const char* link;      // below the content folder: to the save, or a folder to the data folder
        const char* listPath;  // what the server's list names
        bool pack;
        bool refused;  // else the link is replaced by the downloaded file
    };
    const Case cases[] = {
        {"evil", "evil/gamesave.dat", false, true},         // a folder on the way
        {"a/evil", "a/evil/b/gamesave.dat", false, true},   // deeper down
        {"gamesave.dat", "gamesave.dat", false, true},      // the file itself
        {"xPNG", "xPNG.pkg", true, true},                   // the folder a texture pack unpacks into
        {"yPNG/sub", "yPNG.pkg", true, true},               // a folder inside it
        {"gamesave.dat.tmp", "gamesave.dat", false, false},  // the file written first, renamed after
    };
    const fs::path save = DataDir() / "gamesave.dat";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        RMSDownLoad::Reset();
        // remove_all() deletes a link itself and not its target, so a case starts without a data
        // folder, whatever the one before it planted there.
        fs::remove_all(DataDir());
        dltest::WriteFile(save, dltest::ToBytes("player's save"));
        // A nested link needs its parent first: "a/evil" needs the folder "a", and "yPNG/sub"
        // needs "yPNG".
        fs::create_directories((ContentDir() / c.link).parent_path());
        // The links with ".dat" in their name, gamesave.dat and gamesave.dat.tmp, point at the
        // save; the others point at the data folder.
        const bool toFile = std::string(c.link).find(".dat") != std::string::npos;
        if (toFile)
            fs::create_symlink(save, ContentDir() / c.link);
        else
            fs::create_directory_symlink(DataDir(), ContentDir() / c.link);

        // A new ContentRoot on the same folder starts with an empty list, so entries of earlier
        // cases are not published again, although their files stay on the server.
        dltest::ContentRoot content(Content().Dir());
        const dltest::Bytes served = dltest::ToBytes("served by the content server");
        if (c.pack)
            content.TexturePack(c.listPath, {{"sub/gamesave", served}}, 1);
        else
            content.Package(c.listPath, served, 1);
        content.Package("after.pkg", dltest::Pattern(50, 2), 1);
        content.Publish();
        engine::LogCapture log;
        LoadLists();
        Run(RMSDownLoad::DownloadFiles());
        EXPECT_EQ(dltest::ReadText(save), "player's save");
        EXPECT_EQ(dltest::ReadFile(ContentDir() / "after.pkg"), dltest::Pattern(50, 2)) << "the batch goes on";
        if (c.refused) {
            EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
            EXPECT_TRUE(log.Contains("will not write through the link"));
            EXPECT_TRUE(fs::is_symlink(ContentDir() / c.link)) << "the link is left as it was";
            // Followed through the link, "a/evil/b/gamesave.dat" would make "b" in the data
            // folder, and the record "sub/gamesave" of xPNG.pkg would make "sub".
            EXPECT_FALSE(fs::exists(DataDir() / "b")) << "nothing made behind the link";
            EXPECT_FALSE(fs::exists(DataDir() / "sub"));
        } else {
            EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "DownloadOver");
            EXPECT_EQ(dltest::ReadFile(ContentDir() / c.listPath), dltest::ReadFile(content.Dir() / c.listPath));
            // symlink_status() looks at the link itself. A plain exists() on the path would follow
            // it and would also report false for a link that is still there but whose target is
            // gone.
            EXPECT_FALSE(fs::exists(fs::symlink_status(ContentDir() / c.link)));
        }
    }
}

TEST_F(DownloadTest, ATexturePackWithAnUnsafeRecordNameWritesNothing) {
    // The path on the list is fine here; the record name inside the payload is what must be
    // refused. The failure therefore comes while writing, after a good download, and the step is
    // WriteProcError. The NUL name passes its length, 4, to keep the bytes behind the NUL.
    const std::vector<std::string> names = {"../escape", "/abs", "a\\b", std::string("n\0ul", 4), ".."};
    for (const auto& bad : names) {
        SCOPED_TRACE(bad);
        RMSDownLoad::Reset();
        dltest::ContentRoot content(Content().Dir());
        // A sound record first: the bad one must not leave it behind either.
        content.TexturePack("x/yPNG.pkg", {{"fine", dltest::Pattern(20, 1)}, {bad, dltest::Pattern(20, 2)}}, 1);
        content.Publish();
        engine::LogCapture log;
        LoadLists();
        Run(RMSDownLoad::DownloadFiles());
        EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "WriteProcError");
        EXPECT_TRUE(log.Contains("unsafe name"));
        // The empty listing covers the local list too: a pack that failed to unpack must not be
        // recorded as installed.
        EXPECT_EQ(dltest::FilesBelow(Tmp() / "persist"), std::vector<std::string>{});
        // FilesBelow() reports regular files, so an empty folder left behind needs a check of its
        // own.
        EXPECT_FALSE(fs::exists(ContentDir() / "x/yPNG.part"));
        EXPECT_FALSE(fs::exists(ContentDir() / "x/escape.pkg"));
        // This path lies outside the folder listed above, so the listing could not show it.
        EXPECT_FALSE(fs::exists("/abs.pkg"));
    }
}

TEST_F(DownloadTest, PayloadsAboveTheUnpackBufferAreRefused) {
    // BUFFER_SIZE is the largest payload accepted: exactly `size` bytes are installed, `size + 1`
    // are not. A repeated byte compresses to a small response, so it is the unpacked size that
    // decides here.
    const auto size = static_cast<std::size_t>(brindlex::ZLibUtil::BUFFER_SIZE);
    Content().Package("fits.pkg", dltest::Bytes(size, 0x11), 1);
    Content().Package("over.pkg", dltest::Bytes(size + 1, 0x22), 1);
    Content().Publish();
    LoadLists();
    Run(RMSDownLoad::DownloadFiles(), 60.0);
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "WriteProcError");
    EXPECT_EQ(fs::file_size(ContentDir() / "fits.pkg"), size);
    EXPECT_FALSE(fs::exists(ContentDir() / "over.pkg"));

    // The same bound holds for a file stored as it came.
    RMSDownLoad::Reset();
    dltest::ContentRoot raw(Content().Dir());
    // Served without compression, one byte over the buffer. The expected step is WriteProcError
    // and not the SomeError of a failed request: the response gets through and the write turns it
    // down.
    raw.Raw("big.bin", dltest::Bytes(size + 1, 0x33));
    raw.Line("big.bin", 1, "");
    raw.Publish();
    LoadLists();
    Run(RMSDownLoad::DownloadFiles(), 60.0);
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "WriteProcError");
    EXPECT_FALSE(fs::exists(ContentDir() / "big.bin"));
}

TEST_F(DownloadTest, AResponseAboveTheCapIsAFailedRequest) {
    auto limits = RMSDownLoad::RequestLimits();
    limits.maxResponseBytes = 2000;
    RMSDownLoad::SetRequestLimits(limits);
    // Noise does not compress, so about 5000 bytes have to be sent and the cap of 2000 is passed.
    // The 100 bytes of small.pkg stay below it and must arrive although the request before them
    // failed.
    Content().Package("noise.pkg", dltest::Noise(5000, 3), 1);
    Content().Package("small.pkg", dltest::Pattern(100, 4), 1);
    Content().Publish();
    LoadLists();
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
    EXPECT_FALSE(fs::exists(ContentDir() / "noise.pkg"));
    EXPECT_TRUE(fs::exists(ContentDir() / "small.pkg"));
    // Pins the constant itself, 12 * 1024 * 1024 = 12,582,912 bytes, apart from the lowered limit
    // used above.
    EXPECT_EQ(RMSDownLoad::kMaxResponseBytes, 12u * 1024u * 1024u);
}

TEST_F(DownloadTest, ASlowOrStalledServerEndsInSomeErrorWithinTheTimeouts) {
    auto limits = RMSDownLoad::RequestLimits();
    // Two bounds apply to a request: less than 100 bytes per second for 1 s, or 3000 ms in total.
    limits.lowSpeedBytesPerSecond = 100;
    limits.lowSpeedSeconds = 1;
    limits.totalTimeoutMs = 3000;
    RMSDownLoad::SetRequestLimits(limits);
    Content().Package("slow.pkg", dltest::Pattern(20'000, 5), 1);
    Content().Package("stall.pkg", dltest::Pattern(20'000, 6), 1);
    Content().Package("after.pkg", dltest::Pattern(100, 7), 1);
    Content().Publish();
    LoadLists();
    Server().SetBehaviour("slow.pkg", Behaviour::Slow);
    Server().SetBehaviour("stall.pkg", Behaviour::Stall);
    const auto start = SteadyClock::now();
    Run(RMSDownLoad::DownloadFiles());
    // Even one after the other, two requests that run to the total timeout take 2 * 3 s = 6 s,
    // which leaves 2 s for the rest.
    EXPECT_LT(Seconds(start), 8.0);
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
    EXPECT_FALSE(fs::exists(ContentDir() / "slow.pkg"));
    EXPECT_FALSE(fs::exists(ContentDir() / "stall.pkg"));
    EXPECT_TRUE(fs::exists(ContentDir() / "after.pkg"));

    // A version check against a server that never answers.
    limits.lowSpeedBytesPerSecond = 0;
    // With the rate bound at 0 no transfer can fall below it, so the total of 1500 ms has to end
    // this request.
    limits.totalTimeoutMs = 1500;
    RMSDownLoad::SetRequestLimits(limits);
    Server().SetBehaviour("Version.txt", Behaviour::Stall);
    const auto check = SteadyClock::now();
    // The batch above left the step at SomeError. Setting another one first makes sure that the
    // SomeError checked below comes from this version check.
    RMSDownLoad::DownloadStep(EDownLoadStep::VersionOk);
    Run(RMSDownLoad::LoadVersion());
    EXPECT_LT(Seconds(check), 4.0);
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
}

TEST_F(DownloadTest, ABatchEndsInSomeErrorOnceItPassesItsTimeLimit) {
    // Every slow file alone stays within the request limits for 4 s.
    auto limits = RMSDownLoad::RequestLimits();
    limits.lowSpeedBytesPerSecond = 1;
    limits.lowSpeedSeconds = 30;
    limits.totalTimeoutMs = 4000;
    RMSDownLoad::SetRequestLimits(limits);
    // Shorter than the 4 s a single request may take, so the batch limit is reached while slow
    // files are still within their own limits.
    RMSDownLoad::SetBatchTimeLimit(std::chrono::milliseconds(1200));
    Content().Package("fast0.pkg", dltest::Pattern(100, 1), 1);
    Content().Package("fast1.pkg", dltest::Pattern(100, 2), 1);
    for (int i = 0; i < 4; ++i)
        Content().Package("trickle" + std::to_string(i) + ".pkg", dltest::Pattern(500, static_cast<std::uint8_t>(i)), 1);
    Content().Publish();
    LoadLists();
    // "trickle" is the common start of trickle0.pkg to trickle3.pkg, so this one call is meant for
    // the four of them.
    Server().SetBehaviour("trickle", Behaviour::Slow);
    engine::LogCapture log;
    const auto start = SteadyClock::now();
    Run(RMSDownLoad::DownloadFiles());
    // 3.5 s is less than the 4 s of one slow request, so the batch has to drop requests under way
    // and not just stop starting new ones.
    EXPECT_LT(Seconds(start), 3.5);
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
    EXPECT_TRUE(log.Contains("time limit"));
    // What arrived before the limit is installed and recorded.
    const std::string list = dltest::ReadText(LocalListPath());
    for (const char* name : {"fast0.pkg", "fast1.pkg"}) {
        EXPECT_TRUE(fs::exists(ContentDir() / name)) << name;
        EXPECT_NE(list.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(list.find("trickle"), std::string::npos);
    // The last file in the list must not even be asked for once the limit has passed.
    EXPECT_FALSE(WasFetched("trickle3.pkg"));
}

TEST_F(DownloadTest, ADeadServerEndsEveryStepInSomeErrorAtOnce) {
    // Replaces the address set in SetUp() by a port where nothing listens, so that connecting
    // fails.
    UseDataServer("http://127.0.0.1:" + std::to_string(testnet::TestHttpServer::UnusedPort()) + "/");
    const auto start = SteadyClock::now();
    RMSDownLoad::DownloadStep(EDownLoadStep::VersionOk);
    Run(RMSDownLoad::LoadVersion());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
    // LoadLists() asserts that the task ends with nkOk, and still passes here: a failed request
    // shows in DownloadStep(), not in the way the task ends.
    LoadLists();
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
    // Moves the step away from SomeError, so that the check below sees the result of
    // DownloadResMagData() and not that of the list load.
    RMSDownLoad::DownloadStep(EDownLoadStep::DownloadOver);
    Run(RMSDownLoad::DownloadResMagData());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
    // Three operations that each waited out the connect timeout of 2000 ms would take 6 s, so this
    // bound also shows that the failure is noticed early.
    EXPECT_LT(Seconds(start), 5.0);
    EXPECT_FALSE(fs::exists(DataDir() / "ResMagData.txt"));
}

TEST_F(DownloadTest, ADroppedConnectionIsAFailedRequestAndWritesNothing) {
    Content().Package("cut.pkg", dltest::Pattern(30'000, 8), 1);
    Content().Publish();
    Server().SetBehaviour("cut.pkg", Behaviour::Drop);
    LoadLists();
    Run(RMSDownLoad::DownloadFiles());
    EXPECT_EQ(StepName(RMSDownLoad::DownloadStep()), "SomeError");
    EXPECT_FALSE(fs::exists(ContentDir() / "cut.pkg"));
    // Nothing was installed, so there is nothing to record and the local list is not even created.
    EXPECT_FALSE(fs::exists(LocalListPath()));
}

}  // namespace

namespace {

// Lists of path||version||md5 lines whose paths are stitched from the pieces
// that matter to the path check, with an occasional broken line.
std::string RandomList(std::mt19937& rng) {
    // "/" stands twice to be picked twice as often. The NUL piece is built by length, since the
    // literal "\0" would give an empty string.
    static const std::vector<std::string> pieces = {
        "/", "/", "..", "\\", std::string(1, '\0'), "sound", "PNG", ".pkg", "a", "b", "c.pkg", "%2e%2e",
        "/tmp", ".", " ", "\r", "x",
    };
    // Good and bad versions: the one with 20 digits is above the int64 maximum of
    // 9,223,372,036,854,775,807, and others are negative, not a number or led by a space.
    static const std::vector<std::string> versions = {"1", "7", "-1", "99999999999999999999", "x", " 3"};
    // Gives a number from 0 to n - 1. n must not be 0, or n - 1 would wrap to the largest size_t.
    auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    std::string text;
    // From 0 to 11 lines, so an empty list occurs as well.
    const std::size_t lines = pick(12);
    for (std::size_t l = 0; l < lines; ++l) {
        if (pick(15) == 0) {
            text += "broken line\n";
            continue;
        }
        std::string path;
        const std::size_t parts = 1 + pick(5);
        for (std::size_t i = 0; i < parts; ++i) {
            path += pieces[pick(pieces.size())];
            // After about one piece in six comes a byte of any value. It may be a newline or a
            // '|', which cuts the line or shifts its fields.
            if (pick(6) == 0) path.push_back(static_cast<char>(pick(256)));
        }
        text += path + "||" + versions[pick(versions.size())] + "||" + std::string(pick(3) == 0 ? 0 : 32, 'F') + "\n";
    }
    return text;
}

}  // namespace

TEST_F(DownloadTest, RandomListsNeverQueueAPathOutsideTheDataFolder) {
    // The fixed seed gives one build the same lists on every run, so a failing round can be
    // repeated.
    std::mt19937 rng(20261223);
    engine::LogCapture quiet;
    int compared = 0;
    int queued = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        RMSDownLoad::Reset();
        const std::string local = RandomList(rng);
        const std::string server = RandomList(rng);
        dltest::WriteFile(LocalListPath(), dltest::ToBytes(local));
        Content().Text("FileListData.txt", server);
        Content().Text("LightFileData.txt", "light\n");
        LoadLists();
        const auto step = RMSDownLoad::DownloadStep();
        // Random lists may be rejected as a whole, so both outcomes are accepted; what must hold
        // in either case is the check of the queued paths below.
        EXPECT_TRUE(step == EDownLoadStep::GetListOver || step == EDownLoadStep::SomeError) << StepName(step);
        for (const auto& item : RMSDownLoad::DownloadDataDic().Items())
            EXPECT_TRUE(brindlex::RMSGlobal::IsSafeRelativePath(item.filePath)) << item.filePath;
        compared += step == EDownLoadStep::GetListOver ? 1 : 0;
        queued += static_cast<int>(RMSDownLoad::DownloadDataDic().Size());
        // At most ten of the 40 rounds (0, 4, up to 36) also download, which keeps the test short.
        // Listed files that the server does not have make the batch fail, so its final step is not
        // checked.
        if (round % 4 == 0 && step == EDownLoadStep::GetListOver) Run(RMSDownLoad::DownloadFiles());
    }
    // The mix must reach the comparison and the download often enough to mean something.
    EXPECT_GE(compared, 8);
    EXPECT_GE(queued, 8);
    // Looks at the whole temporary folder after the last round. rfind(x, 0) == 0 means "starts
    // with x": files may lie in the content folder or the server's folder, or be the local list or
    // the preferences.
    for (const auto& file : dltest::FilesBelow(Tmp()))
        EXPECT_TRUE(file.rfind("persist/data/content/", 0) == 0 || file == "persist/data/FileListData.txt" ||
                    file.rfind("server/", 0) == 0 || file == "prefs.json")
            << file;
}
