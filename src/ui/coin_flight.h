#pragma once

#include "platform/component.h"
#include "platform/handle.h"

namespace el {
class GameObject;
}

namespace exitlane {

/// A decoration of the level-complete card: when its menu opens, a handful of coins fly one after
/// the other from the card's coin to the wallet at the top of the screen, on a canvas above the
/// menus, and vanish there. The wallet's number changes when the game's rules say, never by this.
class CoinFlight : public el::Component {
public:
    /// How many coins fly.
    static constexpr int kCoins = 8;
    /// The card's coin, where they start.
    el::Handle<el::GameObject> source;
    /// The canvas they fly on.
    el::Handle<el::GameObject> layer;

protected:
    void OnEnable() override;
};

}  // namespace exitlane
