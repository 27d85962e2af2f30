// The soak: `exitlane sim`, driven through its pipes by a player that reads every dump, plays 200
// level transitions with the local ad network at 50 % fill and random load and display failures.
// No run may crash, no earned reward may go unpaid, and no transition may hang.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

/// `exitlane sim` as a child process: commands go to its standard input, its output lines come
/// back, one at a time.
class Sim {
public:
    // Makes one pipe for each direction and forks; in each pipe, index 0 is the end to read from
    // and index 1 the end to write to.
    explicit Sim(const std::vector<std::string>& args) {
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        _pid = fork();
        if (_pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            // Errors share the output's pipe, so a last message from a dying sim also ends up in
            // the log.
            dup2(out[1], STDERR_FILENO);
            // If the child kept this end, its own input would never come to an end, even after the
            // parent closes its side.
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv{const_cast<char*>(EXITLANE_BINARY)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            execv(EXITLANE_BINARY, argv.data());
            // Reached only if execv fails. _exit leaves without running the parent's exit handlers
            // or flushing its copied buffers, and 127 then fails the check of the exit status.
            _exit(127);
        }
        // The parent lets go of the child's ends; while it held out[1], reading would wait for
        // ever after the sim's death instead of meeting the end.
        close(in[0]);
        close(out[1]);
        _to = fdopen(in[1], "w");
        _from = fdopen(out[0], "r");
    }
    ~Sim() {
        // Null after Finish, which has closed it already.
        if (_to)
            fclose(_to);
        if (_from)
            fclose(_from);
    }

    /// Sends one command, then a dump, and answers the state; every line before it goes to `log`.
    nlohmann::json Send(const std::string& command, std::vector<std::string>& log) {
        // The dump marks the end of the command's answer, so the reader knows when to stop.
        // Without the flush the command could stay in the buffer while both sides wait for each
        // other.
        std::fprintf(_to, "%s\ndump\n", command.c_str());
        std::fflush(_to);
        // getline allocates this buffer and grows it as needed; it serves all lines and is freed
        // once after the loop.
        char* line = nullptr;
        size_t capacity = 0;
        // Stays null if the output ends before a dump comes, which the test takes as the sim
        // having ended.
        nlohmann::json state;
        while (getline(&line, &capacity, _from) > 0) {
            std::string text(line);
            text.pop_back();
            if (text.starts_with("dump ")) {
                state = nlohmann::json::parse(text.substr(5));
                break;
            }
            log.push_back(std::move(text));
        }
        std::free(line);
        return state;
    }

    /// Closes the input and answers the exit status.
    int Finish() {
        // Closing comes before waiting, since the end of its input is what tells the sim to stop.
        // The status is the raw one of waitpid, to be read with WIFEXITED and WEXITSTATUS.
        fclose(_to);
        _to = nullptr;
        int status = 0;
        waitpid(_pid, &status, 0);
        return status;
    }

private:
    pid_t _pid = -1;
    FILE* _to = nullptr;
    FILE* _from = nullptr;
};

// Counts lines equal to the whole text; a line that merely contains it does not count.
int Count(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& line : lines)
        n += line == text;
    return n;
}

