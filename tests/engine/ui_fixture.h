#pragma once
// A small interface on a headless engine: a canvas, objects made under it, frames and pointer
// gestures through the ordinary input queue.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "platform/ui.h"

namespace ui_test {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        engine.input().SetScreenSize(1080, 1920);
        canvasObject = &engine.scene().CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<el::Canvas>();
    }

    /// An object under `parent` (the canvas when none) pinned at the parent's centre.
    el::RectTransform& Element(const std::string& name, el::Vec2 size, el::Vec2 position = {},
                               el::GameObject* parent = nullptr) {
        el::GameObject& go = engine.scene().CreateObject(name, parent ? parent : canvasObject);
        auto& rt = go.AddComponent<el::RectTransform>();
        rt.sizeDelta = size;
        rt.anchoredPosition = position;
        return rt;
    }

    /// A button with a click counter.
    el::Button& ClickCounter(el::RectTransform& rt, int& clicks) {
        auto& button = rt.gameObject().AddComponent<el::Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine.Frame(1.0 / 60);
    }

    /// Press at `p`, hold a frame, release at `q`.
    void Tap(el::Vec2 p, el::Vec2 q) {
        engine.input().QueuePress(p);
        Frames();
        engine.input().QueueRelease(q);
        Frames();
    }
    void Tap(el::Vec2 p) { Tap(p, p); }

    el::Engine engine;
    el::GameObject* canvasObject = nullptr;
    el::Canvas* canvas = nullptr;
};

}  // namespace ui_test
