/*
 * Turns a range of numbers and a text typed into the main window into a previewed sheet of barcode
 * stickers. A click on print checks the numeric fields, fills GStickerTable with one row for each
 * sticker, copies the page and sticker settings to the report on FormBC and opens the preview.
 * FormCreate has to run before that, since it loads the settings and creates the table. Apart from
 * this path, a change in the inputs shows the save button, and a completed save hides it again.
 */
#include "main.h"

#include "procedures.h"
#include "stickform.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ErrorBox.h"
#include "platform/vcl/Fonts.h"
#include "platform/vcl/Svg.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

TFormMain* FormMain = nullptr;
// Null until CreateDataSet runs. The main window is its parent and deletes it; FillFromSettings
// writes the rows and the report's band reads them.
dataset::TClientDataSet* GStickerTable = nullptr;

namespace {

// Declared widths of the two string fields. The limit on zero padding below is derived from the
// first, so the two change together.
constexpr int kBkSize = 100;
constexpr int kTextSize = 200;
// Zeros beyond this width are all cut by the bk field: the largest number has ten digits.
constexpr int kWidestUsefulPad = kBkSize + 10;

// Captions are aligned right by default so that they end beside their field: Label2 ends at 85 +
// 67 = 152, and its edit begins at 160.
QLabel* label(QWidget* parent, const char* caption, int left, int top, int width, int height,
              Qt::Alignment alignment = Qt::AlignRight, bool bold = false) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    if (bold) l->setFont(vcl::DefaultFont(vcl::kDefaultFontPixels, true));
    vcl::PlaceLabel(l, left, top, width, height, alignment);
    return l;
}

QLabel* heading(QWidget* parent, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setFont(vcl::DefaultFont(13, true));
    vcl::SetFontColor(l, vcl::FromTColor(0x808080));
    vcl::PlaceLabel(l, 16, 8, 93, 16, Qt::AlignLeft);
    return l;
}

// The length limit is 27 characters unless given. The two ends of the number range pass 10, the
// digits of the largest 32-bit number.
vcl::TEdit* edit(QWidget* parent, const char* name, const char* text, int left, int top, int width,
                 int maxLength = 27) {
    auto* e = new vcl::TEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetMaxLength(maxLength);
    e->SetText(QString::fromUtf8(text));
    e->setGeometry(left, top, width, 21);
    return e;
}

vcl::TBevel* bevel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* b = new vcl::TBevel(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, top, width, height);
    return b;
}

// Serves radio buttons and check boxes alike; a type used here needs a constructor from text and
// parent.
template <class Button>
Button* choice(QWidget* parent, const char* name, const char* caption, int left, int top, int width) {
    auto* b = new Button(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // A caption wider than designed widens the button rather than being clipped.
    b->setGeometry(left, top, std::max(width, b->sizeHint().width()), 17);
    return b;
}

void name(QObject* object, const char* objectName) { object->setObjectName(QString::fromLatin1(objectName)); }

}  // namespace

