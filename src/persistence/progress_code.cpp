/*
 * Turns a player's progress into one line of text and back. Writing reduces the records to what
 * the code can hold, packs neighbours that are alike into runs, joins the fields with dots and
 * seals them with a checksum. Reading checks length, format, checksum and number of fields in that
 * order before it parses a field, and answers either a whole model or one message. Both directions
 * share the usual stars and pay, which are left out of the text, so changing those constants
 * changes what existing codes mean.
 */
#include "persistence/progress_code.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

namespace exitlane {

namespace {

using Limits = ProgressCodeLimits;

constexpr std::string_view kPrefix = "el";
constexpr int kFormat = 1;
constexpr int kDefaultStars = 3;
constexpr int kLevelPay = 100;
constexpr int kWonChallengePay = 400;
// Bits that add up to a challenge's state, which therefore runs from 0 to 7; one that is bought
// and won has state 6.
constexpr int kCanBeBought = 1, kBought = 2, kWon = 4;

// CRC-32 worked out bit by bit. The term 0u - (crc & 1u) is all ones when the low bit is set and
// zero otherwise, so the polynomial is applied without a branch.
std::uint32_t Crc32(std::string_view text) {
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char c : text) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Digits come out lowest first and are therefore inserted at the front: 100 leaves 28 (s), then 2,
// giving "2s". The loop runs at least once so that 0 gives "0" and not an empty text, which
// ReadNumber refuses.
std::string Base36(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string out;
    do {
        out.insert(out.begin(), kDigits[value % 36]);
        value /= 36;
    } while (value > 0);
    return out;
}

/// One record as the code carries it: its number, stars, pay and (for a challenge) state.
struct Record {
    int number = 0;
    int stars = kDefaultStars;
    int pay = 0;
    int state = 0;

    // The number is left out of the comparison because it is what differs along a run.
    bool SameBut(const Record& other) const {
        return stars == other.stars && pay == other.pay && state == other.state;
    }
};

// The writer omits this pay and the reader fills it in, so both must ask with the same state: a
// challenge of state 6 usually pays 400, one of state 3 pays 100.
int UsualPay(bool challenge, int state) {
    return challenge && (state & kWon) ? kWonChallengePay : kLevelPay;
}

/// The runs of `records` (sorted by number, each number once), joined by "_".
std::string WriteRuns(const std::vector<Record>& records, bool challenge) {
    std::string out;
    for (size_t i = 0; i < records.size();) {
        // `j` moves to the last record of the run that starts at `i`. Levels 1 to 5 with the usual
        // stars and pay give "1-5"; if level 3 has two stars, they give "1-2_3~2_4-5".
        size_t j = i;
        while (j + 1 < records.size() && records[j + 1].number == records[j].number + 1 &&
               records[j + 1].SameBut(records[i]))
            ++j;
        const Record& r = records[i];
        // Each field after its mark, appended in two steps: g++ 12 at -O3 warns falsely on
        // `mark + string`.
        auto field = [&out](char mark, int value) {
            out += mark;
            out += Base36(value);
        };
        if (!out.empty())
            out += '_';
        out += Base36(r.number);
        if (j > i)
            field('-', records[j].number);
        if (r.stars != kDefaultStars)
            field('~', r.stars);
        if (r.pay != UsualPay(challenge, r.state))
            field('*', r.pay);
        // Written even when it is 0, unlike the stars and the pay, which appear only when unusual.
        if (challenge)
            field('!', r.state);
        i = j + 1;
    }
    return out;
}

/// The records of a list the code can carry: in range, sorted, the first of each number.
std::vector<Record> Carried(std::vector<Record> records, int maxNumber) {
    // Must come before writing, since Base36 takes an unsigned value and would turn a negative
    // number into a huge one.
    std::erase_if(records, [&](const Record& r) { return r.number < 1 || r.number > maxNumber; });
    // A stable sort keeps records of the same number in their list order, so the duplicates
    // removed next are the later ones.
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.number < b.number; });
    records.erase(
        std::unique(records.begin(), records.end(),
                    [](const Record& a, const Record& b) { return a.number == b.number; }),
        records.end());
    // The reader refuses a whole code for one value out of range, so such values are brought to
    // the nearest limit here; a pay of -50 is carried as 0.
    for (Record& r : records) {
        r.stars = std::clamp(r.stars, 0, Limits::kMaxStars);
        r.pay = std::clamp(r.pay, 0, Limits::kMaxPay);
    }
    return records;
}

