/*
 * Points the game's static settings at a temporary folder and a local server, and drives download
 * tasks frame by frame. ContentRoot writes served files and gathers their list lines, which reach
 * the server's folder with Publish(); a test therefore publishes before LoadLists() and loads the
 * lists before it downloads. SetUp() saves the paths, limits, settings and hooks it is about to
 * change, and TearDown() puts them back. Run() connects the two sides: it steps the world on the
 * fake clock while real time passes for the server.
 */
#pragma once
// Shared set-up of the content download tests: temporary persistent and
// built-in folders, a content root served by a TestHttpServer on 127.0.0.1,
// a world on a fake clock, and helpers that build packages, texture packs and
// file lists the way the content build does.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TestHttpServer.h"
#include "app/CoroutineManager.h"
#include "engine/Clock.h"
#include "engine/FileSystem.h"
#include "engine/PrefStore.h"
#include "engine/World.h"
#include "engine/net/WebRequest.h"
#include "persist/GPrefs.h"
#include "resources/FileListText.h"
#include "resources/RMS.h"
#include "resources/RMSDownLoad.h"
#include "resources/RMSGlobal.h"
#include "resources/StringUtil.h"
#include "resources/ZLibUtil.h"
#include "rules/GData.h"
#include "services/ServiceSettings.h"

namespace dltest {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Repeatable test bytes that differ by seed: with seed 1, b[0] = 1, b[1] = 8 and b[32] = 1 + 224 +
// 1 = 226. The i >> 5 term keeps the sequence from repeating after 256 bytes, where i * 7 alone
// would start again.
inline Bytes Pattern(std::size_t size, std::uint8_t seed) {
    Bytes b(size);
    for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7 + (i >> 5));
    return b;
}

// Bytes that do not compress.
inline Bytes Noise(std::size_t size, std::uint32_t seed) {
    Bytes b(size);
    for (auto& v : b) {
        // The product wraps modulo 2^32 by the rules of unsigned arithmetic. The top byte is taken
        // because the low bits of such a generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<std::uint8_t>(seed >> 24);
    }
    return b;
}