// Sets texts and check marks first and connects the change signals last, so the starting values do
// not count as edits and the save button stays hidden.
TFormMain::TFormMain()
    : vcl::TForm(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QString::fromUtf8("  печатаем наклейки со штрих-кодами"));
    setWindowIcon(QIcon(vcl::RenderSvg(QStringLiteral(":/pictures/tagmill.svg"), QSize(16, 16))));
    setFixedSize(820, 385);
    setFont(vcl::DefaultFont());
    // The fixed size must be set by now, since rect().center() is half of it. On a free area of
    // 1920 x 1080 at the origin the centres are (959, 539) and (409, 192), so the window goes to
    // (550, 347). Without a screen the position is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Label2 = label(this, "баркоды с:", 85, 27, 67, 13, Qt::AlignRight, true);
    EditS = edit(this, "EditS", "1", 160, 24, 153, 10);
    Label3 = label(this, "по:", 133, 51, 19, 13, Qt::AlignRight, true);
    EditPO = edit(this, "EditPO", "17", 160, 48, 153, 10);
    Label8 = label(this, "к-во символов в баркоде:", 21, 77, 131, 13);
    EditBKSZ = edit(this, "EditBKSZ", "8", 160, 74, 73);
    Label4 = label(this, "текст:", 402, 27, 38, 13, Qt::AlignRight, true);
    EditTE = new vcl::TMemo(this);
    name(EditTE, "EditTE");
    EditTE->setPlainText(QString::fromUtf8("текст на наклейке"));
    EditTE->setGeometry(448, 24, 265, 89);

    BitBtnPrn = new QPushButton(this);
    name(BitBtnPrn, "BitBtnPrn");
    BitBtnPrn->setGeometry(736, 128, 65, 65);
    BitBtnPrn->setIcon(QIcon(vcl::RenderSvg(QStringLiteral(":/pictures/print.svg"), QSize(20, 20))));
    BitBtnPrn->setIconSize(QSize(20, 20));

    SpeedButtonSA = new QToolButton(this);
    name(SpeedButtonSA, "SpeedButtonSA");
    SpeedButtonSA->setAutoRaise(true);
    // A click on save leaves the keyboard focus in the field being edited.
    SpeedButtonSA->setFocusPolicy(Qt::NoFocus);
    SpeedButtonSA->setGeometry(736, 208, 65, 65);
    SpeedButtonSA->setIcon(QIcon(vcl::RenderSvg(QStringLiteral(":/pictures/save.svg"), QSize(38, 38))));
    SpeedButtonSA->setIconSize(QSize(38, 38));
    SpeedButtonSA->hide();

    Panel1 = new vcl::TPanel(this, vcl::BevelCut::Lowered, vcl::BevelCut::Raised);
    name(Panel1, "Panel1");
    Panel1->setGeometry(8, 128, 369, 241);
    vcl::SetFontColor(Panel1, Qt::black);
    Label10 = heading(Panel1, "на странице");
    Label9 = label(Panel1, "размеры:", 175, 35, 49, 13);
    RadioPIX = choice<QRadioButton>(Panel1, "RadioPIX", "в пикселях", 232, 34, 81);
    // Radio buttons with the same parent exclude each other, so checking RadioMM later clears this
    // one without further code.
    RadioPIX->setChecked(true);
    RadioMM = choice<QRadioButton>(Panel1, "RadioMM", "в миллиметрах", 232, 50, 97);
    Bevel4 = bevel(Panel1, "Bevel4", 64, 75, 273, 1);
    Label6 = label(Panel1, "отступы:         слева:", 80, 91, 104, 13);
    EditMAL = edit(Panel1, "EditMAL", "16", 192, 88, 41);
    Label18 = label(Panel1, "справа:", 249, 91, 39, 13);
    EditMAR = edit(Panel1, "EditMAR", "16", 296, 88, 41);
    Label13 = label(Panel1, "сверху:", 147, 115, 37, 13);
    EditMAT = edit(Panel1, "EditMAT", "10", 192, 112, 41);
    Label19 = label(Panel1, "снизу:", 256, 115, 32, 13);
    EditMAB = edit(Panel1, "EditMAB", "5", 296, 112, 41);
    Bevel3 = bevel(Panel1, "Bevel3", 64, 142, 273, 1);
    Label1 = label(Panel1, "высота строки:", 194, 155, 78, 13);
    EditHS = edit(Panel1, "EditHS", "69", 280, 152, 57);
    Label5 = label(Panel1, "штук на строке:", 192, 179, 80, 13);
    EditRCNT = edit(Panel1, "EditRCNT", "5", 280, 176, 57);
    Label7 = label(Panel1, "пробелы между наклейками:", 124, 203, 148, 13);
    EditSP = edit(Panel1, "EditSP", "0", 280, 200, 57);

    Panel2 = new vcl::TPanel(this, vcl::BevelCut::Lowered, vcl::BevelCut::Raised);
    name(Panel2, "Panel2");
    Panel2->setGeometry(384, 128, 329, 241);
    Label11 = heading(Panel2, "на наклейке");
    CheckBox1 = choice<QCheckBox>(Panel2, "CheckBox1", "отступы указываются в пикселях", 16, 42, 209);
    CheckBox1->setChecked(true);
    // Shown as a fixed statement, since the user cannot change it. SetUpReport passes the vertical
    // offsets on as typed, whichever page unit is chosen.
    CheckBox1->setEnabled(false);
    // Lies inside Panel2, so the positions of its labels and edits count from this panel's corner,
    // not from the window's.
    Panel3 = new vcl::TPanel(Panel2, vcl::BevelCut::None, vcl::BevelCut::None);
    name(Panel3, "Panel3");
    Panel3->setGeometry(2, 77, 325, 121);
    Panel3->SetColor(vcl::FromTColor(13486023));
    CheckRAM = choice<QCheckBox>(Panel2, "CheckRAM", "рамка вокруг наклейки", 16, 209, 145);

    Label15 = label(Panel3, "отступ сверху", 112, 9, 70, 13, Qt::AlignLeft);
    Label17 = label(Panel3, "размер шрифта", 208, 9, 80, 13, Qt::AlignLeft);
    Bevel1 = bevel(Panel3, "Bevel1", 200, 9, 1, 105);
    Bevel2 = bevel(Panel3, "Bevel2", 40, 27, 257, 1);
    Label16 = label(Panel3, "баркод:", 65, 36, 39, 13);
    EditOTB = edit(Panel3, "EditOTB", "2", 112, 33, 81);
    EditFSB = edit(Panel3, "EditFSB", "36", 208, 33, 81);
    Label12 = label(Panel3, "код баркода:", 38, 60, 66, 13);
    EditOTK = edit(Panel3, "EditOTK", "27", 112, 57, 81);
    EditFSK = edit(Panel3, "EditFSK", "6", 208, 57, 81);
    Label14 = label(Panel3, "текст:", 73, 84, 31, 13);
    EditOTT = edit(Panel3, "EditOTT", "38", 112, 81, 81);
    EditFST = edit(Panel3, "EditFST", "7", 208, 81, 81);

    // The two arrays are matched by position and must keep the same order and length. The loop
    // counts the labels, so a missing name would make it read past the end of this array.
    const char* labelNames[] = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                                "Label8", "Label9", "Label10", "Label11", "Label12", "Label13",
                                "Label14", "Label15", "Label16", "Label17", "Label18", "Label19"};
    QLabel* labels[] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10,
                        Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19};
    for (size_t i = 0; i < std::size(labels); ++i) name(labels[i], labelNames[i]);

    // Tab order: the window's own controls, each panel's controls in its turn.
    vcl::SetTabOrder({BitBtnPrn, EditS, EditPO, EditBKSZ, EditTE,
                      EditHS, EditRCNT, EditMAL, EditSP, RadioPIX, RadioMM, EditMAT, EditMAR, EditMAB,
                      CheckRAM, EditOTK, EditOTT, EditOTB, EditFSK, EditFSB, EditFST, CheckBox1});

    connect(BitBtnPrn, &QPushButton::clicked, this, [this] { vcl::RunHandler([this] { BitBtnPrnClick(); }); });
    connect(SpeedButtonSA, &QToolButton::clicked, this, [this] { vcl::RunHandler([this] { SpeedButtonSAClick(); }); });
    // The search goes down through the panels, so edits in Panel1 and in the nested Panel3 are
    // connected too. An edit added above this line needs no connection of its own.
    for (vcl::TEdit* e : findChildren<vcl::TEdit*>())
        connect(e, &QLineEdit::textChanged, this, &TFormMain::EditSChange);
    connect(EditTE, &QPlainTextEdit::textChanged, this, &TFormMain::EditSChange);
    // Changing the unit toggles both radio buttons, one on and one off. Only the one switched on
    // is counted, so EditSChange runs once. CheckRAM has no partner, so it counts both ways.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{RadioMM, RadioPIX, CheckRAM})
        connect(b, &QAbstractButton::toggled, this, [this, b](bool checked) {
            if (checked || b == CheckRAM) EditSChange();
        });
}

