/*
 * Builds the JSON text of a level in memory. LevelText fills one document from the top down and
 * hands each vector, box and colour to a helper that gives its JSON form. The document type keeps
 * keys in the order they are first assigned, so the order of the statements is the order of the
 * text, and moving one moves its key.
 */
#include "levels/level_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace exitlane {

namespace {

using Json = nlohmann::ordered_json;

// Rounding happens in double, because a float widened as it stands would print its error: 1.2f is
// 1.2000000476837158, which here scales to about 12000.0005, rounds to 12000 and comes out as 1.2.
double Tidy(float v) {
    double r = std::round(double(v) * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0"
}

// Plain numbers in braces make a JSON array; braces make an object only when each element is a
// pair that starts with a string, as for the camera and the barrier below.
Json Triple(el::Vec3 v) {
    return {Tidy(v.x), Tidy(v.y), Tidy(v.z)};
}

// Clamping first keeps each channel within two digits; 0.5 scales to 127.5, rounds to 128 and
// prints as 80.
std::string Hex(const el::Color& color) {
    auto byte = [](float f) { return int(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b));
}

/// A placed box; its yaw is written when it turns the box, or always when `withYaw`.
Json Box(const PlacedBox& box, bool withYaw) {
    Json json;
    json["position"] = Triple(box.position);
    if (withYaw || box.yaw != 0)
        json["yaw"] = Tidy(box.yaw);
    json["size"] = Triple(box.size);
    return json;
}

}  // namespace

std::string LevelText(const LevelFile& level) {
    Json root;
    root["format"] = 1;
    if (level.camera)
        root["camera"] = {{"position", Triple(level.camera->position)},
                          {"target", Triple(level.camera->target)},
                          {"fov", Tidy(level.camera->fov)}};
    root["ground"]["size"] = {Tidy(level.groundSize.x), Tidy(level.groundSize.y)};
    // Set before the loop so that a level without cars still writes an empty array instead of
    // lacking the key.
    root["cars"] = Json::array();
    for (const CarEntry& car : level.cars) {
        Json json;
        json["name"] = car.name;
        json["position"] = Triple(car.box.position);
        json["yaw"] = Tidy(car.box.yaw);
        json["size"] = Triple(car.box.size);
        json["move"] = car.move == MoveTypes::Horizontal ? "Horizontal" : "Vertical";
        json["model"] = el::InfoOf(car.model).name;
        json["color"] = Hex(car.color);
        root["cars"].push_back(std::move(json));
    }
    root["walls"] = Json::array();
    for (const PlacedBox& wall : level.walls)
        root["walls"].push_back(Box(wall, true));
    root["path"] = Json::array();
    for (const PlacedBox& waypoint : level.path)
        root["path"].push_back(Box(waypoint, false));
    root["finish"] = Box(level.finish, false);
    if (const auto& barrier = level.barrier)
        root["barrier"] = {{"position", Triple(barrier->position)},
                           {"yaw", Tidy(barrier->yaw)},
                           {"length", Tidy(barrier->length)},
                           {"open", Box(barrier->open, false)},
                           {"close", Box(barrier->close, false)}};
    root["maxMove"] = level.maxMove;
    return root.dump(1) + "\n";
}

}  // namespace exitlane
