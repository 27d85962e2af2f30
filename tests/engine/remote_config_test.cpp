// The local remote configuration: defaults, a fetch from its file on a worker thread, activation,
// and the values it refuses to activate.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/engine.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/remote_config.h"
#include "platform/service_slot.h"
#include "support/temp_folder.h"

namespace el {
namespace {

constexpr const char* kKey = "show_interstitial_ads_interval";

TEST(RemoteValue, IsAWholeNumberThatIsNotNegative) {
    // A value may be a JSON integer or a string of digits, with the same limits for both. "45.0"
    // is refused because JSON reads it as a fraction, and the quoted "-0" because its sign is not
    // a digit, though "-5" counts as negative.
    struct Case {
        const char* json;
        // Empty when the value must be refused; `error` then holds the complete message, not a
        // fragment.
        std::optional<std::int64_t> value;
        const char* error;
    } cases[] = {
        {"45", 45, ""},
        {"0", 0, ""},
        {"\"45\"", 45, ""},
        {"9223372036854775807", INT64_MAX, ""},
        {"-5", std::nullopt, "is negative"},
        {"\"-5\"", std::nullopt, "is negative"},
        {"\"-00\"", std::nullopt, "is not a whole number written in digits"},
        {"\"-0\"", std::nullopt, "is not a whole number written in digits"},
        {"9223372036854775808", std::nullopt, "is too large for a 64-bit whole number"},
        {"\"99999999999999999999\"", std::nullopt, "is too large for a 64-bit whole number"},
        {"4.5", std::nullopt, "is not a whole number"},
        {"45.0", std::nullopt, "is not a whole number"},
        {"\"45s\"", std::nullopt, "is not a whole number"},
        {"\" 45\"", std::nullopt, "is not a whole number"},
        {"\"\"", std::nullopt, "is not a whole number"},
        {"true", std::nullopt, "is not a whole number"},
        {"null", std::nullopt, "is not a whole number"},
        {"[45]", std::nullopt, "is not a whole number"},
    };
    for (const Case& c : cases) {
        // Goes through the JSON parser so that the number's kind is the one a served file would
        // give.
        auto value = LocalRemoteConfig::ReadValue(nlohmann::json::parse(c.json));
        if (c.value) {
            // An assertion rather than an expectation, because the next line dereferences the
            // value.
            ASSERT_TRUE(value) << c.json << ": " << value.error();
            EXPECT_EQ(*value, *c.value) << c.json;
        } else {
            ASSERT_FALSE(value) << c.json;
            EXPECT_EQ(value.error(), c.error) << c.json;
        }
    }
}

class LocalRemoteConfigTest : public ::testing::Test {
protected:
    // Holds the time still for the whole test, so the fetch time can be compared exactly. Declared
    // first, it is in place before the engine and the configuration exist and is removed after
    // them.
    ScopedInstall<Clock> _clock{
        std::make_unique<ManualClock>(*ParseIsoDateTime("2024-03-05T13:05:09"))};

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before a fetch starts.
    void Serve(const std::string& text) { std::ofstream(file) << text; }
    void Frame() { engine.Frame(1.0 / 60); }
    /// Fetches, lets the answer land, and answers how the fetch ended.
    TaskOutcome Fetch() {
        // Stays empty until the callback runs. The callback writes to this local, so it has to
        // arrive before the function returns.
        std::optional<TaskOutcome> outcome;
        config.FetchAsync(0, [&](TaskOutcome o) { outcome = o; });
        // One frame must be enough to deliver the answer, even though the file is read on a worker
        // thread.
        Frame();
        EXPECT_TRUE(outcome);
        // If no answer came, the expectation above has already failed; Canceled is an outcome that
        // no test here hopes for.
        return outcome.value_or(TaskOutcome::Canceled);
    }
    // Checks only that activation reports back within one frame. What it put in force is left to
    // the caller to examine.
    void Activate() {
        bool done = false;
        config.ActivateAsync([&](TaskOutcome) { done = true; });
        Frame();
        EXPECT_TRUE(done);
    }

