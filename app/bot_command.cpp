#include "bot_command.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <ostream>

#include "consent_option.h"
#include "headless/scenario_runner.h"
#include "option_checks.h"
#include "persistence/privacy_choice.h"
#include "platform/clock.h"
#include "scenario/level_bot.h"
#include "scenario/scenario_commands.h"
#include "startup.h"

namespace exitlane {

namespace {

/// Attempts at one level before the bot gives it up.
constexpr int kAttempts = 20;

/// The first and last level of a range, in human numbers.
struct LevelRange {
    int first = 0, last = 0;
};

/// Parses `--levels`: "A-B" or one number, from 1 up.
std::expected<LevelRange, std::string> ParseRange(const std::string& text) {
    LevelRange range;
    char dash = 0;
    std::istringstream in(text);
    bool read = static_cast<bool>(in >> range.first);
    range.last = range.first;
    if (read && in >> dash && (dash != '-' || !(in >> range.last)))
        read = false;
    if (!read || !in.eof() || range.first < 1 || range.last < range.first)
        return std::unexpected("--levels must look like 1-60");
    return range;
}

/// Writes one line of the report to standard output; false, said on standard error, when it
/// cannot be written (a full disk, a closed pipe or stream): playing on would be for nobody.
bool Report(const std::string& line) {
    if (std::cout << line << std::flush)
        return true;
    std::cerr << "exitlane bot: the report could not be written to standard output; stopped\n";
    return false;
}

/// Plays the session's level (or challenge) until it is won, at most kAttempts times, with a line
/// per attempt; answers the last attempt, or nothing when its line could not be written.
std::optional<BotRun> PlayUntilWon(LevelBot& bot, double& played) {
    BotRun run;
    for (int attempt = 0; attempt < kAttempts && !run.won; ++attempt) {
        if (attempt > 0)
            bot.MoveOn(run);
        run = bot.PlayLevel();
        played += run.seconds;
        if (!Report(fmt::format("{} {:>4}  swipes {:>3}  seconds {:>6.1f}  {}\n",
                                run.challenge ? "challenge" : "level", run.level, run.swipes,
                                run.seconds, run.won ? "won" : "lost")))
            return std::nullopt;
    }
    return run;
}

double PeakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

}  // namespace

CLI::App* AddBotCommand(CLI::App& app, BotOptions& options) {
    CLI::App* command = app.add_subcommand("bot", "Play the levels headless, following the solver");
    command->add_option("--levels", options.levels, "Levels to play, A-B")->capture_default_str();
    command->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    command->add_option("--catalogue", options.catalogue, "Level catalogue to play");
    command->add_option("--seed", options.seed, "Seed of the mistakes")
        ->capture_default_str()
        ->check(SeedNumber());
    command->add_option("--mistakes", options.mistakes, "Chance of a wrong swipe, 0 to 1")
        ->check(Chance());
    AddConsentOption(*command, options.consent);
    command->add_flag("--hints", options.hints,
                      "Ask for a hint before every swipe and follow it, for coins or an ad");
    return command;
}

int RunBot(const BotOptions& options) {
    auto range = ParseRange(options.levels);
    if (!range) {
        std::cerr << "exitlane bot: " << range.error() << '\n';
        return 1;
    }
    const int first = range->first, last = range->last;
    el::Engine engine;
    // The game's log lines are not the bot's output; with a data folder they go to its log.
    std::ostream silent(nullptr);
    el::ScenarioRunner runner(engine, silent);
    LogSinks sinks;
    el::SystemClock system;
    // Filled member by member, as the sim's: g++ 12 at -O3 misreads the aggregate's clean-up.
    Face face;
    face.dataFolder = options.dataDir;
    face.setup.catalogue = options.catalogue;
    face.clock =
        std::make_unique<el::ManualClock>(system.LocalNow(), system.UtcOffset(system.UtcNow()));
    face.screen = {1080, 1920};
    face.recordWithoutFolder = false;
    face.consent = options.consent;
    auto started = StartGame(engine, sinks, std::move(face));
    if (!started) {
        std::cerr << "exitlane bot: " << started.error() << '\n';
        return 1;
    }
    AddGameScenarioCommands(runner);
    runner.Frames(3);
    // The bot plays through the menus, and the agreement card is the player's to answer.
    if (!PrivacyChoice::Decided()) {
        std::cerr << "exitlane bot: the agreement card waits for the player's answer; give "
                     "--consent agree or --consent decline\n";
        return 1;
    }

    LevelBot bot(runner, options.seed, options.mistakes, options.hints);
    bot.GoToLevel(first);
    auto wallStart = std::chrono::steady_clock::now();
    double gameStart = bot.Now();
    double played = 0;
    int won = 0, challenges = 0, challengesWon = 0;
    // Counted in 64 bits: the last level may be the largest number an int holds.
    for (std::int64_t next = first; next <= last; ++next) {
        int level = static_cast<int>(next);
        std::optional<BotRun> run = PlayUntilWon(bot, played);
        if (!run)
            return 1;
        if (!run->won) {
            if (!Report(fmt::format("level {} given up after {} attempts\n", level, kAttempts)))
                return 1;
            break;
        }
        ++won;
        bot.MoveOn(*run);
        // Every tenth level opens a challenge, played as soon as it can be unlocked.
        if (level % 10 == 0 && bot.OpenChallenge(level / 10)) {
            std::optional<BotRun> challenge = PlayUntilWon(bot, played);
            if (!challenge)
                return 1;
            ++challenges;
            challengesWon += challenge->won;
            if (!challenge->won && !Report(fmt::format("challenge {} given up after {} attempts\n",
                                                       challenge->level, kAttempts)))
                return 1;
            bot.LeaveChallenge();
        }
    }
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Game time counts the menus and advertisements between the levels too.
    double game = bot.Now() - gameStart;
    if (!Report(fmt::format(
            "won {} of {} levels and {} of {} challenges; {:.1f} s of play, {:.1f} s of game time "
            "in {:.2f} s: {:.0f} times real time; peak memory {:.1f} MiB\n",
            won, std::int64_t(last) - first + 1, challengesWon, challenges, played, game, wall,
            wall > 0 ? game / wall : 0, PeakMemoryMiB())))
        return 1;
    auto saved = FinishSaving();
    if (!saved)
        std::cerr << "exitlane bot: " << saved.error() << '\n';
    return saved && won == std::int64_t(last) - first + 1 && challengesWon == challenges ? 0 : 1;
}

}  // namespace exitlane
