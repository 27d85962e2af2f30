/*
 * Reads a level from JSON text and gives up at the first field that breaks a rule. LoadLevelFile
 * fetches the bytes for ParseLevel, which parses the JSON and has Read walk the top-level fields.
 * Read hands the pieces to small readers, each given the path of its field, such as
 * "cars[2].position", for use in an error. The readers throw FieldError instead of returning
 * errors, and ParseLevel turns it into text behind the file name. Once a list of cars, walls or
 * waypoints is read, its entries are compared pair by pair as rectangles on the ground.
 */
#include "levels/level_file.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include "levels/data_file.h"

namespace exitlane {

namespace {

using Json = nlohmann::json;

/// Thrown inside the reader only, caught at its edge and turned into the error text.
struct FieldError {
    // The path of the field from the top of the file, such as "cars[2].name"; ParseLevel prints it
    // before `what`.
    std::string field;
    std::string what;
};

// Colours for cars that give none, taken by position in the list and starting over after the
// sixth.
const el::Color kPalette[] = {
    {0.91f, 0.29f, 0.37f, 1}, {0.20f, 0.60f, 0.86f, 1}, {0.99f, 0.77f, 0.20f, 1},
    {0.30f, 0.75f, 0.47f, 1}, {0.61f, 0.40f, 0.84f, 1}, {1.00f, 0.55f, 0.25f, 1},
};

/// The names of the vehicles: "sedan", "hatchback" or "truck".
std::string VehicleNames() {
    // At least one model must be marked as a vehicle, because back() and pop_back() need a
    // non-empty list.
    std::vector<std::string> names;
    for (const el::MeshModelInfo& info : el::MeshModels())
        if (info.vehicle)
            names.push_back(fmt::format("\"{}\"", info.name));
    std::string last = names.back();
    names.pop_back();
    return fmt::format("{} or {}", fmt::join(names, ", "), last);
}

// `field` is the prefix of the path with its trailing dot, "cars[2]." for instance, or empty at
// the top level. The answer refers into `object`, so it lives only as long as the parsed JSON
// does.
const Json& Require(const Json& object, const std::string& key, const std::string& field) {
    if (!object.is_object() || !object.contains(key))
        throw FieldError{field + key, "is missing"};
    return object.at(key);
}

// The limit is tested on the double, before narrowing to float could round a value just beyond it
// back onto it.
float Number(const Json& value, const std::string& field) {
    if (!value.is_number())
        throw FieldError{field, "must be a number"};
    double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMaxLevelExtent)
        throw FieldError{field, fmt::format("must be a number from -{0} to {0}", kMaxLevelExtent)};
    return static_cast<float>(d);
}

/// A whole number from `lo` to `hi`; anything else (a fraction, text, a number beyond the range)
/// is an error naming the field.
int WholeNumber(const Json& value, const std::string& field, int lo, int hi) {
    auto fault = [&] {
        return FieldError{field, lo == hi
                                     ? fmt::format("must be {}", lo)
                                     : fmt::format("must be a whole number from {} to {}", lo, hi)};
    };
    std::int64_t number = 0;
    // Unsigned has to be tested first, since is_number_integer also holds for unsigned values.
    // Read as int64, 18446744073709551615 would wrap to -1 instead of being seen as too large. The
    // cast of `hi` needs it to be zero or more.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
            throw fault();
        number = static_cast<std::int64_t>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
    } else {
        throw fault();
    }
    if (number < lo || number > hi)
        throw fault();
    return static_cast<int>(number);
}

