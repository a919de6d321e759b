// Pages drawn at printer resolutions read back with an independent decoder; pixel checks of the
// frame, the labels' white strips and the drawing order.
#include "test_report_sheet.h"

#include "platform/report/Printing.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

namespace {

QString padded(long long n) { return QString::number(n).rightJustified(8, u'0'); }

// Every sticker's own rectangle, cut from the page and decoded alone, so that a barcode is found
// where its record stands.
void expectEveryStickerReadsBack(const QImage& page, const report::SheetLayout& layout, int stickerWidthPx,
                                 int bandHeightPx, double dpi) {
    const double dotsPerTenth = dpi / 254.0;
    int checked = 0;
    for (const report::BandPlace& place : layout.Bands(0)) {
        if (place.gap) continue;
        const QRect r(int(layout.ColumnLeft(place.column) * dotsPerTenth), int(place.top * dotsPerTenth),
                      int(stickerWidthPx * 25.4 / 9.6 * dotsPerTenth), int(bandHeightPx * 25.4 / 9.6 * dotsPerTenth));
        const std::vector<std::string> found = DecodeCode39(page.copy(r));
        ASSERT_EQ(found.size(), 1u) << "record " << place.record + 1 << " at " << dpi << " dpi";
        EXPECT_EQ(QString::fromStdString(found[0]), padded(place.record + 1)) << dpi << " dpi";
        ++checked;
    }
    EXPECT_EQ(checked, 80);
}

class Render : public SheetTest {};

}  // namespace

TEST_F(Render, AllEightyBarcodesOfAPageReadBackAt300And600Dpi) {
    SetUpSheet({{"EditPO", "100"}});
    const report::SheetLayout layout = Layout();
    for (int dpi : {300, 600}) {
        const QImage page = report::RenderPage(rep(), layout, 0, dpi);
        if (dpi == 300) page.save(QDir::temp().filePath("tagmill-page-300dpi.png"));
        expectEveryStickerReadsBack(page, layout, 152, 69, dpi);
    }
}
