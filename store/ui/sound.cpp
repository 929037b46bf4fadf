#include "store/ui/sound.h"

#include "app/common/message.h"
#include "settings/profile.h"

namespace store {

void WarnIfSoundOn() {
    if (settings::State.SoundOn) app::WarningSound();
}

}  // namespace store