/// Reads a base-36 number of at most `max`; nothing when it is empty, not a number or too big.
std::optional<std::int64_t> ReadNumber(std::string_view text, std::int64_t max) {
    // Seven digits reach at most 36^7 - 1, about 78 billion, so the sum below cannot overflow 64
    // bits before it is compared with `max`.
    if (text.empty() || text.size() > 7)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : (c >= 'a' && c <= 'z')                    ? c - 'a' + 10
                                                                : -1;
        // Capital letters end up here as well; ReadProgressCode lowers the text before it gets
        // this far.
        if (digit < 0)
            return std::nullopt;
        value = value * 36 + digit;
    }
    if (value > max)
        return std::nullopt;
    return value;
}

/// Splits `text` at every `separator`.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    // Empty parts are kept, so there is one part more than there are separators: "7.0.." gives
    // "7", "0" and two empty lists, each in its place.
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

/// What a list is called in the messages, and its ranges.
struct ListKind {
    const char* what;
    int maxNumber;
    bool challenge;
};

/// Reads a list of runs into `records`; answers the fault, empty when it is fine.
std::string ReadRuns(std::string_view text, const ListKind& kind, std::vector<Record>& records) {
    // An empty text is a list without records. Split would make one empty run of it, which would
    // then be refused for lacking a number.
    if (text.empty())
        return "";
    int previous = 0;
    for (std::string_view run : Split(text, '_')) {
        // The markers and what follows each, in their order.
        size_t end = run.find_first_of("~*!");
        std::string_view numbers = run.substr(0, end);
        // The pay starts out empty instead of at a default, because its usual value depends on the
        // state, and the state's mark is written after the pay's.
        std::optional<std::int64_t> stars = kDefaultStars, pay, state = 0;
        std::string_view rest = end == std::string_view::npos ? "" : run.substr(end);
        while (!rest.empty()) {
            char marker = rest[0];
            size_t next = rest.find_first_of("~*!", 1);
            std::string_view value =
                rest.substr(1, next == std::string_view::npos ? next : next - 1);
            // For "~2*5" the first round takes the value "2" and leaves "*5" for the next.
            rest = next == std::string_view::npos ? "" : rest.substr(next);
            if (marker == '~' && !(stars = ReadNumber(value, Limits::kMaxStars)))
                return fmt::format("{}: stars must be 0 to {}", kind.what, Limits::kMaxStars);
            if (marker == '*' && !(pay = ReadNumber(value, Limits::kMaxPay)))
                return fmt::format("{}: a pay must be 0 to {} coins", kind.what, Limits::kMaxPay);
            // In a list of levels the mark itself is a fault, whatever value follows it.
            if (marker == '!' && (!kind.challenge || !(state = ReadNumber(value, 7))))
                return fmt::format("{}: a state must be 0 to 7, and only challenges have one",
                                   kind.what);
        }
        auto dash = numbers.find('-');
        auto first = ReadNumber(numbers.substr(0, dash), kind.maxNumber);
        auto last = dash == std::string_view::npos
                        ? first
                        : ReadNumber(numbers.substr(dash + 1), kind.maxNumber);
        std::string range = fmt::format("{}: numbers must lie from 1 to {}, each once and in order",
                                        kind.what, kind.maxNumber);
        // `previous` is the end of the last run, so "1-5_5" is refused as a repeat. Since numbers
        // can only rise up to the list's maximum, a short text cannot unfold into more records
        // than that maximum.
        if (!first || !last || *first < 1 || *last < *first || *first <= previous)
            return range;
        previous = static_cast<int>(*last);
        int usual = UsualPay(kind.challenge, static_cast<int>(*state));
        for (std::int64_t n = *first; n <= *last; ++n)
            records.push_back({static_cast<int>(n), static_cast<int>(*stars),
                               static_cast<int>(pay.value_or(usual)), static_cast<int>(*state)});
    }
    return "";
}

}  // namespace

std::string WriteProgressCode(const UserSaveModel& model) {
    std::vector<Record> levels, challenges;
    // Only won levels are written, and the code has no mark for winning; the reader sets every
    // level it finds as won.
    for (const LevelInfo& level : model.LevelCompleteds)
        if (level.IsWinner)
            levels.push_back({level.LevelHumanNumber, level.CountStars, level.CoinReward, 0});
    for (const LevelChallengeInfo& c : model.LevelChallenges) {
        int state = (c.IsAvailableForPurchase ? kCanBeBought : 0) | (c.IsPurchased ? kBought : 0) |
                    (c.IsWinner ? kWon : 0);
        challenges.push_back({c.LevelHumanNumber, c.CountStars, c.CoinReward, state});
    }
    int flags =
        (model.IsSoundOn ? 1 : 0) | (model.IsMusicOn ? 2 : 0) | (model.IsVibrationOn ? 4 : 0);
    // With all switches on, 250 coins, levels 1 to 5 won as usual and no challenges, the body is
    // "el1.7.6y.1-5." with an empty last field.
    std::string body = fmt::format("{}{}.{}.{}.{}.{}", kPrefix, kFormat, Base36(flags),
                                   Base36(static_cast<std::uint64_t>(std::max(model.UserCoins, 0))),
                                   WriteRuns(Carried(levels, Limits::kMaxLevel), false),
                                   WriteRuns(Carried(challenges, Limits::kMaxChallenge), true));
    return SealProgressCode(body);
}

