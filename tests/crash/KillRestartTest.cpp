// The game killed with SIGKILL again and again while it autoplays, each time
// restarted on the same save folder: after every kill the five progress files
// must load through the game's own loaders without a word of damage, and no
// progress that was on disk before the kill may be missing after it.
//
// Half the kills aim at a write: the save folder is watched with inotify and
// the game is frozen (SIGSTOP) the moment a temporary file is opened or
// finished, then killed; the frozen state is what a kill at that instant
// leaves. The others fall at random moments, frozen first or killed outright.
// BRX_KILL_SEED=N replays a run's choices (the timing is the machine's);
// BRX_KILL_COUNT=N asks for another number of kills.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "crash/FolderWatch.h"
#include "crash/GameProcess.h"
#include "crash/ProgressFiles.h"
#include "persist/SaveGameStore.h"

namespace brindlex::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultKills = 240;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::strtoull(text, nullptr, 10);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A temporary file as found at one moment: same inode, size and time means untouched.
struct FileStamp {
    ino_t inode = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::map<std::string, FileStamp> TempFiles(const std::vector<std::string>& folders) {
    std::map<std::string, FileStamp> found;
    for (const auto& folder : folders) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            const std::string path = entry.path().string();
            struct stat st {};
            if (!EndsWith(path, ".tmp") || ::stat(path.c_str(), &st) != 0) continue;
            found[path] = {st.st_ino, st.st_size,
                           static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
        }
    }
    return found;
}

struct Plan {
    enum class Aim { RandomMoment, WriteStart, WriteFlushed } aim = Aim::RandomMoment;
    bool freeze = true;   // SIGSTOP, look, then SIGKILL; else SIGKILL at once
    double delay = 0;     // RandomMoment: seconds after the start
    int nthWrite = 1;     // WriteStart / WriteFlushed: which write of the run
    bool ads = false;
    bool pauses = false;  // a script pauses and resumes the game (each pause saves)
    int minutes = 60;     // game minutes before the autoplay saves and quits
    std::uint32_t gameSeed = 0;

    std::string Text() const {
        std::ostringstream s;
        s << (aim == Aim::RandomMoment ? "at " + std::to_string(delay) + " s"
              : aim == Aim::WriteStart ? "at the start of write " + std::to_string(nthWrite)
                                       : "when write " + std::to_string(nthWrite) + " is flushed")
          << (freeze ? ", frozen first" : ", killed outright") << ", ads " << (ads ? "yes" : "no")
          << (pauses ? ", pausing" : "") << ", " << minutes << " min, game seed " << gameSeed;
        return s.str();
    }
};