/// Whether `text` is exactly "#rrggbb" in hexadecimal digits.
bool IsHexColour(const std::string& text) {
    // The strict form is checked here, so seven characters with any non-hexadecimal digit are
    // refused whatever the later conversion accepts. The cast to unsigned char is needed because
    // isxdigit is undefined for negative values.
    if (text.size() != 7 || text[0] != '#')
        return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

el::Vec3 Vector(const Json& value, const std::string& field) {
    if (!value.is_array() || value.size() != 3)
        throw FieldError{field, "must be an array of three numbers"};
    return {Number(value[0], field + "[0]"), Number(value[1], field + "[1]"),
            Number(value[2], field + "[2]")};
}

el::Vec3 Size(const Json& value, const std::string& field) {
    el::Vec3 s = Vector(value, field);
    if (s.x <= 0 || s.y <= 0 || s.z <= 0)
        throw FieldError{field, "must be positive"};
    return s;
}

// Here `field` comes without a trailing dot, and the dots are added for the parts. A missing yaw
// keeps the default of PlacedBox; a given one is normalized, which AxisOfYaw relies on.
PlacedBox Box(const Json& object, const std::string& field) {
    if (!object.is_object())
        throw FieldError{field, "must be an object"};
    PlacedBox box;
    box.position = Vector(Require(object, "position", field + "."), field + ".position");
    if (object.contains("yaw"))
        box.yaw = el::NormalizeAngle(Number(object["yaw"], field + ".yaw"));
    box.size = Size(Require(object, "size", field + "."), field + ".size");
    return box;
}

// Serves top-level lists only, hence the empty prefix. The cap on entries also bounds the pairwise
// checks, whose work grows with the square of the count.
const Json& Array(const Json& object, const std::string& key) {
    const Json& value = Require(object, key, "");
    if (!value.is_array())
        throw FieldError{key, "must be an array"};
    if (value.size() > kMaxLevelPieces)
        throw FieldError{key, fmt::format("must hold at most {} entries", kMaxLevelPieces)};
    return value;
}

/// Whether the yaw points the forward axis along x (90 or 270) or z (0 or 180).
MoveTypes AxisOfYaw(float yaw) {
    for (float a : {90.0f, 270.0f})
        if (std::fabs(yaw - a) < 0.01f)
            return MoveTypes::Horizontal;
    // 360 is listed beside 0 because a yaw just under a full turn, such as 359.995, is also within
    // 0.01 of pointing along z.
    for (float a : {0.0f, 180.0f, 360.0f})
        if (std::fabs(yaw - a) < 0.01f)
            return MoveTypes::Vertical;
    return MoveTypes::Emtpy;
}

// `names` is shared by all the cars of a level and collects each name read, so a repeat is caught
// at the later car. `i` serves both the error path and the choice of a default colour.
CarEntry ReadCar(const Json& object, int i, std::set<std::string>& names) {
    std::string field = fmt::format("cars[{}]", i);
    CarEntry car;
    car.box = Box(object, field);
    if (car.box.size.x < kMinCarSide || car.box.size.z < kMinCarSide)
        throw FieldError{field + ".size",
                         fmt::format("must be at least {} wide and long", kMinCarSide)};
    const Json& name = Require(object, "name", field + ".");
    if (!name.is_string() || name.get<std::string>().empty())
        throw FieldError{field + ".name", "must be a non-empty text"};
    car.name = name.get<std::string>();
    if (!names.insert(car.name).second)
        throw FieldError{field + ".name", "repeats \"" + car.name + "\""};

    const Json& move = Require(object, "move", field + ".");
    // A move that is not text becomes an empty string and so ends in the same error as an unknown
    // word.
    std::string moveText = move.is_string() ? move.get<std::string>() : "";
    if (moveText == "Horizontal")
        car.move = MoveTypes::Horizontal;
    else if (moveText == "Vertical")
        car.move = MoveTypes::Vertical;
    else
        throw FieldError{field + ".move", "must be \"Horizontal\" or \"Vertical\""};
    // AxisOfYaw answers Emtpy for a slanted yaw, which equals neither move, so a car at 45 degrees
    // is refused too.
    if (AxisOfYaw(car.box.yaw) != car.move)
        throw FieldError{field + ".move",
                         fmt::format("does not match yaw {} (Horizontal needs 90 or 270, "
                                     "Vertical 0 or 180)",
                                     car.box.yaw)};

    if (object.contains("model")) {
        const Json& model = object["model"];
        auto m = el::MeshModelNamed(model.is_string() ? model.get<std::string>() : "");
        if (!m || !el::InfoOf(*m).vehicle)
            throw FieldError{field + ".model", "must be " + VehicleNames()};
        car.model = *m;
    }
    // The palette colour goes in first and stays unless the file gives one. With six entries,
    // cars[7] gets kPalette[1].
    car.color = kPalette[i % std::size(kPalette)];
    if (object.contains("color")) {
        const Json& color = object["color"];
        if (!color.is_string() || !IsHexColour(color.get<std::string>()) ||
            !el::Color::FromHex(color.get<std::string>().c_str(), car.color))
            throw FieldError{field + ".color", "must be a colour like \"#e84a5f\""};
    }
    return car;
}

/// Parked cars closer than this would touch in the physics world (which counts shapes within 0.02
/// units as touching), so a car gliding past its neighbour would crash into it.
constexpr float kCarGap = 0.2f;
/// Float noise in a turned box's corners (cos 90 degrees is not quite 0) is not a closer car.
constexpr float kGapLeeway = 1e-4f;

/// A box's outline on the ground, grown by a margin on every side: its centre, its two axes and
/// its half sides along them.
struct GroundRect {
    // Ground vectors keep the world's x in x and its z in y. Both axes have unit length, which the
    // projections in Overlap depend on.
    el::Vec2 centre, axis[2];
    float half[2];
};

// At yaw 0 the box's z side lies along the world's z; at 90, forward becomes (1, 0) and that side
// lies along x, in agreement with AxisOfYaw. The margin is added on each side, so two outlines
// grown by m overlap once the boxes are closer than 2m.
GroundRect RectOf(const PlacedBox& box, float margin) {
    float yaw = box.yaw * el::kDegToRad;
    el::Vec2 right{std::cos(yaw), -std::sin(yaw)}, forward{std::sin(yaw), std::cos(yaw)};
    return {{box.position.x, box.position.z},
            {right, forward},
            {box.size.x / 2 + margin, box.size.z / 2 + margin}};
}

/// Whether two outlines overlap (separating axes of the two rectangles).
bool Overlap(const GroundRect& a, const GroundRect& b) {
    const GroundRect* r[2] = {&a, &b};
    el::Vec2 d = b.centre - a.centre;
    auto dot = [](el::Vec2 u, el::Vec2 v) { return u.x * v.x + u.y * v.y; };
    for (const GroundRect* owner : r)
        for (el::Vec2 axis : owner->axis) {
            // The sum of both rectangles' half extents projected on this axis. Centres at least
            // that far apart along it prove a gap. Two squares of side 2 with centres 2 apart give
            // a reach of 1 + 1 = 2, so merely meeting at an edge is no overlap.
            float reach = 0;
            for (const GroundRect* q : r)
                reach += std::fabs(dot(q->axis[0], axis)) * q->half[0] +
                         std::fabs(dot(q->axis[1], axis)) * q->half[1];
            if (std::fabs(dot(d, axis)) >= reach)
                return false;
        }
    return true;
}

/// Two boxes stand on the same spot when the centre of either lies within the other on the
/// ground, rather than meeting at an edge or a corner.
void CheckSpots(const std::vector<PlacedBox>& boxes, const char* key) {
    // A centre is a rectangle of size zero, which lets Overlap answer whether a point lies
    // strictly inside a box. Both directions are needed: with boxes 10 and 2 long and centres 4
    // apart, the short one's centre is inside the long one (4 < 5), but not the reverse (4 > 1).
    std::vector<GroundRect> outlines, centres;
    for (const PlacedBox& box : boxes) {
        outlines.push_back(RectOf(box, 0));
        centres.push_back(RectOf({box.position, 0, {0, 0, 0}}, 0));
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (Overlap(outlines[i], centres[j]) || Overlap(outlines[j], centres[i]))
                throw FieldError{fmt::format("{}[{}]", key, i),
                                 fmt::format("stands on {}[{}] (the centre of one lies within "
                                             "the other)",
                                             key, j)};
}

// Only the yaw is optional; `open` and `close` are full boxes, each with a position and a size of
// its own.
BarrierEntry ReadBarrier(const Json& object) {
    if (!object.is_object())
        throw FieldError{"barrier", "must be an object"};
    BarrierEntry barrier;
    barrier.position = Vector(Require(object, "position", "barrier."), "barrier.position");
    if (object.contains("yaw"))
        barrier.yaw = el::NormalizeAngle(Number(object["yaw"], "barrier.yaw"));
    barrier.length = Number(Require(object, "length", "barrier."), "barrier.length");
    if (barrier.length <= 0)
        throw FieldError{"barrier.length", "must be positive"};
    barrier.open = Box(Require(object, "open", "barrier."), "barrier.open");
    barrier.close = Box(Require(object, "close", "barrier."), "barrier.close");
    return barrier;
}

// Unlike Array, a missing key gives an empty list, and errors carry the "runner." prefix.
std::vector<el::Vec3> Places(const Json& object, const std::string& key) {
    std::vector<el::Vec3> places;
    if (!object.contains(key))
        return places;
    const Json& list = object[key];
    if (!list.is_array())
        throw FieldError{"runner." + key, "must be an array"};
    if (list.size() > kMaxLevelPieces)
        throw FieldError{"runner." + key,
                         fmt::format("must hold at most {} entries", kMaxLevelPieces)};
    for (size_t i = 0; i < list.size(); ++i)
        places.push_back(Vector(list[i], fmt::format("runner.{}[{}]", key, i)));
    return places;
}

RunnerTrack ReadRunner(const Json& object) {
    if (!object.is_object())
        throw FieldError{"runner", "must be an object"};
    RunnerTrack track;
    track.start = Vector(Require(object, "start", "runner."), "runner.start");
    // Both values are optional and keep the defaults of RunnerTrack when absent. A given speed
    // must be above zero, as the level check divides a distance by it.
    for (auto [key, value] : {std::pair{"speed", &track.speed}, {"halfWidth", &track.halfWidth}})
        if (object.contains(key)) {
            *value = Number(object[key], std::string("runner.") + key);
            if (*value <= 0)
                throw FieldError{std::string("runner.") + key, "must be positive"};
        }
    track.coins = Places(object, "coins");
    track.enemies = Places(object, "enemies");
    track.obstacles = Places(object, "obstacles");
    return track;
}

void CheckCarGaps(const std::vector<CarEntry>& cars) {
    std::vector<GroundRect> outlines;
    // Each car grows by 0.2 / 2 - 0.0001 = 0.0999 a side. Two cars 2 wide, side by side, then
    // reach 2.1998: centres 2.15 apart are refused, while 2.2, a gap of exactly kCarGap, passes.
    for (const CarEntry& car : cars)
        outlines.push_back(RectOf(car.box, kCarGap / 2 - kGapLeeway));
    for (size_t i = 0; i < cars.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (Overlap(outlines[i], outlines[j]))
                throw FieldError{fmt::format("cars[{}]", i),
                                 fmt::format("stands within {} units of cars[{}] (\"{}\")", kCarGap,
                                             j, cars[j].name)};
}

LevelFile Read(const Json& root) {
    if (!root.is_object())
        throw FieldError{"(top)", "must be an object"};
    // Called only for its check, before the other fields, so a file of another format is refused
    // for that and not for some field it lays out differently.
    WholeNumber(Require(root, "format", ""), "format", 1, 1);

    LevelFile level;
    if (root.contains("camera")) {
        const Json& camera = root["camera"];
        CameraView view;
        view.position = Vector(Require(camera, "position", "camera."), "camera.position");
        view.target = Vector(Require(camera, "target", "camera."), "camera.target");
        if (camera.contains("fov"))
            view.fov = Number(camera["fov"], "camera.fov");
        // Tested outside the branch above, so the default fov must also lie in this range.
        if (view.fov <= 1 || view.fov >= 170)
            throw FieldError{"camera.fov", "must be between 1 and 170"};
        // With both at one point there would be no direction to look in.
        if (view.position == view.target)
            throw FieldError{"camera.target", "equals the position"};
        level.camera = view;
    }
    if (root.contains("ground")) {
        const Json& size = Require(root["ground"], "size", "ground.");
        if (!size.is_array() || size.size() != 2)
            throw FieldError{"ground.size", "must be an array of two numbers"};
        level.groundSize = {Number(size[0], "ground.size[0]"), Number(size[1], "ground.size[1]")};
        if (level.groundSize.x <= 0 || level.groundSize.y <= 0)
            throw FieldError{"ground.size", "must be positive"};
    }

    std::set<std::string> names;
    // The key is required even for a runner level, where the array may be empty; whether empty is
    // allowed is settled once "runner" has been looked for.
    const Json& cars = Array(root, "cars");
    for (size_t i = 0; i < cars.size(); ++i)
        level.cars.push_back(ReadCar(cars[i], static_cast<int>(i), names));
    CheckCarGaps(level.cars);
    if (root.contains("walls")) {
        const Json& walls = Array(root, "walls");
        for (size_t i = 0; i < walls.size(); ++i)
            level.walls.push_back(Box(walls[i], fmt::format("walls[{}]", i)));
        CheckSpots(level.walls, "walls");
    }
    const Json& path = Array(root, "path");
    if (path.empty())
        throw FieldError{"path", "must hold at least one waypoint"};
    // Waypoints keep the order of the file, which the level check follows as the course of the
    // road.
    for (size_t i = 0; i < path.size(); ++i)
        level.path.push_back(Box(path[i], fmt::format("path[{}]", i)));
    CheckSpots(level.path, "path");
    level.finish = Box(Require(root, "finish", ""), "finish");
    if (root.contains("barrier"))
        level.barrier = ReadBarrier(root["barrier"]);
    if (root.contains("runner"))
        level.runner = ReadRunner(root["runner"]);
    else if (level.cars.empty())
        throw FieldError{"cars", "must hold at least one car (only a runner level has none)"};
    // The upper limit is the range of int only. Whether the number matches the fewest swipes is
    // left to the level check.
    if (root.contains("maxMove"))
        level.maxMove = WholeNumber(root["maxMove"], "maxMove", 0, std::numeric_limits<int>::max());
    return level;
}

}  // namespace

// ParseDataJson already names the file in its errors, so they pass unchanged. FieldError is no
// std::exception and needs its own handler; the second one turns whatever the JSON library throws
// during reading into an error text. A failure thus reads like "a.json: cars[2].name: is missing".
std::expected<LevelFile, std::string> ParseLevel(std::string_view text, std::string_view fileName) {
    auto root = ParseDataJson(text, fileName);
    if (!root)
        return std::unexpected(root.error());
    try {
        LevelFile level = Read(*root);
        level.name = std::string(fileName);
        return level;
    } catch (const FieldError& e) {
        return std::unexpected(fmt::format("{}: {}: {}", fileName, e.field, e.what));
    } catch (const Json::exception& e) {
        return std::unexpected(fmt::format("{}: {}", fileName, e.what()));
    }
}

// The path doubles as the file name, so it appears in errors and becomes the level's name.
std::expected<LevelFile, std::string> LoadLevelFile(const std::string& path) {
    auto text = ReadDataFile(path);
    if (!text)
        return std::unexpected(text.error());
    return ParseLevel(*text, path);
}

}  // namespace exitlane
