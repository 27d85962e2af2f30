#include "audio/sound_controller.h"

namespace exitlane {

void SoundController::PlayAudio(SoundType) {
    // No clips are configured yet; effects are silent until the sound set is wired in.
}

}  // namespace exitlane
