// The start-up and the main window as the operator meets them.
#include "Forms.h"
#include "Shots.h"
#include "calendar.h"
#include "formYN.h"
#include "main.h"
#include "stickform.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

// One expected rectangle. Both names are compared with Qt object names, so renaming a control or
// moving it to another panel fails the lookup or the parent check.
struct Placement {
    const char* name;
    const char* parent;
    // Relative to the parent, as QWidget::geometry() reports it: EditMAL at 192, 88 inside Panel1
    // at 8, 128 stands at 200, 216 in the window.
    int left, top, width, height;
};

// The designed places of the controls whose size does not follow their caption.
const Placement kPlacements[] = {
    {"EditS", "FormMain", 160, 24, 153, 21},     {"EditPO", "FormMain", 160, 48, 153, 21},
    {"EditBKSZ", "FormMain", 160, 74, 73, 21},   {"EditTE", "FormMain", 448, 24, 265, 89},
    {"BitBtnPrn", "FormMain", 736, 128, 65, 65}, {"SpeedButtonSA", "FormMain", 736, 208, 65, 65},
    {"Panel1", "FormMain", 8, 128, 369, 241},    {"Panel2", "FormMain", 384, 128, 329, 241},
    {"Bevel4", "Panel1", 64, 75, 273, 1},        {"EditMAL", "Panel1", 192, 88, 41, 21},
    {"EditMAR", "Panel1", 296, 88, 41, 21},      {"EditMAT", "Panel1", 192, 112, 41, 21},
    {"EditMAB", "Panel1", 296, 112, 41, 21},     {"Bevel3", "Panel1", 64, 142, 273, 1},
    {"EditHS", "Panel1", 280, 152, 57, 21},      {"EditRCNT", "Panel1", 280, 176, 57, 21},
    {"EditSP", "Panel1", 280, 200, 57, 21},      {"Panel3", "Panel2", 2, 77, 325, 121},
    {"Bevel1", "Panel3", 200, 9, 1, 105},        {"Bevel2", "Panel3", 40, 27, 257, 1},
    {"EditOTB", "Panel3", 112, 33, 81, 21},      {"EditFSB", "Panel3", 208, 33, 81, 21},
    {"EditOTK", "Panel3", 112, 57, 81, 21},      {"EditFSK", "Panel3", 208, 57, 81, 21},
    {"EditOTT", "Panel3", 112, 81, 81, 21},      {"EditFST", "Panel3", 208, 81, 81, 21},
};

// Labels: the caption ends at left + width (right-aligned) or starts at left (left-aligned).
const Placement kLabels[] = {
    {"Label2", "FormMain", 85, 27, 67, 13}, {"Label3", "FormMain", 133, 51, 19, 13},
    {"Label8", "FormMain", 21, 77, 131, 13}, {"Label4", "FormMain", 402, 27, 38, 13},
    {"Label9", "Panel1", 175, 35, 49, 13},  {"Label6", "Panel1", 80, 91, 104, 13},
    {"Label18", "Panel1", 249, 91, 39, 13}, {"Label13", "Panel1", 147, 115, 37, 13},
    {"Label19", "Panel1", 256, 115, 32, 13}, {"Label1", "Panel1", 194, 155, 78, 13},
    {"Label5", "Panel1", 192, 179, 80, 13}, {"Label7", "Panel1", 124, 203, 148, 13},
    {"Label16", "Panel3", 65, 36, 39, 13},  {"Label12", "Panel3", 38, 60, 66, 13},
    {"Label14", "Panel3", 73, 84, 31, 13},
};
// The test compares just the left and top of these rows. The real width may follow the font, as
// long as the caption fits into it.
const Placement kLeftLabels[] = {
    {"Label10", "Panel1", 16, 8, 93, 16}, {"Label11", "Panel2", 16, 8, 93, 16},
    {"Label15", "Panel3", 112, 9, 70, 13}, {"Label17", "Panel3", 208, 9, 80, 13},
};

// Searches the whole tree below FormMain, so controls inside nested panels are found too; that is
// why the placement test compares the direct parent separately. An unknown name gives null.
// FormMain must exist, so Start() comes first.
QWidget* child(const char* name) { return FormMain->findChild<QWidget*>(QString::fromLatin1(name)); }

// Walks Qt's focus chain, a ring that also holds widgets Tab does not stop at, such as labels and
// panels, and skips those by their focus policy. Visibility and the enabled state are not looked
// at, so a hidden or disabled control with a Tab policy would count as a stop.
QWidget* nextTabStop(QWidget* w) {
    // Steps before it tests, so that a control which is itself a tab stop does not return itself
    // at once.
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}

