// The local attribution service's JSON lines, and the build configuration that holds its tokens.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/attribution.h"
#include "platform/build_config.h"
#include "platform/service_slot.h"
#include "support/temp_folder.h"

namespace el {
namespace {

// Checks the attribution service's record of events and ad revenue, then the loader of the build
// configuration. The service tests compare the JSON lines, read back from a file or taken from
// memory when the service has none. The configuration tests write a small JSON text to a temporary
// folder, load it, and compare either the fields read or the whole error message. Most error cases
// start from valid sections and spoil one value, so that the message can be tied to that field.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Attribution, AppendsOneLinePerEventAndRevenueRecord) {
    testing::TempFolder folder;
    std::filesystem::path file = folder.path() / kAttributionFileName;
    // The temporary stream closes at the end of this statement, so the older line is on disk
    // before the service opens the file. It must survive, which shows that the service appends.
    std::ofstream(file) << "{\"event\":\"older1\"}\n";
    LocalAttribution service(file);
    service.TrackEvent("ab12cd");
    service.TrackAdRevenue({"applovin_max_sdk", 0.0125, "USD", "Local", "unit-7", ""});
    EXPECT_TRUE(service.lines().empty())
        << "the file is the record; a copy in memory would grow all session long";
    // The service is still alive here, so each record has to reach the file by the time its call
    // returns, not when the service is destroyed.
    EXPECT_EQ(ReadAll(file),
              "{\"event\":\"older1\"}\n"
              "{\"event\":\"ab12cd\"}\n"
              "{\"adRevenue\":{\"source\":\"applovin_max_sdk\",\"revenue\":0.0125,"
              "\"currency\":\"USD\",\"network\":\"Local\",\"adUnit\":\"unit-7\","
              "\"placement\":\"\"}}\n");
}

TEST(Attribution, ANetworkTextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    LocalAttribution service;
    // 0xFF can never occur in UTF-8, and 0xC3 is a lead byte with no continuation after it. Both
    // texts have to be repaired for the line to be valid JSON text.
    service.TrackAdRevenue({"applovin_max_sdk", 1, "USD", "Net\xff", "unit-7", "\xc3"});
    ASSERT_EQ(service.lines().size(), 1u);
    EXPECT_NE(service.lines()[0].find("\"network\":\"Net\xEF\xBF\xBD\""), std::string::npos)
        << service.lines()[0];
}

TEST(Attribution, ANewFileIsTheOwnersOnly) {
    testing::TempFolder folder;
    {
        ScopedInstall<AttributionService> scope(nullptr);
        OpenLocalAttribution(folder.path());
        Attribution().TrackEvent("ab12cd");
    }  // closes the file
    std::filesystem::path file = folder.path() / kAttributionFileName;
    EXPECT_EQ(ReadAll(file), "{\"event\":\"ab12cd\"}\n");
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Gives each test its own folder and one build.json in it. `kServices` holds sections that pass
// the checks, its key being 4 + 82 = 86 characters long, so a test about another field fails only
// for that field.
class BuildConfigTest : public ::testing::Test {
protected:
    /// Valid "ads" and "remote_config" sections, to follow a test's own.
    const std::string kServices = R"("ads": {"SdkKey": "k-k_)" + std::string(82, '0') +
                                  R"(", "BannerAdUnitId": "0123456789abcdef",
            "InterstitialAdUnitId": "00000000000000aa", "RewardedAdUnitId": "ffffffffffffffff"},
        "remote_config": {"file": "remote.json"})";

    // Opening the stream truncates the file and the end of the statement closes it, so a test may
    // call this in a loop and each load sees only its own text.
    std::expected<BuildConfig, std::string> Load(const std::string& text) {
        std::ofstream(file) << text;
        return BuildConfig::Load(file);
    }
    // Must stay above `file`, whose initialiser uses it: members are initialised in the order they
    // are declared.
    testing::TempFolder folder;
    std::filesystem::path file = folder.path() / "build.json";
};

