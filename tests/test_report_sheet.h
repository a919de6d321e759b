#pragma once
// The sticker sheet as the print action sets it up, for the report's render, limit and preview
// suites: the forms with the design values, a few fields changed, the table filled and the report
// set up exactly as a print click would, without opening the preview.
#include <zbar.h>

#include <QImage>
#include <map>
#include <string>
#include <vector>

#include "Forms.h"
#include "main.h"
#include "platform/report/Layout.h"
#include "platform/report/QuickRep.h"
#include "stickform.h"

class SheetTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        Start();
    }
    // Sets main-window fields by name ("EditPO" → "80"), then fills and sets up the report.
    void SetUpSheet(const std::map<QString, QString>& fields = {}) {
        for (const auto& [name, text] : fields) FormMain->findChild<vcl::TEdit*>(name)->SetText(text);
        FormMain->FillFromSettings();
        FormMain->SetUpReport();
    }
    report::TQuickRep& rep() const { return *FormBC->QuickRep1; }
    report::SheetLayout Layout() const {
        rep().PrepareLayout();
        return report::SheetLayout(rep());
    }
};

// The Code 39 symbols zbar finds in a picture, with their data (start and stop removed).
inline std::vector<std::string> DecodeCode39(const QImage& picture) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    std::vector<unsigned char> bytes(size_t(grey.width()) * size_t(grey.height()));
    for (int y = 0; y < grey.height(); ++y)
        std::copy_n(grey.constScanLine(y), grey.width(), bytes.data() + size_t(y) * size_t(grey.width()));
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_CODE39, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::Image image(unsigned(grey.width()), unsigned(grey.height()), "Y800", bytes.data(), bytes.size());
    scanner.scan(image);
    std::vector<std::string> found;
    for (auto s = image.symbol_begin(); s != image.symbol_end(); ++s) found.push_back(s->get_data());
    return found;
}