// Types any characters, as a keyboard layout or an input method would deliver them.
void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        // The key code is 0 and the character travels in the event's text, so the widget has to
        // judge the text, not the key. sendEvent delivers at once, so one character is dealt with
        // before the next is sent.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

}  // namespace

using MainWindow = FormsTest;

TEST_F(MainWindow, StartUpMakesTheFourFormsAndShowsOnlyTheMainWindow) {
    Start();
    // Fatal on purpose: the lines below dereference these pointers.
    ASSERT_TRUE(FormMain && FormYesNo && FormCalendar && FormBC);
    EXPECT_FALSE(FormYesNo->isVisible());
    EXPECT_FALSE(FormCalendar->isVisible());
    EXPECT_FALSE(FormBC->isVisible());
    ASSERT_NE(GStickerTable, nullptr);
    EXPECT_EQ(GStickerTable->objectName(), "ClientDataSet");
    // As a child of the main window the table is deleted together with it by Qt.
    EXPECT_EQ(GStickerTable->parent(), FormMain);
    EXPECT_TRUE(GStickerTable->Active());
    // Open but empty: Active() must hold even though there is no record yet.
    EXPECT_EQ(GStickerTable->RecordCount(), 0);
}

TEST_F(MainWindow, ControlsStandWhereTheyWereDesigned) {
    Start();
    EXPECT_EQ(FormMain->size(), QSize(820, 385));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    EXPECT_EQ(FormMain->minimumSize(), FormMain->maximumSize());
    EXPECT_FALSE(FormMain->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(FormMain->windowTitle(), QString::fromUtf8("  печатаем наклейки со штрих-кодами"));
    for (const Placement& p : kPlacements) {
        QWidget* w = child(p.name);
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->parentWidget()->objectName(), QLatin1String(p.parent)) << p.name;
        EXPECT_EQ(w->geometry(), QRect(p.left, p.top, p.width, p.height)) << p.name;
    }
    for (const Placement& p : kLabels) {
        auto* l = qobject_cast<QLabel*>(child(p.name));
        ASSERT_NE(l, nullptr) << p.name;
        EXPECT_EQ(l->parentWidget()->objectName(), QLatin1String(p.parent)) << p.name;
        // QRect::right() is left + width - 1, hence the 1. Label2 covers columns 85 to 151, and
        // 151 + 1 equals 85 + 67. A wider or narrower font may move the left edge, but the caption
        // must still end beside its edit box.
        EXPECT_EQ(l->geometry().right() + 1, p.left + p.width) << p.name;
        EXPECT_EQ(l->y(), p.top) << p.name;
        EXPECT_TRUE(l->alignment() & Qt::AlignRight) << p.name;
        // Guards the other side of the bargain: a label with the right edge in place could still
        // be too narrow for its text.
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << p.name << " is clipped";
    }
    for (const Placement& p : kLeftLabels) {
        auto* l = qobject_cast<QLabel*>(child(p.name));
        ASSERT_NE(l, nullptr) << p.name;
        EXPECT_EQ(l->pos(), QPoint(p.left, p.top)) << p.name;
        EXPECT_TRUE(l->alignment() & Qt::AlignLeft) << p.name;
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << p.name << " is clipped";
    }
}

TEST_F(MainWindow, TheWindowFontGivesThirteenPixelLines) {
    Start();
    EXPECT_EQ(FormMain->fontMetrics().height(), 13);
    // pixelSize() gives -1 for a font sized in points, so this also proves that the size is set in
    // pixels and does not change with the screen's resolution.
    EXPECT_EQ(FormMain->font().pixelSize(), 11);
    EXPECT_TRUE(FormMain->Label2->font().bold());
    EXPECT_EQ(FormMain->Label10->font().pixelSize(), 13);
}

TEST_F(MainWindow, DesignStatesOfTheChoices) {
    Start();
    EXPECT_TRUE(FormMain->RadioPIX->isChecked());
    EXPECT_FALSE(FormMain->RadioMM->isChecked());
    EXPECT_TRUE(FormMain->CheckBox1->isChecked());
    EXPECT_FALSE(FormMain->CheckBox1->isEnabled());
    EXPECT_FALSE(FormMain->CheckRAM->isChecked());
    // The window has not been shown here, so isVisible() would be false for any control.
    // isVisibleTo() asks whether the button would appear once FormMain does.
    EXPECT_FALSE(FormMain->SpeedButtonSA->isVisibleTo(FormMain));
}