TEST_F(BuildConfigTest, ReadsTheFourTokens) {
    // The tokens mix upper case, lower case and digits, all of which are allowed, and the unknown
    // key "other" must not make the load fail.
    auto config = Load(R"({"attribution": {"LevelStartEventToken": "ab12cd",
        "GameOverEventToken": "GO0000", "LevelCompleteEventToken": "zz9zz9",
        "LevelUpEventToken": "up1up1"}, "other": 1, )" +
                       std::string(kServices) + "}");
    ASSERT_TRUE(config) << config.error();
    EXPECT_EQ(config->attribution.LevelStartEventToken, "ab12cd");
    EXPECT_EQ(config->attribution.GameOverEventToken, "GO0000");
    EXPECT_EQ(config->attribution.LevelCompleteEventToken, "zz9zz9");
    EXPECT_EQ(config->attribution.LevelUpEventToken, "up1up1");
}

TEST_F(BuildConfigTest, ErrorsNameTheFieldButNeverTheValue) {
    // The three other tokens are valid, so LevelStartEventToken is the one field that can be at
    // fault.
    const std::string rest = R"("GameOverEventToken": "go0000", "LevelCompleteEventToken": "lc0000",
        "LevelUpEventToken": "lu0000")";
    // The bad tokens each break one rule: "secret7" has seven characters, "sec-r7" has six but one
    // is a hyphen, and 123456 has six digits but is a number, not a string.
    struct Case {
        std::string text, error;
    } cases[] = {
        {"[1]", "not a build configuration (a JSON object)"},
        {"{", "not valid JSON"},
        {"[[[[[[[[[\"secret\"]]]]]]]]]", "nests arrays and objects deeper than 8 levels"},
        {"{}", "attribution: must be an object"},
        {R"({"attribution": {)" + rest + "}}", "attribution.LevelStartEventToken: missing"},
        {R"({"attribution": {"LevelStartEventToken": "secret7", )" + rest + "}}",
         "attribution.LevelStartEventToken: must be six letters or digits"},
        {R"({"attribution": {"LevelStartEventToken": "sec-r7", )" + rest + "}}",
         "attribution.LevelStartEventToken: must be six letters or digits"},
        {R"({"attribution": {"LevelStartEventToken": 123456, )" + rest + "}}",
         "attribution.LevelStartEventToken: must be six letters or digits"},
    };
    for (const Case& c : cases) {
        auto config = Load(c.text);
        ASSERT_FALSE(config) << c.text;
        EXPECT_EQ(config.error(), file.string() + ": " + c.error);
        // "sec" begins each of the planted texts, so even a shortened copy of the value in the
        // message would be found.
        EXPECT_EQ(config.error().find("sec"), std::string::npos);
    }
}

TEST_F(BuildConfigTest, OnlyARegularFileIsRead) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        // Returns void because ASSERT_EQ, used for the pipe, leaves its function with a plain
        // return. That ends only the lambda, not the test.
        std::function<void(const fs::path&)> plant;
        std::string error;
    } cases[] = {
        {"none.json", [](const fs::path&) {}, "cannot be read: No such file or directory"},
        {"folder.json", [](const fs::path& p) { fs::create_directory(p); },
         "is a folder, not a file"},
        {"pipe.json", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "is not a regular file"},
        {"huge.json",
         [](const fs::path& p) {
             std::ofstream(p) << "{";
             // One byte past the limit: 1048576 + 1. Resizing gives the length without writing a
             // megabyte.
             fs::resize_file(p, (1 << 20) + 1);
         },
         "is larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        fs::path path = folder.path() / c.name;
        c.plant(path);
        // Calls the loader directly, since the fixture's `Load` would write an ordinary file
        // first. Opening a pipe for reading normally blocks until a writer comes, so the kind of
        // file has to be checked without waiting on it.
        auto config = BuildConfig::Load(path);
        ASSERT_FALSE(config) << c.name;
        EXPECT_EQ(config.error(), path.string() + ": " + c.error);
    }
}