void TFormMain::FormCreate() {
    SetDoubleBuffered(true);
    LoadSettings();
    // Texts set by code fire textChanged just as typing does, so the button is hidden once more
    // after loading.
    SpeedButtonSA->hide();
    CreateDataSet();
}

void TFormMain::CreateDataSet() {
    GStickerTable = new dataset::TClientDataSet(this);
    GStickerTable->setObjectName(QStringLiteral("ClientDataSet"));
    // The order of these definitions is the order in which FillStickerTable passes its values:
    // number, barcode, text. A new field has to be added in both places.
    GStickerTable->AddFieldDef(QStringLiteral("num"), dataset::FieldType::Integer);
    GStickerTable->AddFieldDef(QStringLiteral("bk"), dataset::FieldType::String, kBkSize);
    GStickerTable->AddFieldDef(QStringLiteral("text"), dataset::FieldType::String, kTextSize);
    GStickerTable->CreateDataSet();
    GStickerTable->Open();
}

void TFormMain::EditSChange() { SpeedButtonSA->show(); }

void TFormMain::SpeedButtonSAClick() {
    // A failed save raises its reason for the error box and leaves the button shown: the changes
    // are not kept yet.
    SaveSettings();
    SpeedButtonSA->hide();
}

void TFormMain::BitBtnPrnClick() {
    // A second click that arrives while a print is still running is dropped, so the table and the
    // report are not changed under the first.
    if (printInProgress_) return;
    printInProgress_ = true;
    // Clears the flag on every way out, an exception included. Without it one failed print would
    // block all later ones.
    auto done = qScopeGuard([this] { printInProgress_ = false; });
    print();
}

