#include "platform/bounded_file.h"

#include <fmt/format.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace el {

std::expected<std::string, std::string> ReadBoundedFile(const std::filesystem::path& path,
                                                        std::size_t maxBytes) {
    namespace fs = std::filesystem;
    const std::string name = path.string();
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (ec)
        return std::unexpected(fmt::format("{}: cannot be read: {}", name, ec.message()));
    if (fs::is_directory(status))
        return std::unexpected(fmt::format("{}: is a folder, not a file", name));
    // Checked before opening: opening a pipe would wait for a writer, a device never ends.
    if (!fs::is_regular_file(status))
        return std::unexpected(fmt::format("{}: is not a regular file", name));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::unexpected(fmt::format("{}: cannot be read", name));
    // Read with a bound rather than trusting the size: a file may grow while it is read.
    std::string text;
    char buffer[64 << 10];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes)
            return std::unexpected(fmt::format("{}: is larger than {}", name,
                                               maxBytes >= (1 << 20)
                                                   ? fmt::format("{} MiB", maxBytes >> 20)
                                                   : fmt::format("{} KiB", maxBytes >> 10)));
    }
    if (in.bad())
        return std::unexpected(fmt::format("{}: cannot be read", name));
    return text;
}

namespace {

/// Builds a JSON value from RapidJSON's reading, the same value nlohmann's own parser would
/// build (the game reads its values through nlohmann), in a quarter of the time in the browser.
/// The reading stops at the first array or object nested deeper than `maxNesting`, so that
/// nothing deep is ever built (copying or destroying a deep value recurses once per level).
class ValueBuilder {
public:
    using Size = rapidjson::SizeType;

    explicit ValueBuilder(int maxNesting) : _maxNesting(static_cast<std::size_t>(maxNesting)) {}

    bool Null() { return Put(nullptr); }
    bool Bool(bool b) { return Put(b); }
    bool Int(int i) { return Put(static_cast<std::int64_t>(i)); }
    bool Uint(unsigned u) { return Put(static_cast<std::uint64_t>(u)); }
    bool Int64(std::int64_t i) { return Put(i); }
    bool Uint64(std::uint64_t u) { return Put(u); }
    bool Double(double d) { return Put(d); }
    bool RawNumber(const char*, Size, bool) { return false; }  // not asked for
    bool String(const char* s, Size length, bool) {
        return !HasLoneSurrogate(s, length) && Put(std::string(s, length));
    }
    bool Key(const char* s, Size length, bool) {
        _key.assign(s, length);
        return !HasLoneSurrogate(s, length);
    }
    bool StartObject() { return Open(nlohmann::json::object()); }
    bool EndObject(Size) { return Close(); }
    bool StartArray() { return Open(nlohmann::json::array()); }
    bool EndArray(Size) { return Close(); }

    nlohmann::json Take() { return std::move(_root); }
    /// Whether the reading stopped at a value nested too deep.
    bool tooDeep() const { return _tooDeep; }

private:
    /// Whether a text holds half of a surrogate pair, which only a \\u escape can write (the
    /// reader checks the rest of the text's UTF-8, and keeps whole pairs): it is no character,
    /// and nlohmann refuses such text.
    static bool HasLoneSurrogate(const char* s, Size length) {
        for (Size i = 0; i + 1 < length; ++i)
            if (static_cast<unsigned char>(s[i]) == 0xED &&
                static_cast<unsigned char>(s[i + 1]) >= 0xA0)
                return true;
        return false;
    }

    /// Puts `value` where the reading stands: the whole text, the next item of an array, or the
    /// value of the last key of an object (a key given twice keeps its last value).
    nlohmann::json* Place(nlohmann::json value) {
        if (_open.empty())
            return &(_root = std::move(value));
        nlohmann::json& container = *_open.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        return &(container[_key] = std::move(value));
    }
    bool Put(nlohmann::json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(nlohmann::json container) {
        if (_open.size() >= _maxNesting) {
            _tooDeep = true;
            return false;
        }
        _open.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }

    std::size_t _maxNesting;
    bool _tooDeep = false;
    nlohmann::json _root;
    std::vector<nlohmann::json*> _open;  // the arrays and objects being filled, innermost last
    std::string _key;
};

}  // namespace

std::expected<nlohmann::json, std::string> ParseBoundedJson(std::string_view text,
                                                            std::string_view fileName,
                                                            int maxNesting) {
    // A byte-order mark before the text is read past, as nlohmann's own parser does.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    ValueBuilder builder(maxNesting);
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(text.data(), text.size());
    // Full precision reads each number to the double nearest it, as the standard library does;
    // the text must be UTF-8 throughout.
    if (!reader.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseValidateEncodingFlag>(
            stream, builder))
        return std::unexpected(
            builder.tooDeep() ? fmt::format("{}: nests arrays and objects deeper than {} levels",
                                            fileName, maxNesting)
                              : fmt::format("{}: not valid JSON", fileName));
    return builder.Take();
}

}  // namespace el