TEST_F(BuildConfigTest, ReadsTheAdsAndTheRemoteConfigurationFile) {
    const std::string tokens = R"("attribution": {"LevelStartEventToken": "ls0000",
        "GameOverEventToken": "go0000", "LevelCompleteEventToken": "lc0000",
        "LevelUpEventToken": "lu0000"})";
    const std::string key(86, 'K');
    const std::string units = R"("BannerAdUnitId": "0123456789abcdef",
        "InterstitialAdUnitId": "00000000000000aa", "RewardedAdUnitId": "ffffffffffffffff")";
    // `more` is spliced in after the ad units, still inside the "ads" object, so it must be empty
    // or start with a comma.
    auto ads = [&](const std::string& sdkKey, const std::string& more) {
        return "{" + tokens + R"(, "ads": {"SdkKey": ")" + sdkKey + "\", " + units + more +
               R"(}, "remote_config": {"file": "remote.json"}})";
    };

    auto config = Load(ads(key, R"(, "network": {"fill": 0.5, "fail-next-load": true})"));
    ASSERT_TRUE(config) << config.error();
    EXPECT_EQ(config->ads.SdkKey, key);
    EXPECT_EQ(config->ads.BannerAdUnitId, "0123456789abcdef");
    EXPECT_EQ(config->ads.InterstitialAdUnitId, "00000000000000aa");
    EXPECT_EQ(config->ads.RewardedAdUnitId, "ffffffffffffffff");
    EXPECT_EQ(config->ads.network.fill, 0.5);
    EXPECT_TRUE(config->ads.network.failNextLoad);
    // A setting left out of "network" keeps its default.
    EXPECT_EQ(config->ads.network.latency, AdNetworkSettings{}.latency);
    // The relative name is resolved against the configuration's own folder, not the working
    // directory.
    EXPECT_EQ(config->remoteConfigFile, folder.path() / "remote.json");

    // Dropping the key's first letter leaves 85 characters; adding "+" makes it 86 again, but with
    // a character that is not allowed. The upper-case banner id comes as a second BannerAdUnitId
    // after the valid one, so that case also relies on the later duplicate being the one checked.
    struct Case {
        std::string text, error;
    } cases[] = {
        {"{" + tokens + "}", "ads: must be an object"},
        {ads(key.substr(1), ""), "ads.SdkKey: must be 86 letters, digits, \"-\" or \"_\""},
        {ads(key.substr(1) + "+", ""), "ads.SdkKey: must be 86 letters, digits, \"-\" or \"_\""},
        {"{" + tokens + R"(, "ads": {"SdkKey": ")" + key + R"("}})", "ads.BannerAdUnitId: missing"},
        {ads(key, R"(, "BannerAdUnitId": "0123456789ABCDEF")"),
         "ads.BannerAdUnitId: must be 16 lowercase hex digits"},
        {ads(key, R"(, "network": {"fill": 2})"), "ads.network: fill must lie between 0 and 1"},
        {ads(key, R"(, "network": {"fail-next-display": "yes"})"),
         "ads.network.fail-next-display: must be a number or true or false"},
        {ads(key, R"(, "network": {"speed": 1})"),
         "ads.network: unknown ad network setting \"speed\" (fill, latency, ad-length, "
         "fail-next-load, fail-next-display, revenue)"},
        {"{" + tokens + R"(, "ads": {"SdkKey": ")" + key + "\", " + units + "}}",
         "remote_config: must be an object"},
    };
    for (const Case& c : cases) {
        auto bad = Load(c.text);
        ASSERT_FALSE(bad) << c.text;
        EXPECT_EQ(bad.error(), file.string() + ": " + c.error);
        // The key is a run of K, so four in a row would show that part of it leaked; the field
        // name "SdkKey" has just one.
        EXPECT_EQ(bad.error().find("KKKK"), std::string::npos);
    }
}