// Covers the sixteen edits that printing passes to StrToInt, so a new numeric field belongs here
// as well. The list order decides which of several bad fields is reported. EditTE is absent
// because it holds free text.
vcl::TEdit* TFormMain::FirstInvalidField() const {
    for (vcl::TEdit* e : {EditS, EditPO, EditBKSZ, EditMAL, EditMAR, EditMAT, EditMAB, EditRCNT, EditSP, EditHS,
                          EditOTB, EditOTK, EditOTT, EditFSB, EditFSK, EditFST})
        if (!IsAllDigits(e->Text())) return e;
    return nullptr;
}

void FillStickerTable(dataset::TClientDataSet& table, int32_t first, int32_t last, int32_t width,
                      const QString& text) {
    // Computed in 64 bits, since a range from 0 to 2147483647 has 2147483648 members, one too many
    // for int32_t. From 1 to 17 gives 17, and a first number above the last gives 0 and so an
    // empty table.
    const long long count = std::max(0LL, (long long)last - first + 1);
    // Checked before the table is touched, so a refused range leaves the earlier rows in place.
    if (count > kMaxStickerCount)
        throw rtl::Exception(QString::fromUtf8("Слишком много наклеек: с %1 по %2 это %3 шт. "
                                               "За один раз можно напечатать не больше %4 шт.")
                                 .arg(first).arg(last).arg(count).arg(kMaxStickerCount));
    table.Open();
    table.EmptyDataSet();
    // A width of 500 is cut to 110. At that width even a ten-digit number has 100 zeros in front,
    // which fill the field, so more padding would cost work and change nothing.
    const int32_t pad = std::min(width, kWidestUsefulPad);
    QString bk;
    // Numbers the rows from 1 whatever the range starts with: for 100 to 102 the rows are 1, 2 and
    // 3.
    int32_t n = 1;
    // The counter is 64 bits wide so that it can step past a last value of 2147483647 and end the
    // loop. As an int32_t it would overflow there.
    for (long long i = first; i <= last; ++i, ++n) {
        // One string is reused for all rows. With a width of 8, the number 1 becomes 00000001.
        ZeroPadTo(bk, int32_t(i), pad);
        table.AppendRecord({n, QStringView(bk), QStringView(text)});
    }
}

