// The advertisement countdown: 4 to 0 in steps of one second, stopped and restarted with the
// popup.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/game_object.h"
#include "platform/ui_text.h"
#include "ui/popups/ads_next_lvl_reward_popup.h"

namespace {

class CountdownTest : public ::testing::Test {
protected:
    CountdownTest() {
        // The text is added and handed to the popup inside the callback, so the popup has it from
        // its first step; the first test reads the text before a frame has run.
        popupObject = &engine.scene().Instantiate(
            [](el::GameObject& root) {
                auto& text = root.AddComponent<el::Text>();
                root.AddComponent<exitlane::AdsNextLvlRewardPopup>().textTimer = text;
            },
            "Ad Popup");
        text = popupObject->GetComponent<el::Text>();
    }

    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, where the cast alone would cut off: 1.5 s gives
        // 90.5, hence 90 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            engine.Frame(1.0 / 60);
    }

    el::Engine engine;
    el::GameObject* popupObject = nullptr;
    el::Text* text = nullptr;
};

TEST_F(CountdownTest, CountsFromFourToZeroAndStaysAtZero) {
    EXPECT_EQ(text->text, "Your Ad Begin In 4");
    // The checks fall half a second after a step, at 1.5, 2.5 and 4.5 s, so small errors in summed
    // frame times cannot move them across one.
    Seconds(1.5);
    EXPECT_EQ(text->text, "Your Ad Begin In 3");
    Seconds(1);
    EXPECT_EQ(text->text, "Your Ad Begin In 2");
    Seconds(2);
    EXPECT_EQ(text->text, "Your Ad Begin In 0");
    // At 9.5 s the count has long reached 0 and must not go below it.
    Seconds(5);
    EXPECT_EQ(text->text, "Your Ad Begin In 0");
}

TEST_F(CountdownTest, HidingStopsTheCountdownAndShowingStartsOver) {
    Seconds(2.5);
    popupObject->SetActive(false);
    // Three more seconds would have brought a running countdown to 0, so a text still at 2 shows
    // that it stopped.
    Seconds(3);
    EXPECT_EQ(text->text, "Your Ad Begin In 2");
    popupObject->SetActive(true);
    // Read before another frame runs: showing the popup resets the text at once and does not
    // resume from 2.
    EXPECT_EQ(text->text, "Your Ad Begin In 4");
    Seconds(1.5);
    EXPECT_EQ(text->text, "Your Ad Begin In 3");
}

}  // namespace
