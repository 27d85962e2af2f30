/*
 * Holds the fixed table of mesh models and looks entries up by enum value or by name. InfoOf
 * indexes the table directly with the enum value, so row order is part of the contract, and a
 * compile-time check guards it. MeshModelNamed searches the rows instead.
 */
#include "platform/mesh.h"

#include <cstddef>
#include <iterator>

namespace el {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x8fd16f gives 143/255, 209/255 and
// 111/255, about 0.56, 0.82 and 0.44.
constexpr Color Paint(unsigned hex) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, 1};
}

constexpr MeshModelInfo kModels[] = {
    {MeshModel::Box, "box", MeshScaling::Unit, 0, Paint(0xc8c8c8), false},
    {MeshModel::Ground, "ground", MeshScaling::AtSize, 0, Paint(0x8fd16f), false},
    {MeshModel::Lot, "lot", MeshScaling::AtSize, 0.004f, Paint(0x5f6878), false},
    {MeshModel::Road, "road", MeshScaling::AtSize, 0.008f, Paint(0x474d5a), false},
    {MeshModel::Wall, "wall", MeshScaling::AtSize, 0, Paint(0xf3e9d8), false},
    {MeshModel::Barrier, "barrier", MeshScaling::AtSize, 0, Paint(0xe63946), false},
    {MeshModel::Exit, "exit", MeshScaling::AtSize, 0.012f, Paint(0x2ecc71), false},
    {MeshModel::Waypoint, "waypoint", MeshScaling::Nothing, 0, Paint(0xc8c8c8), false},
    {MeshModel::Sedan, "sedan", MeshScaling::Unit, 0, Paint(0xf4f4f4), true},
    {MeshModel::Hatchback, "hatchback", MeshScaling::Unit, 0, Paint(0xf4f4f4), true},
    {MeshModel::Truck, "truck", MeshScaling::Unit, 0, Paint(0xf4f4f4), true},
    {MeshModel::Arrow, "arrow", MeshScaling::Unit, 0, Paint(0xffd633), false},
};

// Compares each row's model with its index, so a row out of place stops the build.
constexpr bool InModelOrder() {
    for (size_t i = 0; i < std::size(kModels); ++i)
        if (kModels[i].model != static_cast<MeshModel>(i))
            return false;
    return true;
}
static_assert(InModelOrder(), "one entry for each model, in the order of MeshModel");

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const MeshModelInfo> MeshModels() {
    return kModels;
}

const MeshModelInfo& InfoOf(MeshModel model) {
    return kModels[static_cast<size_t>(model)];
}

// The match is exact, including case; an unknown name gives nullopt.
std::optional<MeshModel> MeshModelNamed(std::string_view name) {
    for (const MeshModelInfo& info : kModels)
        if (info.name == name)
            return info.model;
    return std::nullopt;
}

}  // namespace el
