#pragma once
// What a scenario script sees of the advertising: the local ad network's settings and the dump
// field `ad`. Its close button is pressed as any shown object's, `click Ad/close`.

#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "platform/scenario.h"

namespace exitlane {

/// `ads SETTING VALUE`: changes a setting of the local ad network while it runs ("fill 0.5",
/// "latency 2", "ad-length 5", "fail-next-load 1", "fail-next-display true", "revenue 0.02").
el::Scenario::Result ChangeAdSetting(std::span<const std::string> args);

/// What the ad network draws: the full-screen advertisement (its title, the seconds left, whether
/// it can be closed) or null, and whether the banner shows.
/// {"screen": {"title": "Rewarded video", "countdown": 3, "close": false}, "banner": true}
nlohmann::ordered_json AdState(const el::Scene& scene);

/// The dump field `adLoads`: how many loads the local ad network was asked for as personalised
/// and as not, and what the advertisement on the screen says of itself (null when none shows):
/// {"personalised": 0, "nonPersonalised": 3, "screen": "Not personalised"}; null when the network
/// is another.
nlohmann::ordered_json AdLoads(const el::Scene& scene);

}  // namespace exitlane
