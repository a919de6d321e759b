#pragma once
// The report's preview window: one page at a time, drawn only when shown, with zoom, page
// navigation, printer setup and print. It is not modal: other windows stay usable.
#include <QImage>
#include <QWidget>
#include <memory>

#include "Layout.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace report {

class TQuickRep;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(TQuickRep& report, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // Lays the sheet out and shows its first page.
    void MakePages();

    int PageCount() const { return layout_ ? layout_->PageCount() : 0; }
    int CurrentPage() const { return page_; }  // 0-based
    // Screen pixels per design pixel.
    double ZoomFactor() const { return zoom_; }

    void ShowPage(int page);
    void ZoomToPage();
    void ZoomTo100();
    void ZoomToWidth();
    void PrinterSetup();
    void Print();

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Fit { Page, Width, None };
    QPushButton* button(const char* name, const QString& caption, const QString& hint);
    void setZoom(double zoom, Fit fit);
    void refit();
    void updatePicture();
    void updateControls();

    TQuickRep& report_;
    std::unique_ptr<SheetLayout> layout_;
    int page_ = 0;
    double zoom_ = 1.0;
    Fit fit_ = Fit::Width;
    QScrollArea* scroll_;
    QLabel* picture_;
    QLabel* pageNumber_;
    QProgressBar* progress_;
    QPushButton* print_;
    QPushButton* printerSetup_;
    QPushButton* first_;
    QPushButton* prior_;
    QPushButton* next_;
    QPushButton* last_;
};

}  // namespace report
