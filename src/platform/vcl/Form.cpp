/*
 * Runs a form's life on top of QWidget: creation, showing, a modal wait in a local event loop, and
 * closing. The handlers go through RunHandler, and SetModalResult is what ends the wait.
 */
#include "Form.h"

#include "ErrorBox.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace vcl {

TForm::TForm(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

int TForm::ShowModal() {
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    // The show handler runs inside show() and may already set a result; exit() on a loop not yet
    // running is lost, so the loop must not start then.
    if (modalResult_ == mrNone) loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    RunHandler([this] { FormClose(); });
    hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && modalLoop_) modalLoop_->exit(result);
}

void TForm::DoCreate() {
    RunHandler([this] { FormCreate(); });
}

QObject* TForm::FindComponent(const QString& name) const {
    if (name.isEmpty()) return nullptr;
    // A null name would make findChild match any child, hence the check above.
    return findChild<QObject*>(name, Qt::FindChildrenRecursively);
}

void TForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) RunHandler([this] { FormShow(); });
    QWidget::showEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    if (modalLoop_) {
        // The modal loop ends, runs the close handler and hides the form.
        event->ignore();
        SetModalResult(mrCancel);
        return;
    }
    RunHandler([this] { FormClose(); });
    event->accept();  // a form without delete-on-close only hides
    emit Closed();
}

}  // namespace vcl
