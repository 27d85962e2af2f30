#pragma once

#include "core/singleton.h"

namespace el {
class ParticleEffect;
class Text;
}  // namespace el

namespace exitlane {

/// The figure of a runner level. Touching an enemy or a car ends the game, touching a coin
/// collects it, and reaching the finish wins the level. Each coin pops up the plus text, and
/// every second and third coin of each three a praise banner of the game manager.
class PlayerControl : public Singleton<PlayerControl> {
public:
    /// Played on reaching the finish; configured.
    el::ParticleEffect* confeti = nullptr;
    /// The plus text, shown only while it pops up; configured.
    el::Text* plusText = nullptr;
    /// Calls of PlusSpawner in the current cycle of three.
    int perfectCounter = 0;

    /// Pops up the plus text (twice its size and 20 units up in 0.3 s, back in 0.3 s) and, on the
    /// second and third call of each cycle of three, the game manager's `amazing` or `perfect`.
    void PlusSpawner();

protected:
    void OnCollisionEnter(const el::Collision& collision) override;
    void OnTriggerEnter(el::BoxCollider& other) override;

private:
    void GameOver(el::GameObject& hit);
};

}  // namespace exitlane