TEST_F(MainWindow, TabOrderRunsThroughThePanelsInTheirTurn) {
    Start();
    const char* order[] = {"BitBtnPrn", "EditS",  "EditPO",  "EditBKSZ", "EditTE",  "EditHS",
                           "EditRCNT",  "EditMAL", "EditSP", "RadioPIX", "RadioMM", "EditMAT",
                           "EditMAR",   "EditMAB", "CheckRAM", "EditOTK", "EditOTT", "EditOTB",
                           "EditFSK",   "EditFSB", "EditFST"};
    // Compares neighbours: 21 names give 20 pairs. The bound i + 1 keeps order[i + 1] inside the
    // array, and where Tab goes after EditFST is left open.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_EQ(nextTabStop(child(order[i]))->objectName(), QLatin1String(order[i + 1])) << order[i];
}

TEST_F(MainWindow, EveryChangeOfASettingShowsTheSaveButton) {
    Start();
    FormMain->show();
    // Asks relative to FormMain, so the answer depends on the button's own state and that of the
    // parents between them.
    auto hidden = [] { return !FormMain->SpeedButtonSA->isVisibleTo(FormMain); };
    for (vcl::TEdit* e : FormMain->findChildren<vcl::TEdit*>()) {
        // Hidden again before each control, otherwise the button shown by the previous change
        // would let the next control pass without notifying.
        FormMain->SpeedButtonSA->hide();
        // End moves the cursor without altering the text, which separates a handler for changes
        // from one for key presses.
        QTest::keyClick(e, Qt::Key_End);
        ASSERT_TRUE(hidden()) << "moving the cursor is no change";
        QTest::keyClicks(e, "4");
        EXPECT_FALSE(hidden()) << e->objectName().toStdString();
    }
    FormMain->SpeedButtonSA->hide();
    // EditTE is a memo, not a vcl::TEdit, so the loop above does not reach it.
    QTest::keyClicks(FormMain->EditTE, "x");
    EXPECT_FALSE(hidden());
    // The order matters. RadioPIX is checked at the start, so clicking it first would change
    // nothing; RadioMM goes first and RadioPIX then changes back. CheckRAM stands twice to cover
    // both switching it on and switching it off.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{FormMain->RadioMM, FormMain->RadioPIX, FormMain->CheckRAM, FormMain->CheckRAM}) {
        FormMain->SpeedButtonSA->hide();
        // Six pixels from the left edge at half height hits the mark itself, however wide the
        // control is.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        EXPECT_FALSE(hidden()) << b->objectName().toStdString();
    }
    FormMain->SpeedButtonSA->hide();
    // CheckBox1 is disabled, so the click must neither uncheck it nor offer a save.
    QTest::mouseClick(FormMain->CheckBox1, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(FormMain->CheckBox1->isChecked());
    EXPECT_TRUE(hidden());
}

TEST_F(MainWindow, EditBoxesStopAtTheirMaximumLength) {
    Start();
    FormMain->show();
    for (vcl::TEdit* e : FormMain->findChildren<vcl::TEdit*>()) {
        // Two limits are in use: 10 characters for EditS and EditPO, 27 for the other edit boxes.
        const bool range = e == FormMain->EditS || e == FormMain->EditPO;
        e->clear();
        // Forty characters exceed both limits, so the resulting size is the limit itself. The box
        // is cleared first so that no earlier text takes up room.
        QTest::keyClicks(e, QString(40, u'9'));
        EXPECT_EQ(e->text().size(), range ? 10 : 27) << e->objectName().toStdString();
    }
    QTest::keyClicks(FormMain->EditTE, QString(3000, u'a'));
    // At least, not exactly: the memo is not cleared first, so text it already held counts as
    // well.
    EXPECT_GE(FormMain->EditTE->toPlainText().size(), 3000);
}

TEST_F(MainWindow, CharactersTheFileCannotHoldAreRefusedWhereTheyAreTypedOrPasted) {
    Start();
    FormMain->show();
    FormMain->EditS->clear();
    // Characters typed one by one are judged one by one: the middle one is dropped and its
    // neighbours stay.
    typeText(FormMain->EditS, QString::fromUtf8("1中2"));
    EXPECT_EQ(FormMain->EditS->text(), "12");
    FormMain->EditTE->clear();
    typeText(FormMain->EditTE, QString::fromUtf8("ёж ✓ №"));
    // Two spaces remain, since only the tick between them was refused; № is part of code page
    // 1251.
    EXPECT_EQ(FormMain->EditTE->toPlainText(), QString::fromUtf8("ёж  №"));
    // A paste is taken or refused as a whole. One ß outside the code page leaves both boxes as
    // they were, rather than putting in "Strae".
    QApplication::clipboard()->setText(QString::fromUtf8("Straße"));
    FormMain->EditTE->paste();
    FormMain->EditMAL->clear();
    FormMain->EditMAL->paste();
    EXPECT_EQ(FormMain->EditTE->toPlainText(), QString::fromUtf8("ёж  №"));
    EXPECT_EQ(FormMain->EditMAL->text(), "");
    // All of these characters exist in code page 1251, the euro sign and the angle quotes
    // included, so the paste goes in at the cursor, behind the earlier text.
    QApplication::clipboard()->setText(QString::fromUtf8("«Ещё» €"));
    FormMain->EditTE->paste();
    EXPECT_EQ(FormMain->EditTE->toPlainText(), QString::fromUtf8("ёж  №«Ещё» €"));
}