Plan ChoosePlan(std::mt19937_64& rng) {
    auto chance = [&rng](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    Plan plan;
    const double aim = std::uniform_real_distribution<double>(0, 1)(rng);
    plan.aim = aim < 0.45 ? Plan::Aim::RandomMoment : aim < 0.75 ? Plan::Aim::WriteStart : Plan::Aim::WriteFlushed;
    plan.freeze = chance(0.75);
    plan.delay = chance(0.8) ? std::uniform_real_distribution<double>(0.0, 0.5)(rng)
                             : std::uniform_real_distribution<double>(0.5, 1.2)(rng);
    plan.nthWrite = std::uniform_int_distribution<int>(1, 6)(rng);
    plan.ads = chance(0.5);
    plan.pauses = chance(0.3);
    // Now and then a short run, so that kills also land in the saves of its exit.
    plan.minutes = chance(0.15) ? 1 : 60;
    plan.gameSeed = static_cast<std::uint32_t>(rng());
    return plan;
}

struct Figures {
    int kills = 0;
    int frozenKills = 0;
    int killsInSaves = 0;
    std::map<std::string, int> inSaveByFile;  // "gamesave.dat.tmp: written"...
    int unfinishedSavesCompleted = 0;
    int tornEventLines = 0;
    int endedOnTheirOwn = 0;
};

class KillRestart : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::string(BRX_BINARY_DIR) + "/tests/crash-runs/" + std::to_string(::getpid());
        saves = root + "/saves";
        fs::remove_all(root);
        fs::create_directories(saves + "/data");
        // The pauses come every few game seconds, far past any run's kill.
        pauseScript = root + "/pauses.txt";
        std::ofstream script(pauseScript);
        for (int i = 0; i < 300; ++i) script << "wait 2.5\npause\nwait 0.2\nresume\n";
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(root);
        else std::printf("the save folder and the last run's log are kept in %s\n", root.c_str());
    }

    std::vector<std::string> Command(const Plan& plan) const {
        std::vector<std::string> argv = {BRX_GAME_EXE, "--headless", "--autoplay", std::to_string(plan.minutes),
                                         "--ads", plan.ads ? "yes" : "no", "--seed", std::to_string(plan.gameSeed)};
        if (plan.pauses) argv.insert(argv.end(), {"--script", pauseScript});
        return argv;
    }

    std::vector<std::string> Environment() const {
        return {"BRINDLEX_SAVE_DIR=" + saves, "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    }

    std::string root, saves, pauseScript;
};

TEST_F(KillRestart, ProgressSurvivesKillsAtAnyMoment) {
    const std::uint64_t seed = EnvNumber("BRX_KILL_SEED", std::random_device{}());
    const int wanted = static_cast<int>(EnvNumber("BRX_KILL_COUNT", kDefaultKills));
    std::printf("kill test seed %llu (BRX_KILL_SEED=%llu replays its choices), %d kills\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed), wanted);
    std::mt19937_64 rng(seed);
    const std::string data = saves + "/data";
    const std::vector<std::string> folders = {saves, data};
    const std::string savePath = data + "/" + SaveGameStore::GAME_SAVE_FILENAME;
    FolderWatch watch(folders);
    ASSERT_TRUE(watch.Ok()) << "inotify is not available";
    const ProgressReader reader(BRX_SAVE_TOOL_EXE, root + "/scratch");
    const std::string outPath = root + "/run.out", logPath = root + "/run.log";

    Figures figures;
    ProgressRecord last;
    int firstHighest = -1, halfwayHighest = -1;
    double firstCoins = -1, halfwayCoins = -1;
    const auto began = Clock::now();
    for (int cycle = 0; figures.kills < wanted && cycle < 3 * wanted; ++cycle) {
        const Plan plan = ChoosePlan(rng);
        const auto leftovers = TempFiles(folders);
        watch.Drain();
        GameProcess game(Command(plan), Environment(), outPath, logPath);
        ASSERT_TRUE(game.Started()) << game.ExitText();
        const auto start = Clock::now();
        // The run's last save read back while it plays: on disk before any kill.
        std::optional<TPlayerData> seen;
        int writes = 0, flushes = 0;
        bool aimed = false;
        while (game.Running()) {
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            if (plan.aim == Plan::Aim::RandomMoment && elapsed >= plan.delay) break;
            // A run whose aimed write never comes is killed where it is.
            if (plan.aim != Plan::Aim::RandomMoment && elapsed >= 3.0) break;
            const int waitMs = plan.aim == Plan::Aim::RandomMoment
                                   ? std::max(0, static_cast<int>((plan.delay - elapsed) * 1000.0))
                                   : 20;
            for (const auto& e : watch.Wait(std::min(waitMs, 20))) {
                if (!EndsWith(e.name, ".tmp")) {
                    if (e.MovedIn() && e.folder == data && e.name == SaveGameStore::GAME_SAVE_FILENAME)
                        if (auto now = DecodeSaveFile(savePath)) seen = now;
                    continue;
                }
                writes += e.Opened();
                flushes += e.ClosedAfterWrite();
                aimed = aimed || (plan.aim == Plan::Aim::WriteStart && writes >= plan.nthWrite) ||
                        (plan.aim == Plan::Aim::WriteFlushed && flushes >= plan.nthWrite);
                if (aimed) break;
            }
            if (aimed) break;
        }

        // The moment of the kill: what is on disk then is all the next run may rely on.
        const bool frozen = plan.freeze && game.Stop();
        std::optional<TPlayerData> atKill, tempAtKill;
        std::vector<std::string> inFlight;
        auto look = [&] {
            atKill = DecodeSaveFile(savePath);
            tempAtKill = DecodeSaveFile(savePath + ".tmp");
            for (const auto& [path, stamp] : TempFiles(folders)) {
                const auto before = leftovers.find(path);
                if (before != leftovers.end() && before->second == stamp) continue;
                const std::string name = fs::path(path).filename().string();
                const std::string main = path.substr(0, path.size() - 4);
                const char* phase = stamp.size == 0 ? ": opened" : !fs::exists(main) ? ": between the renames"
                                                                                       : ": written";
                inFlight.push_back(name + phase);
            }
        };
        if (frozen) look();
        const bool killed = game.Kill();
        if (!frozen && killed) look();
        if (!killed) ++figures.endedOnTheirOwn;
        if (killed) {
            ++figures.kills;
            figures.frozenKills += frozen;
            if (!inFlight.empty()) ++figures.killsInSaves;
            for (const auto& what : inFlight) ++figures.inSaveByFile[what];
        }

        const ProgressRecord now = reader.Read(saves);
        std::vector<std::string> faults = now.problems;
        for (const auto& line : LoadProblemsInLog(ReadText(logPath))) faults.push_back("the run logged: " + line);
        for (const auto& lost : LostSince(last, now)) faults.push_back(lost);
        if (frozen && (tempAtKill || atKill)) {
            // Frozen, the files were exactly these: the loader must take the
            // newest whole save (a finished temporary file), else the file.
            const TPlayerData& expect = tempAtKill ? *tempAtKill : *atKill;
            if (!now.saveLoaded || now.stage != expect.CurrentStageId || now.highestStage != HighestStageOf(expect))
                faults.push_back("on disk at the kill: stage " + std::to_string(expect.CurrentStageId) +
                                 " (highest " + std::to_string(HighestStageOf(expect)) + "); loaded: stage " +
                                 std::to_string(now.stage) + " (highest " + std::to_string(now.highestStage) + ")");
        }
        if (seen && (!now.saveLoaded || now.stage < seen->CurrentStageId || now.highestStage < HighestStageOf(*seen)))
            faults.push_back("read back during the run: stage " + std::to_string(seen->CurrentStageId) +
                             "; loaded after the kill: stage " + std::to_string(now.stage));
        if (!faults.empty()) {
            std::ostringstream text;
            for (const auto& f : faults) text << "\n  " << f;
            ADD_FAILURE() << "after cycle " << cycle << " (" << plan.Text() << ", " << game.ExitText()
                          << (inFlight.empty() ? "" : ", inside a save") << ") of seed " << seed << ":" << text.str()
                          << "\nthe run's log: " << logPath;
            return;
        }
        figures.unfinishedSavesCompleted += now.unfinishedSaveCompleted;
        figures.tornEventLines += now.tornEventLines;
        if (now.saveLoaded && firstHighest < 0) firstHighest = now.highestStage, firstCoins = now.lifetimeCoins;
        if (halfwayHighest < 0 && figures.kills >= wanted / 2)
            halfwayHighest = now.highestStage, halfwayCoins = now.lifetimeCoins;
        last = now;
    }
    // The game itself starts once more on what the last kill left and plays on to its own end.
    {
        Plan plan;
        plan.minutes = 1;
        GameProcess game(Command(plan), Environment(), outPath, logPath);
        while (game.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(game.ExitText(), "exit 0");
        EXPECT_EQ(LoadProblemsInLog(ReadText(logPath)), std::vector<std::string>{});
        const ProgressRecord end = reader.Read(saves);
        EXPECT_EQ(end.problems, std::vector<std::string>{});
        EXPECT_EQ(LostSince(last, end), std::vector<std::string>{});
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();

    std::printf("kills %d (%d frozen first), %d inside a save, %d runs ended on their own; %.1f s\n", figures.kills,
                figures.frozenKills, figures.killsInSaves, figures.endedOnTheirOwn, seconds);
    for (const auto& [what, count] : figures.inSaveByFile) std::printf("  killed with %s: %d\n", what.c_str(), count);
    std::printf("unfinished saves completed on load %d, torn analytics lines %d; stage %d, highest %d (first %d, "
                "halfway %d), lifetime coins %.0f (first %.0f, halfway %.0f), "
                "%zu achievements, %zu events\n",
                figures.unfinishedSavesCompleted, figures.tornEventLines, last.stage, last.highestStage, firstHighest,
                halfwayHighest, last.lifetimeCoins, firstCoins, halfwayCoins, last.achievements.size(),
                last.eventIds.size());
    EXPECT_GE(figures.kills, wanted);
    // Kills provably inside a write: a temporary file of this run was there when it died.
    EXPECT_GE(figures.killsInSaves, wanted / 10);
    // The player kept moving on across all those kills, in both halves of them: a higher stage, or
    // at least more coins earned (a player farming before a hard boss stays on its stage for a while).
    EXPECT_GT(halfwayCoins, firstCoins);
    EXPECT_GT(last.lifetimeCoins, halfwayCoins);
    EXPECT_GE(halfwayHighest, firstHighest);
    EXPECT_GE(last.highestStage, halfwayHighest);
}

}  // namespace
}  // namespace brindlex::test
