#pragma once
// A form of the classic kind on a QWidget: a modal showing with a modal result, a close that hides
// (never frees), a show handler that runs before the first paint, and lookup of components by name.
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace vcl {

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);

    // Shows the form modally and returns once a modal result is set (a close sets mrCancel);
    // the close handler runs, the form hides, and the result is returned.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);
    bool IsShownModally() const { return modalLoop_ != nullptr; }

    // Runs the creation handler; CreateForm calls it once the form's global refers to the form.
    void DoCreate();

    // The component of this form with that name, or nullptr.
    QObject* FindComponent(const QString& name) const;

    // Qt double-buffers every widget; the flag is kept for the code that sets it.
    void SetDoubleBuffered(bool on) { doubleBuffered_ = on; }
    bool DoubleBuffered() const { return doubleBuffered_; }

signals:
    // A close that was not the end of a modal showing: the form is hidden now.
    void Closed();

protected:
    // Form-wide handlers; an error escaping them goes to the error box.
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int modalResult_ = mrNone;
    QPointer<QEventLoop> modalLoop_;
    bool doubleBuffered_ = false;
};

// Makes a form the way the start-up does: the global refers to the new form before its
// creation handler runs, so routines that the handler calls reach the form through it.
template <class Form>
Form* CreateForm(Form*& global) {
    global = new Form();
    global->DoCreate();
    return global;
}

}  // namespace vcl
