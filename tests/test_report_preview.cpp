// The preview window driven headless: pages, navigation, zoom, printer setup, print and close.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ErrorCapture.h"
#include "PrintQueue.h"
#include "Shots.h"
#include "platform/report/Preview.h"
#include "platform/rtl/SafeFile.h"
#include "test_report_sheet.h"

namespace {

class Preview : public SheetTest {
protected:
    // Clicks print on the main window and runs `script` once the preview is on the screen; the
    // script ends by closing it, as a person would.
    void printAndRun(const std::function<void(report::PreviewWindow&)>& script) {
        bool ran = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* window = qobject_cast<report::PreviewWindow*>(findTopLevel("QRPreview"));
            if (!window || !window->isVisible() || ran) return;
            ran = true;
            script(*window);
        });
        poll.start(5);
        QTest::mouseClick(FormMain->BitBtnPrn, Qt::LeftButton);
        EXPECT_TRUE(ran);
    }
    static QWidget* findTopLevel(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name)) return w;
        return nullptr;
    }
    static void click(report::PreviewWindow& w, const char* button) {
        QPushButton* b = w.findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static bool enabled(report::PreviewWindow& w, const char* button) {
        return w.findChild<QPushButton*>(button)->isEnabled();
    }
    // Chooses landscape in printer setup and accepts the dialog.
    static void chooseLandscape(report::PreviewWindow& w) {
        FormBC->QuickRep1->Printer().setPageOrientation(QPageLayout::Landscape);
        QTimer::singleShot(50, [] {
            auto* dialog = qobject_cast<QPrintDialog*>(findTopLevel("PrintDialog"));
            ASSERT_NE(dialog, nullptr);
            dialog->accept();
        });
        click(w, "PrinterSetup");
    }
    // The report and its printer as the next test expects them.
    static void restorePortraitPrinter() {
        FormBC->QuickRep1->SetOrientation(report::Orientation::Portrait);
        FormBC->QuickRep1->Printer().setPageOrientation(QPageLayout::Portrait);
        FormBC->QuickRep1->Printer().setOutputFileName({});
    }
    static QString pageNumber(report::PreviewWindow& w) { return w.findChild<QLabel*>("PageNumber")->text(); }
    static QSize picture(report::PreviewWindow& w) { return w.findChild<QLabel*>("Page")->pixmap().size(); }
    static QSize viewport(report::PreviewWindow& w) {
        return w.findChild<QScrollArea*>("Pages")->viewport()->size();
    }
};

}  // namespace

TEST_F(Preview, OpensMaximisedFittedToTheWidthWithAllPagesMade) {
    FormMain->EditPO->SetText("200");  // 3 pages
    printAndRun([&](report::PreviewWindow& w) {
        EXPECT_TRUE(w.isMaximized());
        // The whole screen, also where no window manager maximises it.
        EXPECT_GE(w.width(), w.screen()->availableGeometry().width());
        EXPECT_GE(w.height(), w.screen()->availableGeometry().height());
        EXPECT_EQ(w.PageCount(), 3);
        EXPECT_EQ(pageNumber(w), QString::fromUtf8("Стр. 1 из 3"));
        EXPECT_EQ(w.findChild<QProgressBar*>("Progress")->value(), 3);
        EXPECT_TRUE(enabled(w, "Print"));
        EXPECT_TRUE(enabled(w, "PrinterSetup"));
        EXPECT_NEAR(picture(w).width(), viewport(w).width() - 16, 24);
        QTest::qWait(50);
        KeepShot(w.grab().toImage(), "preview");
        click(w, "Close");
    });
    EXPECT_FALSE(FormBC->QuickRep1->Running());
    EXPECT_EQ(findTopLevel("QRPreview"), nullptr);
}

