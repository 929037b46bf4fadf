#pragma once

namespace store {

// The warning sound that comes before a notice, when the sound setting is on.
void WarnIfSoundOn();

}  // namespace store
