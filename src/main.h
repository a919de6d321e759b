#pragma once
// The main window: the sticker settings, the print button and the save button.
#include "platform/dataset/ClientDataSet.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Form.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// The largest range one print takes: 12,500 full pages of the design layout.
inline constexpr long long kMaxStickerCount = 1'000'000;

class TFormMain : public vcl::TForm {
    Q_OBJECT
public:
    TFormMain();

    void FormCreate() override;
    void CreateDataSet();
    void BitBtnPrnClick();
    void EditSChange();
    void SpeedButtonSAClick();

    // The steps of a print, in order: the first numeric field that is not all digits (nullptr
    // when all are); the fill of the table from the range; the report's set-up from the layout
    // fields. Each conversion may raise the conversion error, leaving the steps before it done.
    vcl::TEdit* FirstInvalidField() const;
    void FillFromSettings();
    void SetUpReport();

    // True from a print click until its flash or its preview is over; further clicks are ignored
    // meanwhile, so the table and the report stay as the running preview laid them out.
    bool PrintInProgress() const { return printInProgress_; }

    QLabel* Label2;
    vcl::TEdit* EditS;
    QLabel* Label3;
    vcl::TEdit* EditPO;
    QLabel* Label8;
    vcl::TEdit* EditBKSZ;
    QLabel* Label4;
    vcl::TMemo* EditTE;
    QPushButton* BitBtnPrn;
    QToolButton* SpeedButtonSA;
    vcl::TPanel* Panel1;
    vcl::TPanel* Panel2;

    QLabel* Label10;
    QLabel* Label9;
    QRadioButton* RadioPIX;
    QRadioButton* RadioMM;
    vcl::TBevel* Bevel4;
    QLabel* Label6;
    vcl::TEdit* EditMAL;
    QLabel* Label18;
    vcl::TEdit* EditMAR;
    QLabel* Label13;
    vcl::TEdit* EditMAT;
    QLabel* Label19;
    vcl::TEdit* EditMAB;
    vcl::TBevel* Bevel3;
    QLabel* Label1;
    vcl::TEdit* EditHS;
    QLabel* Label5;
    vcl::TEdit* EditRCNT;
    QLabel* Label7;
    vcl::TEdit* EditSP;

    QLabel* Label11;
    QCheckBox* CheckBox1;
    vcl::TPanel* Panel3;
    QCheckBox* CheckRAM;

    QLabel* Label15;
    QLabel* Label17;
    vcl::TBevel* Bevel1;
    vcl::TBevel* Bevel2;
    QLabel* Label16;
    vcl::TEdit* EditOTB;
    vcl::TEdit* EditFSB;
    QLabel* Label12;
    vcl::TEdit* EditOTK;
    vcl::TEdit* EditFSK;
    QLabel* Label14;
    vcl::TEdit* EditOTT;
    vcl::TEdit* EditFST;

private:
    void print();
    bool printInProgress_ = false;
};

// Empties the table and appends one record per number from first to last: the running number,
// the number padded with zeros to the width, and the text. A range above kMaxStickerCount raises
// an error with a message for the operator and changes nothing.
void FillStickerTable(dataset::TClientDataSet& table, int32_t first, int32_t last, int32_t width,
                      const QString& text);

extern TFormMain* FormMain;
extern dataset::TClientDataSet* GStickerTable;
