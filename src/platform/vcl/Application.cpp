/*
 * Makes a title from the executable's path and handles pending Qt events on request.
 */
#include "Application.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vcl {

QString ApplicationTitleFor(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype point = name.indexOf(u'.');
    // "/opt/REPORT.v2.bin" gives "Report".
    if (point >= 0) name.truncate(point);
    if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ApplicationTitle() { return ApplicationTitleFor(QCoreApplication::applicationFilePath()); }

// Handlers run inside this call, so the caller's state may differ afterwards.
void ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace vcl
