/*
 * Turns the player's save data into one compact JSON text and back. Writing appends the text piece
 * by piece to a single string, in a fixed key order. Reading parses the text into a JSON tree
 * first, then FieldReader copies known keys from it into a freshly made model. Only text that
 * can't be parsed, or isn't an object, yields no model; a bad value inside it is skipped and added
 * to a fault list that nested readers share. Key names are spelled out separately in the writing
 * and reading functions, so a renamed key must change in both.
 */
#include "persistence/user_save_model.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

#include "persistence/consts.h"
#include "platform/clock.h"

namespace exitlane {

// The base starts with everything zero or false, so only the values that differ for a new user are
// set here; coins stay 0. ReadSaveDocument fills a plain UserSaveModel instead, so a switch
// missing from a document reads as off, not on.
UserSessionModel::UserSessionModel() {
    LastSaveDate = CurrentSaveDate();
    IsSoundOn = true;
    IsMusicOn = true;
    IsVibrationOn = true;
}

void UserSessionModel::SetLevel(int level, int levelIndex, bool isChallenge) {
    _currentLevelIsChallange = isChallenge;
    _currentLevelHumanNumber = level;
    _currentLevelIndex = levelIndex;
}

std::string CurrentSaveDate() {
    return el::FormatDateTime(el::LocalClock().LocalNow(), Consts::TIME_FORMAT);
}

namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

// The document is written straight into its text, as nlohmann's compact dump writes it: a player
// far into the game saves a record for each level won at every win, too many to build as JSON
// values first.
void AppendLevelInfo(std::string& out, const LevelInfo& info) {
    // Writes no braces of its own: AppendList puts them round the item, which lets AppendChallenge
    // add more fields to the same object.
    fmt::format_to(std::back_inserter(out),
                   R"("LevelHumanNumber":{},"CountStars":{},"CoinReward":{},"IsWinner":{})",
                   info.LevelHumanNumber, info.CountStars, info.CoinReward, info.IsWinner);
}

void AppendChallenge(std::string& out, const LevelChallengeInfo& info) {
    AppendLevelInfo(out, info);
    fmt::format_to(std::back_inserter(out),
                   R"(,"IsAvailableForPurchase":{},"IsPurchased":{},"LeftMoves":{})",
                   info.IsAvailableForPurchase, info.IsPurchased, info.LeftMoves);
}

// Appends `key` and an array of objects, each written by `append(out, item)`.
template <class T, class Append>
void AppendList(std::string& out, std::string_view key, const std::vector<T>& items,
                Append append) {
    // The leading comma means a list can't be the first member of the document; WriteSaveDocument
    // writes the plain fields before it.
    fmt::format_to(std::back_inserter(out), R"(,"{}":[)", key);
    for (size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "{" : ",{";
        append(out, items[i]);
        out += '}';
    }
    out += ']';
}

// Reads the fields of one JSON object. A value of the wrong type is left out, as if its key were
// missing, and noted as a fault naming the key.
class FieldReader {
public:
    // `where` is the path put before a key in fault texts, empty for the document itself. The
    // object and the fault list are held by reference and must outlive the reader.
    FieldReader(const json& object, std::string where, std::vector<std::string>& faults)
        : _object(object), _where(std::move(where)), _faults(faults) {}

    void Bool(const char* key, bool& out) {
        const json* value = Find(key);
        if (!value)
            return;
        if (!value->is_boolean())
            return Fault(key, "expected true or false", *value);
        out = value->get<bool>();
    }

    void Int(const char* key, int& out) {
        const json* value = Find(key);
        if (!value)
            return;
        // A double holds every 32-bit integer exactly, so one pair of bounds serves all three
        // number kinds below.
        constexpr double lowest = std::numeric_limits<int>::min();
        constexpr double highest = std::numeric_limits<int>::max();
        // The parser stores non-negative integers as unsigned and negative ones as signed, and
        // is_number_integer is true for both, hence the second test. Here -5 takes this branch and
        // 5 the next.
        if (value->is_number_integer() && !value->is_number_unsigned()) {
            auto number = value->get<std::int64_t>();
            if (number < lowest || number > highest)
                return Fault(key, "outside 32 bits", *value);
            out = static_cast<int>(number);
        } else if (value->is_number_unsigned()) {
            if (value->get<std::uint64_t>() > highest)
                return Fault(key, "outside 32 bits", *value);
            out = static_cast<int>(value->get<std::uint64_t>());
        } else if (value->is_number_float()) {
            // A number written with a fraction or an exponent arrives as a double: 3.0 and 1e3 are
            // accepted as 3 and 1000, while 3.5 is a fault. The range is tested before the cast,
            // because casting a double outside int's range is undefined.
            double number = value->get<double>();
            if (number != std::trunc(number))
                return Fault(key, "not a whole number", *value);
            if (number < lowest || number > highest)
                return Fault(key, "outside 32 bits", *value);
            out = static_cast<int>(number);
        } else {
            return Fault(key, "expected a 32-bit integer", *value);
        }
    }

