#include "Sound.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace vcl {

void PlaySoundAsync(const QString& resourcePath) {
    // One effect per sound, loaded once and owned by the application, which frees it at the end.
    static QHash<QString, QPointer<QSoundEffect>> effects;
    QPointer<QSoundEffect>& effect = effects[resourcePath];
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl(QStringLiteral("qrc") + resourcePath));
    }
    if (effect->isPlaying()) return;
    effect->play();
}

}  // namespace vcl