// All three numbers are parsed before the table is emptied. The text is the same on every sticker.
void TFormMain::FillFromSettings() {
    const int32_t first = rtl::StrToInt(EditS->Text());
    const int32_t last = rtl::StrToInt(EditPO->Text());
    const int32_t width = rtl::StrToInt(EditBKSZ->Text());
    FillStickerTable(*GStickerTable, first, last, width, EditTE->Text());
}

void TFormMain::SetUpReport() {
    report::TQuickRep* rep = FormBC->QuickRep1;
    // The unit is chosen before any page value is passed, so the margins and the column gap below
    // are set with it in force.
    rep->SetUnits(RadioMM->isChecked() ? report::MM : report::Pixels);
    const int32_t mal = rtl::StrToInt(EditMAL->Text());
    const int32_t mar = rtl::StrToInt(EditMAR->Text());
    const int32_t mat = rtl::StrToInt(EditMAT->Text());
    const int32_t mab = rtl::StrToInt(EditMAB->Text());
    rep->SetPageValue(report::LeftMargin, mal);
    rep->SetPageValue(report::RightMargin, mar);
    rep->SetPageValue(report::TopMargin, mat);
    rep->SetPageValue(report::BottomMargin, mab);

    // One value makes both gaps: the space between columns and, as the height of a child band, the
    // space below each row of stickers.
    const int32_t sp = rtl::StrToInt(EditSP->Text());
    rep->SetPageValue(report::ColumnSpace, sp);
    report::TQRSubDetail* band = FormBC->QRSubDetail1;
    // At zero the child band is switched off and must not be asked for. Otherwise it is switched
    // on first, and only then is its height set.
    band->SetHasChild(sp != 0);
    if (sp != 0) band->ChildBand()->SetHeight(sp);

    band->SetHeight(rtl::StrToInt(EditHS->Text()));
    rep->SetColumns(rtl::StrToInt(EditRCNT->Text()));

    // The six values are read before the first is applied. In these names the last letter tells
    // the line: B the barcode, K its code in figures, T the text.
    const int32_t otb = rtl::StrToInt(EditOTB->Text());
    const int32_t otk = rtl::StrToInt(EditOTK->Text());
    const int32_t ott = rtl::StrToInt(EditOTT->Text());
    const int32_t fsb = rtl::StrToInt(EditFSB->Text());
    const int32_t fsk = rtl::StrToInt(EditFSK->Text());
    const int32_t fst = rtl::StrToInt(EditFST->Text());
    // With the starting values the barcode sits at 2, its code at 27 and the text at 38, within a
    // row 69 high. Nothing here checks that the lines fit the row or keep clear of one another.
    FormBC->QRLabelBC->Top = otb;
    FormBC->QRLabelBCC->Top = otk;
    FormBC->QRLabelTE->Top = ott;
    FormBC->QRLabelBC->SetFontSize(fsb);
    FormBC->QRLabelBCC->SetFontSize(fsk);
    FormBC->QRLabelTE->SetFontSize(fst);

    // One check box governs all four sides. They are written at each print, so clearing it removes
    // a frame set earlier.
    for (report::FrameSide side : {report::DrawTop, report::DrawBottom, report::DrawLeft, report::DrawRight})
        band->Frame.Sides[side] = CheckRAM->isChecked();

    band->SetDataSet(GStickerTable);
}

void TFormMain::print() {
    // Comes first because the steps below parse these fields. A bad field is flashed, and both the
    // table and the report stay as they were.
    if (vcl::TEdit* invalid = FirstInvalidField()) {
        FlashEdit(invalid);
        return;
    }
    // Rows and settings are made anew from the controls at each print, so unsaved changes take
    // effect too. Both must be ready before the preview opens.
    FillFromSettings();
    SetUpReport();
    FormBC->QuickRep1->Preview();
}