TEST_F(Preview, NavigatesThePages) {
    FormMain->EditPO->SetText("200");
    printAndRun([&](report::PreviewWindow& w) {
        EXPECT_FALSE(enabled(w, "FirstPage"));
        EXPECT_FALSE(enabled(w, "PriorPage"));
        const struct {
            const char* button;
            int page;
        } steps[] = {{"NextPage", 1},  {"NextPage", 2},  {"NextPage", 2},
                     {"PriorPage", 1}, {"FirstPage", 0}, {"LastPage", 2}};
        for (const auto& step : steps) {
            if (enabled(w, step.button)) click(w, step.button);
            EXPECT_EQ(w.CurrentPage(), step.page) << step.button;
            EXPECT_EQ(pageNumber(w), QString::fromUtf8("Стр. %1 из 3").arg(step.page + 1)) << step.button;
        }
        EXPECT_FALSE(enabled(w, "NextPage"));
        EXPECT_FALSE(enabled(w, "LastPage"));
        w.close();
    });
}

TEST_F(Preview, ZoomsToThePageTo100PercentAndToTheWidth) {
    printAndRun([&](report::PreviewWindow& w) {
        click(w, "Zoom100");
        EXPECT_EQ(picture(w), QSize(794, 1123));
        KeepShot(w.findChild<QLabel*>("Page")->pixmap().toImage(), "page-100");
        click(w, "ZoomPage");
        EXPECT_LE(picture(w).height(), viewport(w).height());
        EXPECT_LE(picture(w).width(), viewport(w).width());
        EXPECT_GT(picture(w).height(), viewport(w).height() - 40);
        click(w, "ZoomWidth");
        EXPECT_NEAR(picture(w).width(), viewport(w).width() - 16, 24);
        w.close();
    });
}

// The preview does not block the main window: its fields can be edited meanwhile.
TEST_F(Preview, TheMainWindowStaysUsableWhileItIsOpen) {
    FormMain->show();
    printAndRun([&](report::PreviewWindow& w) {
        FormMain->EditTE->setFocus();
        FormMain->EditTE->clear();
        QTest::keyClicks(FormMain->EditTE, "abc");
        EXPECT_EQ(FormMain->EditTE->toPlainText(), "abc");
        EXPECT_TRUE(FormMain->SpeedButtonSA->isVisible());  // a change shows the save button
        w.close();
    });
    FormMain->hide();
}

TEST_F(Preview, PrintsToTheFileChosenAndWithoutAPrinterDoesNothing) {
    QTemporaryDir dir;
    printAndRun([&](report::PreviewWindow& w) {
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            click(w, "Print");  // no printer, no file: nothing happens
            EXPECT_EQ(findTopLevel("PrintProgress"), nullptr);
        }
        FormBC->QuickRep1->Printer().setOutputFileName(dir.filePath("out.pdf"));
        click(w, "Print");
        EXPECT_GT(QFileInfo(dir.filePath("out.pdf")).size(), 1000);
        w.close();
    });
    FormBC->QuickRep1->Printer().setOutputFileName({});
}

// Printer setup opens the print dialog; an accepted landscape choice lays the sheet out anew
// on the long side, and stays for later prints.
TEST_F(Preview, PrinterSetupKeepsTheChosenOrientation) {
    FormMain->EditPO->SetText("200");
    QPrinter& printer = FormBC->QuickRep1->Printer();
    printer.setOutputFileName(QDir::temp().filePath("tagmill-setup.pdf"));
    printAndRun([&](report::PreviewWindow& w) {
        EXPECT_EQ(w.PageCount(), 3);
        chooseLandscape(w);
        EXPECT_EQ(FormBC->QuickRep1->PageOrientation(), report::Orientation::Landscape);
        EXPECT_EQ(w.PageCount(), 4);  // 55 stickers a page
        w.close();
    });
    EXPECT_EQ(FormBC->QuickRep1->PageTenths(report::Width), 2970);
    restorePortraitPrinter();
}

// Choosing landscape lays the preview out as the print will be: margins that no longer fit are
// taken as 0 there too.
TEST_F(Preview, AnOrientationChosenInPrinterSetupLaysOutAsThePrintWill) {
    FormMain->RadioMM->setChecked(true);
    FormMain->EditMAT->SetText("150");
    FormMain->EditMAB->SetText("100");
    FormMain->EditPO->SetText("40");
    QPrinter& printer = FormBC->QuickRep1->Printer();
    printer.setOutputFileName(QDir::temp().filePath("tagmill-setup.pdf"));
    printAndRun([&](report::PreviewWindow& w) {
        EXPECT_EQ(w.PageCount(), 4);  // two rows a page between the margins
        chooseLandscape(w);
        EXPECT_EQ(FormBC->QuickRep1->PageTenths(report::TopMargin), 0);
        EXPECT_EQ(w.PageCount(), 1);
        w.close();
    });
    restorePortraitPrinter();
}

