// Fuzzes the level file and catalogue readers with arbitrary text.
//
// Reading must never crash or hang, and whatever a reader accepts must hold what the game relies
// on: a level with cars named once each, a road, sizes that are positive and finite, and a
// catalogue of non-empty file names.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "levels/catalogue_file.h"
#include "levels/level_file.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

bool Finite(el::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void CheckBox(const exitlane::PlacedBox& box) {
    Check(Finite(box.position) && Finite(box.size));
    Check(box.size.x > 0 && box.size.y > 0 && box.size.z > 0);
    Check(box.yaw >= 0 && box.yaw < 360);
}

void CheckLevel(const exitlane::LevelFile& level) {
    std::set<std::string> names;
    for (const auto& car : level.cars) {
        Check(!car.name.empty() && names.insert(car.name).second);
        Check(car.move != exitlane::MoveTypes::Emtpy);
        CheckBox(car.box);
    }
    for (const auto& wall : level.walls)
        CheckBox(wall);
    Check(!level.path.empty());
    for (const auto& point : level.path)
        CheckBox(point);
    CheckBox(level.finish);
    Check(level.groundSize.x > 0 && level.groundSize.y > 0);
    Check(level.maxMove >= 0);
    if (level.camera)
        Check(level.camera->fov > 1 && level.camera->fov < 170);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto level = exitlane::ParseLevel(text, "fuzz.json"))
        CheckLevel(*level);
    else
        Check(level.error().starts_with("fuzz.json: "));
    if (auto catalogue = exitlane::ParseCatalogue(text, "catalogue.json")) {
        Check(catalogue->levels.size() <= exitlane::kMaxCatalogueEntries);
        for (const auto& name : catalogue->levels)
            Check(!name.empty());
        for (const auto& name : catalogue->challenges)
            Check(!name.empty());
    } else {
        Check(catalogue.error().starts_with("catalogue.json: "));
    }
    return 0;
}
