#pragma once
// The hidden form that holds the sticker report.
#include "platform/vcl/Form.h"

namespace report {
class TQuickRep;
class TQRSubDetail;
class TQRLabel;
}  // namespace report

class TFormBC : public vcl::TForm {
    Q_OBJECT
public:
    TFormBC();

    // Sizes the three labels to the sticker and fills them from the record the band stands on.
    void QRSubDetail1BeforePrint(report::TQRSubDetail* sender, bool& printBand);
    // The characters of the text with one blank between every two.
    QString probeli(const QString& text) const;

    report::TQuickRep* QuickRep1;
    report::TQRSubDetail* QRSubDetail1;
    report::TQRLabel* QRLabelBC;
    report::TQRLabel* QRLabelBCC;
    report::TQRLabel* QRLabelTE;
};

extern TFormBC* FormBC;