    void String(const char* key, std::string& out) {
        const json* value = Find(key);
        if (!value)
            return;
        if (!value->is_string())
            return Fault(key, "expected text", *value);
        out = value->get<std::string>();
    }

    // An array of objects, each read by `readItem(reader, item)`; an item that is not an object
    // is left out.
    template <class T, class ReadItem>
    void List(const char* key, std::vector<T>& out, ReadItem readItem) {
        const json* value = Find(key);
        if (!value)
            return;
        if (!value->is_array())
            return Fault(key, "expected an array", *value);
        // Cleared only once the value is known to be an array, so a missing or mistyped list
        // leaves `out` as it was.
        out.clear();
        for (size_t i = 0; i < value->size(); ++i) {
            const json& item = (*value)[i];
            // The index counts items in the document, not in `out`: if item 0 is skipped, the
            // record from item 1 lands at out[0] but its faults still say [1].
            std::string where = _where + key + "[" + std::to_string(i) + "]";
            if (!item.is_object()) {
                _faults.push_back(where + ": expected an object, found " + item.type_name());
                continue;
            }
            FieldReader reader(item, where + ".", _faults);
            // A new record for each item, so fields an item lacks keep their defaults and don't
            // inherit the previous item's values.
            T record;
            readItem(reader, record);
            out.push_back(record);
        }
    }

private:
    // The value under `key`; null when the key is missing or holds null.
    const json* Find(const char* key) const {
        // A null counts as missing and so raises no fault, unlike a value of the wrong type.
        auto it = _object.find(key);
        return it == _object.end() || it->is_null() ? nullptr : &*it;
    }

    void Fault(const char* key, const char* what, const json& value) {
        std::string fault = _where + key + ": " + what + ", found ";
        // Numbers are quoted in full, since their value may be the fault, as in "found 3.5"; other
        // kinds give only their type name, which keeps long texts and arrays out of the message.
        fault += value.is_number() ? value.dump() : value.type_name();
        _faults.push_back(std::move(fault));
    }

    const json& _object;
    std::string _where;
    std::vector<std::string>& _faults;
};

void ReadLevelInfo(FieldReader& reader, LevelInfo& info) {
    reader.Int("LevelHumanNumber", info.LevelHumanNumber);
    reader.Int("CountStars", info.CountStars);
    reader.Int("CoinReward", info.CoinReward);
    reader.Bool("IsWinner", info.IsWinner);
}

void ReadChallenge(FieldReader& reader, LevelChallengeInfo& info) {
    ReadLevelInfo(reader, info);
    reader.Bool("IsAvailableForPurchase", info.IsAvailableForPurchase);
    reader.Bool("IsPurchased", info.IsPurchased);
    reader.Int("LeftMoves", info.LeftMoves);
}

}  // namespace

std::string WriteSaveDocument(const UserSaveModel& model) {
    // The one text of the document, escaped as JSON wants it, bytes that are not UTF-8 replaced.
    std::string date = ordered_json(model.LastSaveDate)
                           .dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    std::string out;
    // Doubled braces stand for one literal brace in a format string. The object opened here stays
    // open until the lists have been added.
    fmt::format_to(std::back_inserter(out),
                   R"({{"LastSaveDate":{},"IsSoundOn":{},"IsMusicOn":{},"IsVibrationOn":{},)"
                   R"("UserCoins":{},"IsGodMode":{})",
                   date, model.IsSoundOn, model.IsMusicOn, model.IsVibrationOn, model.UserCoins,
                   model.IsGodMode);
    AppendList(out, "LevelCompleteds", model.LevelCompleteds, AppendLevelInfo);
    AppendList(out, "LevelChallenges", model.LevelChallenges, AppendChallenge);
    out += '}';
    return out;
}

SaveDocumentReading ReadSaveDocument(std::string_view text) {
    if (text.empty())
        return {std::nullopt, "the text is empty"};
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& e) {  // a syntax error, or a number beyond a double
        return {std::nullopt, e.what()};
    }
    if (!document.is_object()) {
        return {std::nullopt, std::string("expected an object, found ") + document.type_name()};
    }
    UserSaveModel model;
    std::vector<std::string> faults;
    FieldReader reader(document, "", faults);
    reader.String("LastSaveDate", model.LastSaveDate);
    reader.Bool("IsSoundOn", model.IsSoundOn);
    reader.Bool("IsMusicOn", model.IsMusicOn);
    reader.Bool("IsVibrationOn", model.IsVibrationOn);
    reader.Int("UserCoins", model.UserCoins);
    reader.Bool("IsGodMode", model.IsGodMode);
    reader.List("LevelCompleteds", model.LevelCompleteds, ReadLevelInfo);
    reader.List("LevelChallenges", model.LevelChallenges, ReadChallenge);
    // The model is returned even when there are faults, so a caller that cares about skipped
    // values must look at `faults` as well as `model`.
    return {std::move(model), {}, std::move(faults)};
}

}  // namespace exitlane
