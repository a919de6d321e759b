// render-sheet SETTINGS OUT.pdf: prints the whole sheet that a settings file describes to a PDF
// file, through the print action's steps and the preview's print path, timing each phase.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <cstdio>

#include "SheetSetup.h"
#include "platform/report/Layout.h"
#include "platform/report/Printing.h"
#include "platform/rtl/SysUtils.h"
#include "procedures.h"

int main(int argc, char** argv) {
    // Exit status 2 means the run never started: wrong arguments or no settings file. Later
    // failures give 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: render-sheet SETTINGS OUT.pdf\n");
        return 2;
    }
    if (!QFile::exists(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "render-sheet: no settings file %s\n", argv[1]);
        return 2;
    }
    // Qt picks its platform plugin when QApplication is constructed, so this must come first. It
    // lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CreateForms();
    LoadSettingsFrom(QString::fromLocal8Bit(argv[1]));

    int status = 0;
    try {
        // A null result means the fields can be used. Otherwise the offending field is named and
        // nothing is filled or printed.
        if (vcl::TEdit* invalid = FormMain->FirstInvalidField()) {
            std::fprintf(stderr, "render-sheet: %s is not all digits\n", qPrintable(invalid->objectName()));
            status = 1;
        } else {
            QElapsedTimer clock;
            clock.start();
            FormMain->FillFromSettings();
            FormMain->SetUpReport();
            std::printf("fill     %8.3f s  %lld stickers\n", clock.nsecsElapsed() / 1e9,
                        (long long)GStickerTable->RecordCount());

            // Restarted for each phase, so a printed time excludes the phases before it.
            clock.restart();
            FormBC->QuickRep1->PrepareLayout();
            const report::SheetLayout layout(*FormBC->QuickRep1);
            std::printf("layout   %8.3f s  %d pages\n", clock.nsecsElapsed() / 1e9, layout.PageCount());

            clock.restart();
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromLocal8Bit(argv[2]));
            // The result tests false on failure and then carries the message to print.
            if (const report::PrintResult result = report::PrintToPrinter(*FormBC->QuickRep1, printer);
                !result) {
                std::fprintf(stderr, "render-sheet: %s\n", qPrintable(result.error));
                status = 1;
            } else {
                std::printf("drawing and writing %8.3f s\n", clock.nsecsElapsed() / 1e9);
            }
        }
    } catch (const rtl::Exception& e) {
        // Caught here rather than left to escape, so that the forms are still freed below.
        std::fprintf(stderr, "render-sheet: %s\n", qPrintable(e.Message()));
        status = 1;
    }
    // The forms are widgets, so they must go while app still exists; both the error and success
    // paths come through here.
    DestroyForms();
    return status;
}