TEST(Soak, TwoHundredLevelTransitionsAtHalfFillWithRandomFailures) {
    el::testing::TempFolder data;
    Sim sim({"sim", "--consent", "agree", "--data-dir", data.path().string(), "--catalogue",
             TESTS_DIR "/e2e/catalogue/menus.json"});
    // The seed is fixed, so the choices below come in the same order on each run with the same
    // standard library.
    std::mt19937 random(20240305);
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(random) < p; };
    std::vector<std::string> log;
    auto started = std::chrono::steady_clock::now();

    nlohmann::json state = sim.Send("frames 3", log);
    state = sim.Send("ads fill 0.5", log);
    int transitions = 0, rewardedChoices = 0, rewardsPaid = 0, forcedLoadFailures = 0,
        forcedDisplayFailures = 0, adsClosed = 0;
    // Stops at the first failed check, so that one fault is not reported again for each transition
    // left.
    while (transitions < 200 && !HasFailure()) {
        ASSERT_FALSE(state.is_null()) << "the sim ended: " << (log.empty() ? "" : log.back());
        std::string menu = state["menu"]["current"];
        // Each round starts on the main menu, which the waiting loop below has made sure of for
        // the round before.
        ASSERT_EQ(menu, "Main") << "transition " << transitions;
        int level = state["level"]["human"];
        state = sim.Send("click Main/_startButton", log);
        state = sim.Send("swipe car-1 +1", log);
        state = sim.Send("seconds 5", log);
        ASSERT_EQ(state["menu"]["current"], "CompleteStageMenu") << "level " << level << " won";

        // The failures are ordered before the click, so that they are already waiting when the
        // advertisements are next loaded or shown.
        if (chance(0.15)) {
            sim.Send("ads fail-next-load 1", log);
            ++forcedLoadFailures;
        }
        if (chance(0.15)) {
            sim.Send("ads fail-next-display 1", log);
            ++forcedDisplayFailures;
        }
        bool rewarded = chance(0.5);
        rewardedChoices += rewarded;
        // Read after the level is won, so that from here on only a reward may change the coins.
        int coins = state["coins"];
        // Where this transition's log lines begin.
        size_t from = log.size();
        state = sim.Send(rewarded ? "click CompleteStageMenu/_nextStageRwdButton"
                                  : "click CompleteStageMenu/_nextStageButton",
                         log);
        // The transition must end on the next level's main menu within half a minute of play,
        // the player closing whatever advertisement shows once it can be closed.
        int waited = 0;
        while (!(state["menu"]["current"] == "Main" && state["level"]["human"] == level + 1 &&
                 state["ad"]["screen"].is_null())) {
            // Each pass either plays one second or closes an advertisement, and the 30th fails the
            // test rather than letting it hang.
            ASSERT_LT(++waited, 30) << "transition " << transitions << " is stuck";
            if (!state["ad"]["screen"].is_null() && state["ad"]["screen"]["close"] == true) {
                state = sim.Send("click Ad/close", log);
                ++adsClosed;
            } else {
                state = sim.Send("seconds 1", log);
            }
        }
        std::vector<std::string> since(log.begin() + static_cast<long>(from), log.end());
        // A rewarded choice need not earn anything, as the advertisement may fail to load or show,
        // so the log decides what is owed.
        int earned = Count(since, "log info Rewarded ad received reward");
        EXPECT_LE(earned, rewarded ? 1 : 0) << "transition " << transitions;
        // With 300 coins before, one earned reward must give 400 and none must leave 300, so both
        // a missing and a double payment fail.
        EXPECT_EQ(state["coins"], coins + 100 * earned) << "transition " << transitions;
        rewardsPaid += earned;
        ++transitions;
    }
    int status = sim.Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(Count(log, "log error Ads already running"), 0);

    // Real time, not the seconds played in the sim.
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A summary for the reader, which checks nothing. The forced counts are failures asked for,
    // while the failures beside them are counted from the log, with unfilled requests among the
    // failed loads.
    std::printf(
        "soak: %d transitions, %d rewarded asked, %d rewards paid, %d interstitials shown, %d "
        "advertisements closed, %d loads failed (%d forced), %d displays failed (%d forced), "
        "%d coins, frame %d, %.1f s\n",
        transitions, rewardedChoices, rewardsPaid, Count(log, "log info Interstitial revenue paid"),
        adsClosed,
        Count(log, "log info Interstitial failed to load with error code: NoFill") +
            Count(log, "log info Rewarded ad failed to load with error code: NoFill") +
            Count(log, "log info Interstitial failed to load with error code: NetworkError") +
            Count(log, "log info Rewarded ad failed to load with error code: NetworkError"),
        forcedLoadFailures,
        Count(log, "log info Interstitial failed to display with error code: DisplayFailed") +
            Count(log, "log info Rewarded ad failed to display with error code: DisplayFailed"),
        forcedDisplayFailures, state.value("coins", -1), state.value("frame", -1), seconds);
}

}  // namespace
