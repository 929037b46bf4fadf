/*
 * Gates the warning sound on settings::State.SoundOn, read anew at each call.
 */
#include "store/ui/sound.h"

#include "screen/message.h"
#include "settings/profile.h"

namespace store {

void WarnIfSoundOn() {
    if (settings::State.SoundOn) screen::WarningSound();
}

}  // namespace store