TEST_F(BuildConfigTest, ReadsTheHintPriceOr30) {
    const std::string tokens = R"("attribution": {"LevelStartEventToken": "ls0000",
        "GameOverEventToken": "go0000", "LevelCompleteEventToken": "lc0000",
        "LevelUpEventToken": "lu0000"}, )";
    // An empty price leaves the field out altogether, which is how the default of 30 is reached.
    auto withPrice = [&](const std::string& price) {
        return "{" + tokens + kServices + (price.empty() ? "" : ", \"hintPrice\": " + price) + "}";
    };
    // Both ends of the range are accepted, 0 and 100000, and their neighbours -1 and 100001 are
    // refused. A fraction, a quoted number and a boolean are refused rather than converted.
    struct Case {
        std::string price;
        int read;  ///< -1: refused
    } cases[] = {{"", 30},    {"0", 0},       {"45", 45},     {"100000", 100000}, {"-1", -1},
                 {"1.5", -1}, {"\"30\"", -1}, {"100001", -1}, {"true", -1}};
    for (const Case& c : cases) {
        auto config = Load(withPrice(c.price));
        // -1 can mark a refusal because no accepted price is below 0.
        if (c.read < 0) {
            ASSERT_FALSE(config) << c.price;
            EXPECT_EQ(config.error(), file.string() +
                                          ": hintPrice: must be a whole number of coins from 0 "
                                          "to 100000");
        } else {
            ASSERT_TRUE(config) << c.price << ": " << config.error();
            EXPECT_EQ(config->hintPrice, c.read);
        }
    }
}

TEST_F(BuildConfigTest, ReadsThePrivacyPolicyAddressOnlyAsAPlainHttpsAddress) {
    const std::string tokens = R"("attribution": {"LevelStartEventToken": "ls0000",
        "GameOverEventToken": "go0000", "LevelCompleteEventToken": "lc0000",
        "LevelUpEventToken": "lu0000"}, )";
    // The refused values cover another scheme, nothing after the scheme, a space, a line break
    // (the JSON escape becomes a real one when parsed), a number, and a length of 8 + 2000 = 2008
    // characters. The script case needs the `x` delimiter, since its text contains the sequence
    // that would end a plain raw string.
    struct Case {
        std::string value;  ///< as JSON; empty: left out
        std::string read;   ///< "!": refused
    } cases[] = {
        {"", ""},
        {R"("https://exitlane.example/privacy")", "https://exitlane.example/privacy"},
        {R"("http://exitlane.example/privacy")", "!"},
        {R"x("javascript:alert(1)")x", "!"},
        {R"("https://")", "!"},
        {R"("https://exitlane.example/a b")", "!"},
        {R"("https://exitlane.example/\n")", "!"},
        {"\"https://" + std::string(2000, 'a') + "\"", "!"},
        {"42", "!"},
    };
    for (const Case& c : cases) {
        auto config = Load("{" + tokens + kServices +
                           (c.value.empty() ? "" : ", \"privacyPolicyUrl\": " + c.value) + "}");
        // "!" marks a refusal because an empty `read` already means that the field was left out
        // and loads as an empty string.
        if (c.read == "!") {
            ASSERT_FALSE(config) << c.value;
            EXPECT_EQ(config.error(), file.string() +
                                          ": privacyPolicyUrl: must be an https address of at "
                                          "most 2000 characters, without spaces");
        } else {
            ASSERT_TRUE(config) << c.value << ": " << config.error();
            EXPECT_EQ(config->privacyPolicyUrl, c.read);
        }
    }
}

// Runs the real configuration through the same checks, so an edit that breaks a rule fails here.
TEST(BuildConfig, TheGamesOwnFileIsValid) {
    EXPECT_TRUE(BuildConfig::Load(EXITLANE_SOURCE_DIR "/config/build.json"));
}

}  // namespace
}  // namespace el
