#pragma once
// The parts of the classic application object that Qt does not have under the same name.
#include <QString>

namespace vcl {

// The executable's file name without its folder, cut before its first point, with every letter
// after the first in lower case.
QString ApplicationTitle();
QString ApplicationTitleFor(const QString& executablePath);

// Lets every pending window message be handled, then returns.
void ProcessMessages();

}  // namespace vcl
