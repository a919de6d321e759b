/*
 * Polls the top-level windows every 5 milliseconds and, for each visible one named QRPreview,
 * counts it, runs the hook and closes it.
 */
#include "Forms.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

PreviewCloser::PreviewCloser() : timer_(new QTimer) {
    QObject::connect(timer_, &QTimer::timeout, [this] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("QRPreview") && w->isVisible()) {
                ++opened;
                if (whileOpen) whileOpen();
                w->close();
            }
    });
    timer_->start(5);
}

PreviewCloser::~PreviewCloser() { delete timer_; }
