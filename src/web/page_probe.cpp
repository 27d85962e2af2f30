#include "web/page_probe.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

namespace el::web {

namespace {

const PageProbe* installed = nullptr;

}  // namespace

void PageProbe::AddDumpField(std::string key, DumpField field) {
    _fields.emplace_back(std::move(key), std::move(field));
}

std::string PageProbe::State() const {
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    for (const auto& [key, field] : _fields)
        state[key] = field();
    return state.dump();
}

void PageProbe::Install() {
    installed = this;
}

}  // namespace el::web

/// The game's state for the page, valid until the next call; "{}" before the game is up.
extern "C" EMSCRIPTEN_KEEPALIVE const char* exitlane_state() {
    static std::string text;
    text = el::web::installed ? el::web::installed->State() : "{}";
    return text.c_str();
}