// The checksum covers the body without the dot that joins them; the reader seals the body again
// and compares the whole text.
std::string SealProgressCode(std::string_view body) {
    return std::string(body) + "." + Base36(Crc32(body));
}

std::expected<UserSaveModel, std::string> ReadProgressCode(std::string_view given) {
    auto fail = [](std::string why) { return std::unexpected(std::move(why)); };
    while (!given.empty() && std::isspace(static_cast<unsigned char>(given.front())))
        given.remove_prefix(1);
    while (!given.empty() && std::isspace(static_cast<unsigned char>(given.back())))
        given.remove_suffix(1);
    // Tested after the trimming, so surrounding white space does not count, and before the text is
    // copied and summed.
    if (given.size() > Limits::kMaxLength)
        return fail("This is not a progress code: it is far too long.");
    // The checksum is taken over small letters, so a code typed in capitals has to be lowered
    // before it is compared.
    std::string code(given);
    for (char& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    size_t dot = code.find('.');
    std::string_view head = std::string_view(code).substr(0, dot);
    auto format = head.starts_with(kPrefix) && head.size() > kPrefix.size() &&
                          std::all_of(head.begin() + kPrefix.size(), head.end(),
                                      [](unsigned char c) { return std::isdigit(c); })
                      ? ReadNumber(head.substr(kPrefix.size()), 9'999'999)
                      : std::nullopt;
    if (!format || *format < 1 || dot == std::string::npos)
        return fail("This is not a progress code of Exit Lane.");
    // Comes before the checksum, so a code of a newer format gets this message even if its check
    // is made differently.
    if (*format > kFormat)
        return fail(fmt::format(
            "This code comes from a newer version of the game (format {}); update the game to "
            "read it.",
            *format));
    size_t checkAt = code.rfind('.');
    std::string_view body = std::string_view(code).substr(0, checkAt);
    // If the first dot is also the last, there are no fields, and the substr below would start
    // past the end of the body and throw. Comparing the resealed text also demands the check
    // exactly as Base36 writes it, without leading zeros.
    if (checkAt == dot || SealProgressCode(body) != code)
        return fail("The code's check does not match: a character is wrong or missing.");

    // The fields are views into `code`, which must stay unchanged while they are in use.
    std::vector<std::string_view> fields = Split(body.substr(dot + 1), '.');
    if (fields.size() != 4)
        return fail("The code is incomplete: it needs its switches, coins, levels and challenges.");
    auto flags = ReadNumber(fields[0], 7);
    if (!flags)
        return fail("The code's switches must be 0 to 7.");
    auto coins = ReadNumber(fields[1], Limits::kMaxCoins);
    if (!coins)
        return fail(fmt::format("The code's coins must be 0 to {}.", Limits::kMaxCoins));
    std::vector<Record> levels, challenges;
    for (auto [text, kind, out] :
         {std::tuple{fields[2], ListKind{"won levels", Limits::kMaxLevel, false}, &levels},
          std::tuple{fields[3], ListKind{"challenges", Limits::kMaxChallenge, true}, &challenges}})
        if (std::string fault = ReadRuns(text, kind, *out); !fault.empty())
            return fail("The code's " + fault + ".");

    // Built only once every field has been read without fault; what the code does not carry, such
    // as the save date, keeps the model's own defaults.
    UserSaveModel model;
    model.IsSoundOn = *flags & 1;
    model.IsMusicOn = *flags & 2;
    model.IsVibrationOn = *flags & 4;
    model.UserCoins = static_cast<int>(*coins);
    for (const Record& r : levels)
        model.LevelCompleteds.push_back({r.number, r.stars, r.pay, true});
    for (const Record& r : challenges) {
        LevelChallengeInfo c;
        c.LevelHumanNumber = r.number;
        c.CountStars = r.stars;
        c.CoinReward = r.pay;
        c.IsWinner = r.state & kWon;
        c.IsAvailableForPurchase = r.state & kCanBeBought;
        c.IsPurchased = r.state & kBought;
        model.LevelChallenges.push_back(c);
    }
    return model;
}

}  // namespace exitlane
