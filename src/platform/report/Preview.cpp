/*
 * Shows a laid-out report one page at a time and prints it on request. MakePages builds the layout
 * the other commands depend on: before it, page changes, setup and print return at once, and a
 * zoom command merely stores its choice. A zoom change passes through refit, which turns a fit
 * mode into a factor, then updatePicture, which draws the current page at that factor, while
 * updateControls matches the buttons to the page. TQuickRep::Preview keeps the window on its stack
 * and runs a nested event loop until the window closes or the application quits.
 */
#include "Preview.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "Printing.h"
#include "QuickRep.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/ErrorBox.h"

namespace report {
namespace {

QString tr8(const char* utf8) { return QString::fromUtf8(utf8); }

// The room around the page inside the scroll area.
constexpr int kPageMargin = 8;

}  // namespace

PreviewWindow::PreviewWindow(TQuickRep& report, QWidget* parent) : QWidget(parent), report_(report) {
    setObjectName(QStringLiteral("QRPreview"));
    setWindowTitle(tr8("Предварительный просмотр"));
    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(4, 4, 4, 4);
    auto add = [&](QPushButton* b) {
        tools->addWidget(b);
        return b;
    };
    connect(add(button("ZoomPage", tr8("Целиком"), tr8("Страница целиком"))), &QPushButton::clicked, this,
            &PreviewWindow::ZoomToPage);
    connect(add(button("Zoom100", tr8("100 %"), tr8("В натуральную величину"))), &QPushButton::clicked, this,
            &PreviewWindow::ZoomTo100);
    connect(add(button("ZoomWidth", tr8("По ширине"), tr8("По ширине окна"))), &QPushButton::clicked, this,
            &PreviewWindow::ZoomToWidth);
    tools->addSpacing(12);
    first_ = add(button("FirstPage", tr8("|◀"), tr8("Первая страница")));
    prior_ = add(button("PriorPage", tr8("◀"), tr8("Предыдущая страница")));
    next_ = add(button("NextPage", tr8("▶"), tr8("Следующая страница")));
    last_ = add(button("LastPage", tr8("▶|"), tr8("Последняя страница")));
    for (QPushButton* b : {first_, prior_, next_, last_}) b->setMaximumWidth(40);
    connect(first_, &QPushButton::clicked, this, [this] { ShowPage(0); });
    connect(prior_, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(last_, &QPushButton::clicked, this, [this] { ShowPage(PageCount() - 1); });
    pageNumber_ = new QLabel(this);
    pageNumber_->setObjectName(QStringLiteral("PageNumber"));
    tools->addWidget(pageNumber_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setMaximumWidth(90);
    progress_->setFormat(tr8("%v стр."));
    tools->addWidget(progress_);
    tools->addStretch();
    printerSetup_ = add(button("PrinterSetup", tr8("Принтер…"), tr8("Настройка принтера")));
    print_ = add(button("Print", tr8("Печать"), tr8("Напечатать")));
    // Laying out again may refuse the settings, and a print may fail; the error box tells why.
    connect(printerSetup_, &QPushButton::clicked, this,
            [this] { vcl::RunHandler([this] { PrinterSetup(); }); });
    connect(print_, &QPushButton::clicked, this, [this] { vcl::RunHandler([this] { Print(); }); });
    connect(add(button("Close", tr8("Закрыть"), tr8("Закрыть просмотр"))), &QPushButton::clicked, this,
            &QWidget::close);

    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("Page"));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("Pages"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The label was made without a parent; the scroll area takes ownership of it here.
    scroll_->setWidget(picture_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(tools);
    column->addWidget(scroll_, 1);
    // There is no layout yet, so this leaves navigation, setup and print disabled until MakePages.
    updateControls();
}

PreviewWindow::~PreviewWindow() = default;

QPushButton* PreviewWindow::button(const char* name, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, this);
    b->setToolTip(hint);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

void PreviewWindow::MakePages() {
    layout_ = std::make_unique<SheetLayout>(report_);
    // The layout is complete by now, so the bar is filled at once and its text gives the page
    // count.
    progress_->setRange(0, PageCount());
    progress_->setValue(PageCount());
    // Laying out again keeps the current page where it can: with page_ at 7 and a sheet now 5
    // pages long, index 4 is shown. The fit comes before the drawing because the page's shape may
    // have changed.
    page_ = std::clamp(page_, 0, PageCount() - 1);
    refit();
    updatePicture();
    updateControls();
}

void PreviewWindow::ShowPage(int page) {
    if (!layout_) return;
    page = std::clamp(page, 0, PageCount() - 1);
    // Drawing runs the band's before-print handler, so a page already on show is not drawn again.
    if (page == page_ && !picture_->pixmap().isNull()) return;
    page_ = page;
    updatePicture();
    updateControls();
}

// In both fit modes the factor passed on is just the old one, which refit replaces once there is a
// layout.
void PreviewWindow::ZoomToPage() { setZoom(zoom_, Fit::Page); }
void PreviewWindow::ZoomToWidth() { setZoom(zoom_, Fit::Width); }
void PreviewWindow::ZoomTo100() { setZoom(1.0, Fit::None); }

void PreviewWindow::setZoom(double zoom, Fit fit) {
    fit_ = fit;
    zoom_ = zoom;
    refit();
    updatePicture();
}

void PreviewWindow::refit() {
    if (!layout_ || fit_ == Fit::None) return;
    const double pageWidth = layout_->PageWidth() / kTenthsPerInch * kScreenPixelsPerInch;
    const double pageLength = layout_->PageLength() / kTenthsPerInch * kScreenPixelsPerInch;
    // The maximum viewport size leaves scroll bars out of account, so the fit does not depend on
    // whether one is showing now.
    const QSize room = scroll_->maximumViewportSize() - QSize(2 * kPageMargin, 2 * kPageMargin);
    const double across =
        (room.width() - (fit_ == Fit::Width ? scroll_->verticalScrollBar()->sizeHint().width() : 0)) /
        pageWidth;
    // With room for 800 x 900 pixels, a page of 400 x 600 and a scroll bar 16 wide, Width gives
    // (800 - 16) / 400 = 1.96, and Page gives the smaller of 2 and 1.5.
    zoom_ = fit_ == Fit::Width ? across : std::min(across, room.height() / pageLength);
    // A window smaller than the margins makes the room negative; the floor keeps the factor
    // positive.
    zoom_ = std::max(zoom_, 0.05);
}

void PreviewWindow::updatePicture() {
    if (!layout_) return;
    // Only the page on the screen is drawn, and only the last drawing is kept.
    const int dpi = std::max(1, int(std::lround(kScreenPixelsPerInch * zoom_)));
    picture_->setPixmap(QPixmap::fromImage(RenderPage(report_, *layout_, page_, dpi)));
    // The scroll area does not resize its widget by itself, so the label must take the new
    // picture's size for the scroll range to follow.
    picture_->adjustSize();
}

void PreviewWindow::updateControls() {
    const bool made = layout_ != nullptr;
    pageNumber_->setText(made ? tr8("Стр. %1 из %2").arg(page_ + 1).arg(PageCount()) : QString());
    pageNumber_->setMinimumWidth(pageNumber_->sizeHint().width());
    first_->setEnabled(made && page_ > 0);
    prior_->setEnabled(made && page_ > 0);
    next_->setEnabled(made && page_ + 1 < PageCount());
    last_->setEnabled(made && page_ + 1 < PageCount());
    print_->setEnabled(made);
    printerSetup_->setEnabled(made);
}

void PreviewWindow::PrinterSetup() {
    if (!layout_) return;
    QPrinter& printer = report_.Printer();
    // Qt's dialog points the printer at a print queue as it is made; a file chosen before is put
    // back, so that the dialog opens on it and accepting it unchanged keeps it.
    const QString file = printer.outputFileName();
    QPrintDialog dialog(&printer, this);
    if (!file.isEmpty()) {
        // The format is set explicitly because a file name without a .pdf ending would not select
        // PDF by itself.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setMinMax(1, PageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return;
    const Orientation before = report_.PageOrientation();
    report_.ApplyPrinterSetup();
    // Orientation is all ApplyPrinterSetup takes from the printer, so if it is unchanged the
    // present layout still holds.
    if (report_.PageOrientation() == before) return;
    // The other page shape may need its margins taken as 0, as the print will.
    report_.PrepareLayout();
    MakePages();
}

void PreviewWindow::Print() {
    if (!layout_) return;
    QPrinter& printer = report_.Printer();
    // No printer installed and no file chosen: there is nowhere to print to.
    if (printer.outputFileName().isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty()) return;
    QProgressDialog progress(tr8("Печать…"), tr8("Отмена"), 0, PageCount(), this);
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowTitle(tr8("Печать"));
    // Events are processed while printing; blocking this window keeps its Print button from
    // starting a second print meanwhile.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    const PrintResult result = PrintToPrinter(report_, printer, [&](int done, int total) {
        // The total replaces the page count given above, since it follows the page range and, for
        // a file, the copies: 3 pages in 2 copies make 6 steps.
        progress.setMaximum(total);
        progress.setValue(done);
        // Lets a click on Cancel arrive between pages; the false returned next then stops the
        // print.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    // A cancelled print to a queue has no error text and ends silently; a cancelled print to a
    // file has one and is raised like a failure.
    if (!result.error.isEmpty()) throw rtl::Exception(result.error);
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Ends the event loop in TQuickRep::Preview, which then destroys the window.
    emit Closed();
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The resize events that come while the window is first shown find no layout; MakePages does
    // the fitting then.
    if (fit_ == Fit::None || !layout_) return;
    const double before = zoom_;
    refit();
    // In Width mode a change of height alone gives the same factor, so the page is not drawn
    // again.
    if (zoom_ != before) updatePicture();
}

void TQuickRep::Preview() {
    // The nested loop keeps other windows alive, so the same command can arrive again while this
    // preview is open.
    if (running_) return;
    running_ = true;
    // Clears the flag on every way out, including an exception from laying out; otherwise later
    // previews would return at once.
    auto done = qScopeGuard([this] { running_ = false; });
    vcl::ProcessMessages();
    // Raises on settings that cannot be drawn before a window exists, so a refused report opens
    // none.
    PrepareLayout();
    QEventLoop loop;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    PreviewWindow window(*this);
    QObject::connect(&window, &PreviewWindow::Closed, &loop, &QEventLoop::quit);
    // Where no window manager maximises it, the window still takes the whole screen.
    if (const QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    // Comes after showing, so that the fit is measured on the scroll area at its displayed size.
    window.MakePages();
    loop.exec();
}

}  // namespace report
