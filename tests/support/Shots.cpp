/*
 * Saving is optional: with the variable unset or empty, nothing is written.
 */
#include "Shots.h"

#include <QDir>

void KeepShot(const QImage& image, const char* name) {
    const QString folder = qEnvironmentVariable("TAGMILL_SHOTS");
    if (!folder.isEmpty()) image.save(QDir(folder).filePath(QString::fromLatin1(name) + ".png"));
}