// Makes missing parent folders first, since ofstream does not create them, and replaces an
// existing file.
inline void WriteFile(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives nullopt and an empty file gives empty bytes, so tests can
// tell the two apart. Comparing the results for two missing files yields true.
inline std::optional<Bytes> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Here a missing file and an empty one both give "", so a test that cares about the difference
// needs ReadFile() or fs::exists().
inline std::string ReadText(const fs::path& path) {
    auto b = ReadFile(path);
    return b ? std::string(b->begin(), b->end()) : std::string();
}

// Compress() works in place on an optional, so a copy is handed over and `payload` stays as it
// was. No value afterwards becomes an empty result.
inline Bytes Deflate(const Bytes& payload) {
    std::optional<Bytes> b = payload;
    brindlex::ZLibUtil::Compress(b);
    return b ? *b : Bytes{};
}

// Every regular file below `dir`, relative to it, sorted.
inline std::vector<std::string> FilesBelow(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // A missing folder counts as empty. Without this test the iterator below would throw.
    if (!fs::exists(dir, ec)) return out;
    // The iterator does not enter linked folders, and folders themselves are not reported.
    // generic_string() gives forward slashes, as in "data/content/ui/fine.pkg".
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

// The server's content root and its file list.
class ContentRoot {
public:
    // The list starts empty even if the folder already holds files. A second ContentRoot on the
    // same folder can therefore publish a fresh list over the old one.
    explicit ContentRoot(fs::path dir) : mDir(std::move(dir)) { fs::create_directories(mDir); }
    const fs::path& Dir() const { return mDir; }

    // Stores the bytes without a list line; the caller adds one with Line() if the file is to be
    // listed.
    void Raw(const std::string& path, const Bytes& bytes) { WriteFile(mDir / path, bytes); }
    void Text(const std::string& path, const std::string& text) { Raw(path, ToBytes(text)); }

    // A package: zlib stream of the payload; the list carries the payload's MD5.
    void Package(const std::string& path, const Bytes& payload, std::int64_t version) {
        Raw(path, Deflate(payload));
        Line(path, version, brindlex::StringUtil::ToMD5(payload));
    }
    void TexturePack(const std::string& path, const std::vector<brindlex::ZLibUtil::PackRecord>& records,
                     std::int64_t version) {
        const auto payload = brindlex::ZLibUtil::TexturePackPayload(records);
        // ASSERT_TRUE leaves just this method, so on failure the test goes on with neither the
        // file nor its list line.
        ASSERT_TRUE(payload.has_value());
        Raw(path, Deflate(*payload));
        // The MD5 is that of the payload before compression, as in Package().
        Line(path, version, brindlex::StringUtil::ToMD5(*payload));
    }
    // Joins the fields with "||": kept.pkg, 3 and x give "kept.pkg||3||x". Nothing is checked, so
    // tests can list paths that the download must refuse.
    void Line(const std::string& path, std::int64_t version, const std::string& md5) {
        mList += path + "||" + std::to_string(version) + "||" + md5 + "\n";
    }
    void RawLine(const std::string& line) { mList += line + "\n"; }
    // Writes Version.txt, LightFileData.txt and FileListData.txt.
    void Publish(const std::string& version = "1.0.1", const std::string& light = "light\n") {
        Text("Version.txt", version);
        Text("LightFileData.txt", light);
        // mList is written as gathered so far and is not cleared, so a later Publish() repeats the
        // earlier lines. A file stored under one of these three names before is overwritten.
        Text("FileListData.txt", mList);
    }

private:
    fs::path mDir;
    std::string mList;
};

class DownloadTest : public ::testing::Test {
protected:
    // Copies the current settings and changes one field, so the others keep their values.
    // TearDown() restores the set saved in SetUp().
    static void UseDataServer(const std::string& url) {
        brindlex::ServiceSettings settings = brindlex::ServiceSettings::Current();
        settings.web.dataServer = url;
        brindlex::ServiceSettings::SetCurrent(settings);
    }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name make the folder unique among tests running side by side.
        // The names of parameterized tests contain '/', which would otherwise split the folder
        // name.
        std::string leaf = "brx_dl_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
        std::replace(leaf.begin(), leaf.end(), '/', '_');
        mTmp = fs::temp_directory_path() / leaf;
        fs::remove_all(mTmp);
        fs::create_directories(mTmp / "persist");
        fs::create_directories(mTmp / "builtin" / "data");
        // These values have to be read before the setters below replace them, or TearDown() would
        // restore the temporary paths.
        mSavedPersistent = engine::PlatformPaths::PersistentDataPath();
        mSavedBuiltIn = engine::PlatformPaths::BuiltInDataPath();
        mSavedPrefs = engine::PrefStore::Instance().Path();
        mSavedSoundCheck = brindlex::RMS::SoundDownloadedCheck();
        engine::PlatformPaths::SetPersistentDataPath((mTmp / "persist").string());
        engine::PlatformPaths::SetBuiltInDataPath((mTmp / "builtin").string());
        // Open() has to come before DeleteAll(), which would otherwise clear the store that was
        // open before the test.
        engine::PrefStore::Instance().Open((mTmp / "prefs.json").string());
        engine::PrefStore::Instance().DeleteAll();
        brindlex::GData::mIsLoaded = false;

        // Has to match the prefix that Fetched() strips. The server's root lies three folders
        // higher, so requests carry "/Resources_TW/ANDROID/1.0.1/".
        mContent.emplace(mTmp / "server" / "Resources_TW" / "ANDROID" / "1.0.1");
        mServer.emplace((mTmp / "server").string());
        ASSERT_TRUE(mServer->Start());
        mSavedSettings = brindlex::ServiceSettings::Current();
        UseDataServer(mServer->BaseUrl());

        mSavedLimits = brindlex::RMSDownLoad::RequestLimits();
        // Changes a copy; mSavedLimits keeps the original values for TearDown().
        auto limits = mSavedLimits;
        limits.connectTimeoutMs = 2000;
        limits.totalTimeoutMs = 10000;
        brindlex::RMSDownLoad::SetRequestLimits(limits);
        mSavedBatchLimit = brindlex::RMSDownLoad::BatchTimeLimit();
        brindlex::RMSDownLoad::Reset();
        mSavedUnload = brindlex::RMS::UnloadUnusedAssets();
    }

    void TearDown() override {
        // Resets the download while the temporary folders and the server are still in place; the
        // rest is put back after that.
        brindlex::RMSDownLoad::Reset();
        brindlex::RMSDownLoad::SetRequestLimits(mSavedLimits);
        brindlex::RMSDownLoad::SetBatchTimeLimit(mSavedBatchLimit);
        brindlex::RMS::UnloadUnusedAssets() = mSavedUnload;
        brindlex::ServiceSettings::SetCurrent(mSavedSettings);
        brindlex::RMS::SoundDownloadedCheck() = mSavedSoundCheck;
        engine::PlatformPaths::SetPersistentDataPath(mSavedPersistent);
        engine::PlatformPaths::SetBuiltInDataPath(mSavedBuiltIn);
        engine::PrefStore::Instance().Open(mSavedPrefs);
        brindlex::ZLibUtil::ReleaseBuffer();
        mServer->Stop();
        std::error_code ec;
        // With the error code a folder that cannot be removed does not throw out of TearDown().
        // SetUp() clears such a leftover before it uses the name again.
        fs::remove_all(mTmp, ec);
    }

    // Runs a task through the frame-task manager until it ends; real time
    // passes between frames so that the server can answer.
    brindlex::CrNotifyKind Run(engine::FrameTask task, double maxSeconds = 30.0) {
        bool ended = false;
        brindlex::CrNotifyKind kind = brindlex::CrNotifyKind::nkNone;
        brindlex::CoroutineManager::StartCoroutineEx(
            std::move(task), [&](const std::shared_ptr<brindlex::CoroutineEx>&, brindlex::CrNotifyKind k) {
                ended = true;
                kind = k;
            });
        // The deadline uses real time, so a task that hangs fails the test and does not block it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!ended && std::chrono::steady_clock::now() < deadline) {
            mWorld.Step();
            mClock.Advance(1.0 / 60.0);
            // A frame moves the fake clock by about 16.7 ms but sleeps for 0.5 ms, so game time
            // can run up to about 33 times faster than real time.
            if (!ended) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        EXPECT_TRUE(ended) << "task still running after " << maxSeconds << " s";
        // Stops a task that ran out of time, because its callback still refers to the locals of
        // this call.
        if (!ended) brindlex::CoroutineManager::StopAllCoroutineEx();
        return kind;
    }

    // Version check, list load and download, as a start-up flow runs them.
    void LoadLists(bool chkIgnoreSound = true) {
        // nkOk says that the task ran to its end, not that the lists arrived; tests read
        // DownloadStep() for that.
        ASSERT_EQ(Run(brindlex::RMSDownLoad::LoadDataList(chkIgnoreSound)), brindlex::CrNotifyKind::nkOk);
    }

    fs::path DataDir() const { return mTmp / "persist" / "data"; }
    // Where downloaded content lands, apart from the game's own files.
    fs::path ContentDir() const { return DataDir() / "content"; }
    fs::path LocalListPath() const { return DataDir() / "FileListData.txt"; }
    ContentRoot& Content() { return *mContent; }
    testnet::TestHttpServer& Server() { return *mServer; }
    const fs::path& Tmp() const { return mTmp; }

    // Paths the server was asked for, relative to the content root.
    std::vector<std::string> Fetched() const {
        std::vector<std::string> out;
        const std::string prefix = "/Resources_TW/ANDROID/1.0.1/";
        // "/Resources_TW/ANDROID/1.0.1/ui/fine.pkg" becomes "ui/fine.pkg"; a path without the
        // prefix is kept whole.
        for (const auto& p : mServer->Requests()) out.push_back(p.rfind(prefix, 0) == 0 ? p.substr(prefix.size()) : p);
        return out;
    }
    bool WasFetched(const std::string& path) const {
        // Fetched() returns a new vector per call, so it is held here: begin() and end() must
        // belong to the same one.
        const auto f = Fetched();
        return std::find(f.begin(), f.end(), path) != f.end();
    }

    engine::FakeClock mClock;
    // Declared after mClock because it holds a pointer to it: members are built in this order and
    // destroyed in reverse.
    engine::World mWorld{&mClock};

private:
    fs::path mTmp;
    // Optional, since both need the folder that SetUp() makes first.
    std::optional<ContentRoot> mContent;
    std::optional<testnet::TestHttpServer> mServer;
    brindlex::ServiceSettings mSavedSettings;
    engine::WebRequestLimits mSavedLimits;
    std::chrono::milliseconds mSavedBatchLimit{};
    std::function<std::shared_ptr<engine::AsyncOperation>()> mSavedUnload;
    std::function<bool(const std::string&)> mSavedSoundCheck;
    std::string mSavedPersistent;
    std::string mSavedBuiltIn;
    std::string mSavedPrefs;
};

}  // namespace dltest
