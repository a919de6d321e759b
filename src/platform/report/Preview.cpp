#include "QuickRep.h"

#include "vcl/Application.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QWidget>

namespace report {
namespace {

class PreviewWindow : public QWidget {
public:
    explicit PreviewWindow(QEventLoop& loop) : loop_(loop) {
        setObjectName(QStringLiteral("QRPreview"));
        setWindowTitle(QString::fromUtf8("Предварительный просмотр"));
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->accept();
        loop_.quit();
    }

private:
    QEventLoop& loop_;
};

}  // namespace

void TQuickRep::Preview() {
    if (running_) return;
    running_ = true;
    auto done = qScopeGuard([this] { running_ = false; });
    vcl::ProcessMessages();
    QEventLoop loop;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    PreviewWindow window(loop);
    window.showMaximized();
    loop.exec();
}

}  // namespace report
