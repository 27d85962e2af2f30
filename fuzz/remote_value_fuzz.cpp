// Fuzzes the remote configuration's reading of fetched values with arbitrary text, taken as the
// fetched file is.
//
// Reading must never crash, and every value it accepts must be what the game relies on: a whole
// number of at least 0, and an accepted text holds nothing but decimal digits.

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/main_thread.h"
#include "platform/remote_config.h"

namespace el {

// Fetching and activating run on an engine's main-thread queue; reading a value needs neither.
void PostToMainThread(std::function<void()>, double) {}
void StartBackground(std::function<std::function<void()>()>) {}

}  // namespace el

namespace {

void Check(const nlohmann::json& raw) {
    auto value = el::LocalRemoteConfig::ReadValue(raw);
    if (!value)
        return;
    if (*value < 0)
        std::abort();
    if (raw.is_string() &&
        raw.get<std::string>().find_first_not_of("0123456789") != std::string::npos)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json file = nlohmann::json::parse(data, data + size, nullptr, false);
    if (file.is_discarded())
        return 0;
    Check(file);
    if (file.is_object())
        for (const auto& [key, raw] : file.items())
            Check(raw);
    return 0;
}
