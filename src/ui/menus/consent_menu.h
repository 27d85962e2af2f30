#pragma once

#include <string>

#include "platform/handle.h"
#include "ui/menu.h"

namespace el {
class GameObject;
}

namespace exitlane {

/// The agreement card, shown over the first menu until the player has answered its current text,
/// and again from the privacy screen. It first asks the player's age band; a player under 13 is
/// not asked, and counts as declined. A player of 13 and over then agrees or says no thanks to
/// analytics and personalised advertisements. A line opens the privacy policy. The back key does
/// nothing here: the card closes only with an answer.
class ConsentMenu : public Menu {
public:
    /// Configured buttons: the two age bands, the two answers, the privacy policy.
    el::Handle<el::Button> _under13Button;
    el::Handle<el::Button> _over13Button;
    el::Handle<el::Button> _agreeButton;
    el::Handle<el::Button> _declineButton;
    el::Handle<el::Button> _policyButton;
    /// The two steps of the card, one shown at a time.
    el::Handle<el::GameObject> _agePanel;
    el::Handle<el::GameObject> _choicePanel;
    /// The privacy policy's address; configured from the build configuration.
    std::string _policyUrl;

    el::Button* GetButton(std::string_view field) const override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    /// Shows the age step, or the answer step.
    void ShowStep(bool askAge);
    void Answer(bool over13, bool agreed);

    /// An answer was given since the card was shown: a second press while it closes is ignored.
    bool _answered = false;
};

}  // namespace exitlane