// A paste puts in what stands before its first line break, cut to what fits; the save then writes
// nineteen lines, which the next start reads back as they were.
TEST_F(MainWindow, APasteKeepsOneLineAndWhatFits) {
    Start();
    FormMain->show();
    // Selects everything first, so the paste replaces the old value and the length limit applies
    // to the pasted text alone.
    auto paste = [](vcl::TEdit* e, const char* text) {
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    };
    paste(FormMain->EditS, "123\r\n");
    // Kept whole, this value would put a line of its own into the settings file that reads as
    // another setting. The check of EditMAL after the restart shows that its 16 was not replaced
    // by 300.
    paste(FormMain->EditPO, "20\nmal: 300");
    paste(FormMain->EditHS, "40\r");
    // 34 digits, of which the first 27 fit.
    paste(FormMain->EditBKSZ, "1234567890123456789012345678901234");
    EXPECT_EQ(FormMain->EditS->Text(), "123");
    EXPECT_EQ(FormMain->EditPO->Text(), "20");
    EXPECT_EQ(FormMain->EditHS->Text(), "40");
    EXPECT_EQ(FormMain->EditBKSZ->Text(), "123456789012345678901234567");
    QTest::mouseClick(FormMain->SpeedButtonSA, Qt::LeftButton);
    QFile file(SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Equal counts of both characters show that no stray line break from a pasted value got into
    // the file.
    EXPECT_EQ(saved.count('\n'), 19);
    EXPECT_EQ(saved.count('\r'), 19);
    EXPECT_TRUE(saved.startsWith("bks: 123\r\nbkpo: 20\r\nbksz: 123456789012345678901234567\r\n"));
    // The forms must go before the second Start(), so that the values checked below come from the
    // saved file and not from the old controls.
    DestroyForms();
    Start();
    EXPECT_EQ(FormMain->EditPO->Text(), "20");
    EXPECT_EQ(FormMain->EditMAL->Text(), "16");
    EXPECT_EQ(FormMain->EditHS->Text(), "40");
}

TEST_F(MainWindow, ClosingTheWindowSavesNothing) {
    Start();
    FormMain->show();
    FormMain->EditS->SetText("9");
    ASSERT_TRUE(FormMain->SpeedButtonSA->isVisibleTo(FormMain));
    FormMain->close();
    // The proof rests on there being no settings file beforehand: a save on closing would create
    // one.
    EXPECT_FALSE(QFile::exists(SettingsPath()));
}

// Not a check: a picture of the window for a person to compare with the design.
TEST_F(MainWindow, Screenshot) {
    Start();
    // Normally hidden until a setting changes; shown here so that the picture includes it.
    FormMain->SpeedButtonSA->show();
    FormMain->show();
    QApplication::processEvents();
    KeepShot(FormMain->grab().toImage(), "main-window");
}

// The page panel's bevels: lowered outside, raised inside, each on its own ring of pixels.
TEST_F(MainWindow, PanelBevelsLieOnTheirOuterPixels) {
    Start();
    // grab() renders the window without it being shown.
    const QImage shot = FormMain->grab().toImage();
    // A lowered edge is dark at the top and left and light at the bottom and right; a raised one
    // is the reverse. Along row 200 the panel therefore reads dark at 8, light at 9, then dark at
    // 375 and light at 376.
    const QRgb light = FormMain->palette().color(QPalette::Light).rgb();
    const QRgb dark = FormMain->palette().color(QPalette::Dark).rgb();
    // Panel1 stands at 8, 128 and is 369 x 241: its last column is 376, its last row 368.
    for (const auto& [x, y, colour] : {std::tuple{8, 200, dark}, {376, 200, light}, {100, 128, dark},
                                       {100, 368, light}, {375, 200, dark}, {100, 367, dark}, {9, 200, light}})
        EXPECT_EQ(QColor(shot.pixel(x, y)), QColor(colour)) << x << ", " << y;
}
