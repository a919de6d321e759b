#pragma once
// Short sounds from the program's resources.
#include <QString>

namespace vcl {

// Starts the sound and returns at once. Best effort: with no audio device, a missing sound or the
// same sound still playing, nothing sounds, and nothing is reported.
void PlaySoundAsync(const QString& resourcePath);

}  // namespace vcl