// The print dialog opens on the destination in force: a file chosen before stays chosen, with its
// name, and accepting the dialog unchanged keeps it. Driven as a person would: the destination
// list, the file name and the dialog's own print button.
TEST_F(Preview, PrinterSetupKeepsAFileChosenAsTheDestination) {
    PrintQueue queue;  // a print queue for the dialog to offer first
    REQUIRE_PRINT_QUEUE(queue);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.pdf");
    QPrinter& printer = FormBC->QuickRep1->Printer();
    printAndRun([&](report::PreviewWindow& w) {
        const auto inDialog = [&](const std::function<void(QPrintDialog&, QComboBox&, QLineEdit&)>& step) {
            QTimer::singleShot(50, [&] {
                auto* dialog = qobject_cast<QPrintDialog*>(findTopLevel("PrintDialog"));
                ASSERT_NE(dialog, nullptr);
                auto* printers = dialog->findChild<QComboBox*>("printers");
                auto* file = dialog->findChild<QLineEdit*>("filename");
                if (!printers || !file) {
                    ADD_FAILURE() << "the dialog has no destination list or file name";
                    dialog->reject();
                    return;
                }
                step(*dialog, *printers, *file);
                QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                  Qt::LeftButton);
            });
            click(w, "PrinterSetup");
        };
        inDialog([&](QPrintDialog&, QComboBox& printers, QLineEdit& file) {
            EXPECT_EQ(printers.currentText(), PrintQueue::Name());
            printers.setCurrentIndex(printers.count() - 1);  // print to a file, the last choice
            file.setText(path);
        });
        EXPECT_EQ(printer.outputFileName(), path);
        inDialog([&](QPrintDialog& dialog, QComboBox& printers, QLineEdit& file) {
            EXPECT_EQ(printers.currentIndex(), printers.count() - 1) << printers.currentText().toStdString();
            EXPECT_EQ(file.text(), path);
            KeepShot(dialog.grab().toImage(), "print-dialog-reopened");
        });
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.outputFileName(), path);
        w.close();
    });
}

// The print command to a print queue, cancelled as the progress passes 40 %, sends the queue
// nothing; printed again without a cancel, the queue gets every page.
TEST_F(Preview, APrintCancelledHalfWaySendsTheQueueNothing) {
    PrintQueue queue;
    REQUIRE_PRINT_QUEUE(queue);
    FormMain->EditPO->SetText("800");  // 10 pages
    ErrorCapture errors;
    printAndRun([&](report::PreviewWindow& w) {
        int cancelledAt = 0;
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            auto* progress = qobject_cast<QProgressDialog*>(findTopLevel("PrintProgress"));
            if (!progress || cancelledAt || progress->value() * 10 < progress->maximum() * 4) return;
            cancelledAt = progress->value();
            QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
        });
        press.start(1);
        click(w, "Print");
        press.stop();
        EXPECT_GE(cancelledAt, 4);
        EXPECT_LT(cancelledAt, 10);
        EXPECT_TRUE(queue.Jobs().empty());

        click(w, "Print");
        const std::vector<PrintQueue::Job> jobs = queue.Jobs();
        EXPECT_EQ(jobs.size(), 1u);
        if (!jobs.empty()) {
            EXPECT_EQ(ReadPdf(jobs.back().document).pages, 10);
        }
        w.close();
    });
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join(" | ").toStdString();
}

TEST_F(Preview, APrintThatFailsSaysWhyInTheErrorBox) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.pdf");
    ASSERT_TRUE(QDir().mkdir(path));  // a folder in the file's place
    ErrorCapture errors;
    printAndRun([&](report::PreviewWindow& w) {
        FormBC->QuickRep1->Printer().setOutputFileName(path);
        click(w, "Print");
        w.close();
    });
    EXPECT_EQ(errors.texts, QStringList{vcl::ErrorBoxText(rtl::CannotWriteFile(
                                path, QString::fromUtf8("на месте файла стоит папка")))});
}
