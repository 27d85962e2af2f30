#pragma once

#include <string>

#include "platform/handle.h"
#include "ui/menu.h"

namespace el {
class Text;
}

namespace exitlane {

/// The privacy screen of the settings: says whether analytics and personalised advertisements are
/// on, reopens the agreement card to change the answer (which takes effect at once, and a
/// refusal deletes what this device recorded), opens the privacy policy, and closes.
class PrivacyMenu : public Menu {
public:
    /// Configured buttons.
    el::Handle<el::Button> _changeButton;
    el::Handle<el::Button> _policyButton;
    el::Handle<el::Button> _backButton;
    /// The line that says what is in force.
    el::Handle<el::Text> _statusText;
    /// The privacy policy's address; configured from the build configuration.
    std::string _policyUrl;

    el::Button* GetButton(std::string_view field) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ShowStatus(bool agreed);

    int _onChanged = 0;
};

}  // namespace exitlane
