/*
 * Builds the sticker report in code and fills its labels record by record. The constructor makes a
 * four-column report with one detail band, puts three labels on the band and hooks the band's
 * BeforePrint event. Control then comes back through that event, where the record's bk and text
 * fields become captions. The event uses the label pointers set in the constructor, so the form
 * must be fully built before the report runs.
 */
#include "stickform.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/QuickRep.h"

TFormBC* FormBC = nullptr;

namespace {

report::TQRLabel* stickerLabel(report::TQRSubDetail* band, const char* name, int height, const char* font,
                               bool transparent) {
    auto* label = new report::TQRLabel(band);
    label->setObjectName(QString::fromLatin1(name));
    label->Left = 2;
    label->Height = height;
    label->FontName = QString::fromLatin1(font);
    label->Transparent = transparent;
    label->Alignment = Qt::AlignHCenter;
    label->WordWrap = true;
    // With both switches off the label keeps the height given here; its width is set later, in
    // BeforePrint.
    label->AutoSize = false;
    label->AutoStretch = false;
    label->Color = Qt::white;
    label->FontColor = Qt::black;
    return label;
}

}  // namespace

TFormBC::TFormBC() {
    setObjectName(QStringLiteral("FormBC"));
    QuickRep1 = new report::TQuickRep(this);
    QuickRep1->setObjectName(QStringLiteral("QuickRep1"));
    QuickRep1->SetColumns(4);
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->Zoom = 100;

    QRSubDetail1 = new report::TQRSubDetail(QuickRep1);
    QRSubDetail1->setObjectName(QStringLiteral("QRSubDetail1"));
    QRSubDetail1->Color = Qt::white;
    QRSubDetail1->Frame.Color = Qt::black;
    QRSubDetail1->Frame.WidthPoints = 1;
    QRSubDetail1->PrintIfEmpty = true;
    QRSubDetail1->BeforePrint = [this](report::TQRSubDetail* sender, bool& printBand) {
        QRSubDetail1BeforePrint(sender, printBand);
    };
    QuickRep1->SetSubDetail(QRSubDetail1);

    QRLabelBC = stickerLabel(QRSubDetail1, "QRLabelBC", 61, "BarCode C39", true);
    QRLabelBCC = stickerLabel(QRSubDetail1, "QRLabelBCC", 11, "Arial", false);
    QRLabelTE = stickerLabel(QRSubDetail1, "QRLabelTE", 29, "Arial", false);
}

void TFormBC::QRSubDetail1BeforePrint(report::TQRSubDetail* sender, bool&) {
    const int clientWidth = sender->ClientWidth();
    // Left serves as the margin on both sides: with Left 2, a client width of 200 gives labels 196
    // wide.
    for (report::TQRLabel* label : {QRLabelBC, QRLabelBCC, QRLabelTE})
        label->Width = clientWidth - 2 * label->Left;
    const dataset::TClientDataSet* table = QRSubDetail1->DataSet();
    const QString bk = table ? table->FieldAsString(QStringLiteral("bk")) : QString();
    // Code 39 needs an asterisk as start and stop character, so bk "12" is set as "*12*"; without
    // a dataset the caption is "**".
    QRLabelBC->SetCaption(u'*' + bk + u'*');
    QRLabelBCC->SetCaption(probeli(bk));
    QRLabelTE->SetCaption(table ? table->FieldAsString(QStringLiteral("text")) : QString());
}

QString TFormBC::probeli(const QString& text) const {
    QString result;
    for (QChar c : text) {
        // The blank goes before each character except the first, so "123" gives "1 2 3" and an
        // empty text stays empty.
        if (!result.isEmpty()) result += u' ';
        result += c;
    }
    return result;
}
