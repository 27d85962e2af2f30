/*
 * Lets a scenario script tune the local ad network and dump what the advertising shows.
 * ChangeAdSetting and AdLoads cast el::Ads() to the local network, and answer with an error or
 * null when it is another kind. AdState reads only the scene's objects, so it does not depend on
 * which network runs.
 */
#include "scenario/ad_commands.h"

#include <charconv>
#include <cmath>

#include "platform/ad_sdk.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui_text.h"

namespace exitlane {

namespace {

/// The child of `parent` named `name`, active or not.
el::GameObject* Child(const el::GameObject& parent, std::string_view name) {
    for (const auto& child : parent.children())
        if (child->name == name)
            return child.get();
    return nullptr;
}

// Null gives an empty string, so the result of a Child lookup can be passed straight in.
std::string TextOf(const el::GameObject* object) {
    el::Text* text = object ? object->GetComponentInChildren<el::Text>(true) : nullptr;
    return text ? text->text : "";
}

}  // namespace

el::Scenario::Result ChangeAdSetting(std::span<const std::string> args) {
    if (args.size() != 2)
        return std::unexpected("usage: ads SETTING VALUE");
    auto* network = dynamic_cast<el::LocalAdNetwork*>(&el::Ads());
    if (!network)
        return std::unexpected("ads: the ad network here is not the local one");
    const std::string& text = args[1];
    double value = 0;
    // Settings take numbers, so true becomes 1 and false 0.
    if (text == "true" || text == "false") {
        value = text == "true";
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole argument has to be consumed: "5s" stops at the "s" and is refused. from_chars
        // also accepts "inf" and "nan", which isfinite turns away.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            return std::unexpected("ads: " + text + " is not a number");
    }
    if (auto set = network->settings.Set(args[0], value); !set)
        return std::unexpected("ads: " + set.error());
    return {};
}

nlohmann::ordered_json AdState(const el::Scene& scene) {
    nlohmann::ordered_json state;
    state["screen"] = nullptr;
    if (el::GameObject* ad = scene.FindObject("Ad")) {
        el::GameObject* countdown = Child(*ad, "countdown");
        el::GameObject* close = Child(*ad, "close");
        bool counting = countdown && countdown->activeSelf();
        // A missing or inactive countdown reads as 0, whatever text it last held.
        std::string seconds = counting ? TextOf(countdown) : "0";
        state["screen"] = {{"title", TextOf(Child(*ad, "title"))},
                           {"countdown", std::stoi(seconds)},
                           {"close", close && close->activeSelf()}};
    }
    state["banner"] = scene.FindObject("Banner") != nullptr;
    return state;
}

nlohmann::ordered_json AdLoads(const el::Scene& scene) {
    auto* network = dynamic_cast<el::LocalAdNetwork*>(&el::Ads());
    if (!network)
        return nullptr;
    el::GameObject* ad = scene.FindObject("Ad");
    el::GameObject* kind = ad ? Child(*ad, "kind") : nullptr;
    // The counts are given even with no advertisement showing; only "screen" is then null.
    return {{"personalised", network->loads.personalised},
            {"nonPersonalised", network->loads.nonPersonalised},
            {"screen", kind ? nlohmann::ordered_json(TextOf(kind)) : nullptr}};
}

}  // namespace exitlane