    testing::TempFolder folder;
    // Built from `folder`, as `config` is built from `file`, so these members must keep their
    // order.
    std::filesystem::path file = folder.path() / "remote.json";
    Engine engine;
    LocalRemoteConfig config{file};
};

TEST_F(LocalRemoteConfigTest, AFetchedValueCountsOnlyOnceActivated) {
    EXPECT_EQ(config.GetLong(kKey), 0) << "no default yet";
    // No callback is passed, and the default is in force on the next line without a frame in
    // between.
    config.SetDefaultsAsync({{kKey, 30}}, nullptr);
    EXPECT_EQ(config.GetLong(kKey), 30);
    Serve(R"({"show_interstitial_ads_interval": 45})");
    EXPECT_EQ(Fetch(), TaskOutcome::Completed);
    ConfigInfo info = config.Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(info.fetchTime, *ParseIsoDateTime("2024-03-05T13:05:09"));
    EXPECT_EQ(config.GetLong(kKey), 30) << "fetched, not activated";
    Activate();
    EXPECT_EQ(config.GetLong(kKey), 45);
}

TEST_F(LocalRemoteConfigTest, AFileThatCannotBeReadIsAFailedFetchThatSaysWhy) {
    config.SetDefaultsAsync({{kKey, 30}}, nullptr);
    const std::string name = file.string();
    struct Case {
        // Puts the path into the state for this row. The rows run in order on one path, so a later
        // one must clear away what the previous one left.
        std::function<void()> make;
        std::string error;
    } cases[] = {
        {[] {}, name + ": cannot be read: No such file or directory"},
        {[&] { Serve("[45]"); }, name + ": not an object of values"},
        {[&] { Serve("{\"show_interstitial_ads_interval\": "); }, name + ": not valid JSON"},
        {[&] { Serve("{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}"); },
         name + ": nests arrays and objects deeper than 8 levels"},
        {[&] {
             // The row before left a regular file here, and a folder cannot be created over it.
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         },
         name + ": is a folder, not a file"},
        {[&] {
             std::filesystem::remove(file);
             // Opening a pipe for reading normally waits for a writer, and there is none here. The
             // fetch has to notice the file's type instead of hanging.
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         name + ": is not a regular file"},
    };
    for (const Case& c : cases) {
        c.make();
        EXPECT_EQ(Fetch(), TaskOutcome::Faulted) << c.error;
        EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_EQ(config.Info().lastFetchError, c.error);
        // Activating after a failed fetch changes nothing: the default of 30 remains.
        Activate();
        EXPECT_EQ(config.GetLong(kKey), 30);
    }
}

TEST_F(LocalRemoteConfigTest, AValueThatIsNotAWholeNumberOrIsNegativeIsNotActivated) {
    config.SetDefaultsAsync({{kKey, 30}}, nullptr);
    // Puts 45 in force first, so that a refused value can be told from a fall back to the default
    // of 30.
    Serve(R"({"show_interstitial_ads_interval": 45})");
    Fetch();
    Activate();
    const std::string huge = "\"" + std::string(500000, 'x') + "\"";
    // The nested value is six arrays deep, seven levels with the object around it. That is within
    // the limit of 8, so the fetch completes and the refusal comes at activation.
    for (const std::string& value :
         {std::string("-5"), std::string("\"soon\""), std::string("[[[[[[1]]]]]]"), huge}) {
        Serve(std::string(R"({"other": 7, "show_interstitial_ads_interval": )") + value + "}");
        EXPECT_EQ(Fetch(), TaskOutcome::Completed);
        // Begins after the fetch, so the lines counted below come from the activation alone.
        log::Capture log;
        Activate();
        EXPECT_EQ(config.GetLong(kKey), 45) << value.substr(0, 20) << ": the value in force stays";
        EXPECT_EQ(config.GetLong("other"), 7) << "the other keys are activated";
        // One line for the refused key and none for "other", which was accepted.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find(kKey), std::string::npos) << log.lines()[0].text;
        const std::string& line = log.lines()[0].text;
        // Short values must appear whole in the warning. The half-million-character one cannot,
        // given the length limit below.
        if (value != huge) {
            EXPECT_NE(line.find(value), std::string::npos) << line;
        }
        EXPECT_LT(line.size(), 200u) << "a value is shown cut short";
    }
}

}  // namespace
}  // namespace el
