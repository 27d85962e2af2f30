#include "headless/scenario_runner.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "flow/game_manager.h"
#include "persistence/data_manager.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "play/car.h"

namespace exitlane {

namespace {

constexpr float kSwipePixels = 300;
constexpr int kSwipeFrames = 6;

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool ParseNumber(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool ParseCount(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

/// Rounds away float noise so that dumps read as the numbers they are.
double Tidy(float v) {
    double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;  // no "-0.0"
}

nlohmann::ordered_json Triple(el::Vec3 v) {
    return {Tidy(v.x), Tidy(v.y), Tidy(v.z)};
}

}  // namespace

ScenarioRunner::ScenarioRunner(el::Engine& engine, std::ostream& out)
    : _engine(engine),
      _out(out),
      _logToken(el::log::AddSink([this](el::LogLevel level, std::string_view text) {
          _out << "log " << el::LogLevelName(level) << ' ' << text << '\n';
      })) {}

ScenarioRunner::~ScenarioRunner() {
    el::log::RemoveSink(_logToken);
}

int ScenarioRunner::Run(std::istream& script, std::string_view scriptName, std::ostream& errors) {
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::string error = Execute(line);
        if (!error.empty()) {
            errors << scriptName << ':' << number << ": " << error << '\n';
            return 2;
        }
    }
    _out.flush();
    return 0;
}

std::string ScenarioRunner::Execute(std::string_view line) {
    std::vector<std::string> w = Words(line);
    if (w.empty())
        return "";
    const std::string& command = w[0];
    auto expect = [&](size_t n, const char* usage) -> std::string {
        return w.size() == n ? "" : std::string("usage: ") + usage;
    };
    el::Input& input = _engine.input();

    if (command == "frames") {
        if (auto e = expect(2, "frames N"); !e.empty())
            return e;
        int n;
        if (!ParseCount(w[1], n))
            return "frames: N must be a whole number of frames";
        Frames(n);
    } else if (command == "seconds") {
        if (auto e = expect(2, "seconds S"); !e.empty())
            return e;
        double s;
        if (!ParseNumber(w[1], s) || s < 0 || s > 1e6)
            return "seconds: S must be a number of seconds";
        Frames(static_cast<int>(std::ceil(s * 60 - 1e-9)));
    } else if (command == "press" || command == "drag") {
        if (auto e = expect(3, "press X Y / drag X Y"); !e.empty())
            return e;
        double x, y;
        if (!ParseNumber(w[1], x) || !ParseNumber(w[2], y))
            return command + ": X and Y must be numbers";
        el::Vec2 p{static_cast<float>(x), static_cast<float>(y)};
        command == "press" ? input.QueuePress(p) : input.QueueMove(p);
    } else if (command == "release") {
        if (auto e = expect(1, "release"); !e.empty())
            return e;
        input.QueueRelease();
    } else if (command == "swipe") {
        if (auto e = expect(3, "swipe NAME +1|-1"); !e.empty())
            return e;
        if (w[2] != "+1" && w[2] != "-1")
            return "swipe: the sense must be +1 or -1";
        return Swipe(w[1], w[2] == "+1" ? 1 : -1);
    } else if (command == "key") {
        if (auto e = expect(2, "key back"); !e.empty())
            return e;
        if (w[1] != "back")
            return "key: only \"back\" is known";
        input.QueueBack();
    } else if (command == "clock") {
        if (auto e = expect(2, "clock +S"); !e.empty())
            return e;
        double s;
        if (w[1].size() < 2 || w[1][0] != '+' || !ParseNumber(w[1].substr(1), s) || s > 1e9)
            return "clock: +S must be a number of seconds to move forward";
        auto* clock = dynamic_cast<el::ManualClock*>(&el::LocalClock());
        if (!clock)
            return "clock: the local clock cannot be moved here";
        clock->Advance(s);
    } else if (command == "dump") {
        if (auto e = expect(1, "dump"); !e.empty())
            return e;
        Dump();
    } else {
        return "unknown command \"" + command + "\"";
    }
    return "";
}

void ScenarioRunner::Frames(int count) {
    for (int i = 0; i < count; ++i)
        _engine.Frame(kFrameSeconds);
}

std::string ScenarioRunner::Swipe(std::string_view name, int sense) {
    el::Scene& scene = _engine.scene();
    Car* car = nullptr;
    for (Car* c : scene.FindObjectsOfType<Car>())
        if (c->gameObject().name == name)
            car = c;
    if (!car)
        return "swipe: no car named \"" + std::string(name) + "\"";
    el::Camera* camera = el::Camera::main(scene);
    if (!camera)
        return "swipe: the scene has no camera";

    el::Vec2 start = camera->WorldToScreenPoint(car->transform().position());
    el::Vec2 axis = car->moveType == MoveTypes::Vertical ? el::Vec2{0, 1} : el::Vec2{1, 0};
    el::Input& input = _engine.input();
    input.QueuePress(start);
    Frames(1);
    for (int i = 1; i <= kSwipeFrames; ++i) {
        input.QueueMove(start + axis * (sense * kSwipePixels * i / kSwipeFrames));
        Frames(1);
    }
    input.QueueRelease();
    Frames(1);
    return "";
}

void ScenarioRunner::Dump() {
    el::Scene& scene = _engine.scene();
    nlohmann::ordered_json state;
    state["frame"] = _engine.time().frameCount();
    state["time"] = std::round(_engine.time().time() * 10000.0) / 10000.0;
    GameManager* game = GameManager::Instance();
    state["coins"] = DataManager::Session().UserCoins;
    state["playing"] = game && game->isGameStarted;
    nlohmann::ordered_json cars = nlohmann::ordered_json::array();
    for (Car* car : scene.FindObjectsOfType<Car>()) {
        nlohmann::ordered_json c;
        c["name"] = car->gameObject().name;
        c["position"] = Triple(car->transform().position());
        c["yaw"] = Tidy(car->transform().eulerAngles().y);
        c["moving"] = car->isMoving;
        c["driving"] = car->isDriving;
        cars.push_back(std::move(c));
    }
    state["cars"] = std::move(cars);
    state["clock"] = el::FormatDateTime(el::LocalClock().LocalNow(), "yyyy-MM-ddTHH:mm:ss");
    _out << "dump " << state.dump() << '\n';
}

}  // namespace exitlane
