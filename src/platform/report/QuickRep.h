#pragma once
// The banded report: a report with its page, one sub-detail band run over a data set, the band's
// optional child band, and labels on the band. This file holds the model; laying out (Layout.h),
// drawing (PagePainter.h), printing (Printing.h) and the preview window build on it.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "Units.h"
#include "dataset/ClientDataSet.h"

class QPrinter;

namespace report {

enum PageValue {
    BottomMargin = 0,
    Length = 1,
    TopMargin = 2,
    Width = 3,
    LeftMargin = 4,
    RightMargin = 5,
    ColumnSpace = 6
};
enum FrameSide { DrawTop = 0, DrawBottom = 1, DrawLeft = 2, DrawRight = 3 };
enum class Orientation { Portrait, Landscape };

// A4, in tenths of a millimetre.
constexpr double kA4Width = 2100.0;
constexpr double kA4Length = 2970.0;

// Limits of what a report can draw; a setting beyond them is refused with a message before any
// page is made, instead of hanging or overflowing the painter's coordinates.
constexpr int kMaxFontPoints = 1000;     // already taller than the page
constexpr int kMaxLengthPixels = 10000;  // band heights and label tops: over twice the A4 length
constexpr int kMinBandWidthPixels = 1;

class TQRLabel : public QObject {
    Q_OBJECT
public:
    explicit TQRLabel(QObject* band);
    // Pixels of the design resolution.
    int Left = 0;
    int Top = 0;
    int Width = 64;
    int Height = 17;
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QString FontName = QStringLiteral("Arial");
    int FontSize() const { return fontSize_; }
    void SetFontSize(int points);
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool WordWrap = false;
    bool AutoSize = false;
    bool AutoStretch = false;
    bool Transparent = false;
    QColor Color = Qt::white;
    QColor FontColor = Qt::black;

    // A label lower than one line of its font (measured at the design resolution) plus a pixel is
    // raised to that height, and stays raised. Runs whenever the caption is broken into lines.
    void RaiseToOneLine();

private:
    QString caption_;
    int fontSize_ = 8;
};

struct TQRFrame {
    bool Sides[4] = {false, false, false, false};
    QColor Color = Qt::black;
    double WidthPoints = 1.0;
    bool Any() const { return Sides[DrawTop] || Sides[DrawBottom] || Sides[DrawLeft] || Sides[DrawRight]; }
};

class TQRBand : public QObject {
    Q_OBJECT
public:
    explicit TQRBand(QObject* owner);
    int Height() const { return height_; }  // pixels
    void SetHeight(int pixels) { height_ = pixels; }
    double HeightTenths() const { return PixelsToTenths(height_); }
    QColor Color = Qt::white;
    TQRFrame Frame;
    // The labels on the band, in the order they were made: the order they are drawn in.
    std::vector<TQRLabel*> Labels() const;

private:
    int height_ = 40;
};

class TQRChildBand : public TQRBand {
    Q_OBJECT
public:
    using TQRBand::TQRBand;
};

class TQuickRep;

class TQRSubDetail : public TQRBand {
    Q_OBJECT
public:
    // The owner is the report the band prints in.
    explicit TQRSubDetail(TQuickRep* owner);

    dataset::TClientDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(dataset::TClientDataSet* table) { dataSet_ = table; }

    // The child band is made on the first switch-on with a height of 40 px, kept while on,
    // and removed when switched off.
    bool HasChild() const { return child_ != nullptr; }
    void SetHasChild(bool on);
    TQRChildBand* ChildBand() const { return child_.get(); }

    // The band's width in pixels, the column's; it has no border, so this is its client width.
    int ClientWidth() const;

    // Called once per printed band, with the data set on the band's record; leaving the flag
    // true prints the band.
    std::function<void(TQRSubDetail* sender, bool& printBand)> BeforePrint;

    bool PrintIfEmpty = true;

private:
    TQuickRep* report_;
    QPointer<dataset::TClientDataSet> dataSet_;
    std::unique_ptr<TQRChildBand> child_;
};

class TQuickRep : public QObject {
    Q_OBJECT
public:
    explicit TQuickRep(QObject* owner);
    ~TQuickRep() override;

    TQRUnit Units() const { return units_; }
    void SetUnits(TQRUnit unit) { units_ = unit; }

    // Page values in the unit in force; set values are converted at once.
    double PageValue(report::PageValue which) const { return FromTenths(page_[which], units_); }
    void SetPageValue(report::PageValue which, double value) { page_[which] = ToTenths(value, units_); }
    double PageTenths(report::PageValue which) const { return page_[which]; }
    void SetPageTenths(report::PageValue which, double tenths) { page_[which] = tenths; }

    int Columns() const { return columns_; }
    // A count of 0 or below is ignored.
    void SetColumns(int count) {
        if (count > 0) columns_ = count;
    }

    Orientation PageOrientation() const { return orientation_; }
    void SetOrientation(Orientation orientation);

    // The width of a band in pixels: what the page leaves between the margins and the column
    // spaces, shared by the columns.
    long long BandWidthPixels() const;

    TQRSubDetail* SubDetail() const { return subDetail_; }
    void SetSubDetail(TQRSubDetail* band) { subDetail_ = band; }

    // Readies the settings for laying out: margins that together exceed the page are zeroed (and
    // stay so); a setting that cannot be drawn raises rtl::Exception with the reason.
    void PrepareLayout();

    // Opens the preview window, lays the sheet out into it and returns when it closes. Returns at
    // once while an earlier preview still runs.
    void Preview();
    bool Running() const { return running_; }

    // The printer chosen in printer setup, with copies, orientation and page range; kept for
    // later prints. Made on first use.
    QPrinter& Printer();
    // Takes the orientation chosen for the printer as the page's.
    void ApplyPrinterSetup();

    bool PrintIfEmpty = true;
    int Zoom = 100;

private:
    TQRUnit units_ = Native;
    double page_[7] = {0, kA4Length, 0, kA4Width, 0, 0, 0};
    int columns_ = 1;
    Orientation orientation_ = Orientation::Portrait;
    TQRSubDetail* subDetail_ = nullptr;
    bool running_ = false;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace report
