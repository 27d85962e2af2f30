/*
 * Keeps the latest frame times in a ring and reduces them to figures for each phase on request,
 * working on sorted copies.
 */
#include "web/frame_phases.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace el::web {

void FramePhases::Add(const Frame& frame) {
    // _drawn keeps counting and its remainder picks the slot: the 301st frame lands in slot 0,
    // over the oldest.
    _frames[_drawn++ % kKept] = frame;
}

nlohmann::ordered_json FramePhases::Summary() const {
    nlohmann::ordered_json summary = {{"drawn", _drawn}};
    std::size_t kept = std::min(_drawn, kKept);
    for (auto [name, phase] :
         {std::pair{"gameMs", &Frame::game}, std::pair{"glMs", &Frame::gl},
          std::pair{"rasterMs", &Frame::raster}, std::pair{"workMs", &Frame::work}}) {
        std::vector<double> times;
        for (std::size_t i = 0; i < kept; ++i)
            times.push_back(_frames[i].*phase * 1000);
        std::sort(times.begin(), times.end());
        double mean = 0;
        for (double t : times)
            mean += t / static_cast<double>(kept);
        // With 300 frames kept the index is floor(0.99 * 299) = 296; with none, kept - 1 would
        // wrap, so the result is 0.
        double p99 =
            kept ? times[static_cast<std::size_t>(std::floor(0.99 * static_cast<double>(kept - 1)))]
                 : 0;
        summary[name] = {std::round(mean * 100) / 100, std::round(p99 * 100) / 100};
    }
    return summary;
}

}  // namespace el::web
