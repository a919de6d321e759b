#include "startup.h"

#include "calendar.h"
#include "formYN.h"
#include "main.h"
#include "stickform.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's own dialogs (the print dialog among them) speak the tool's language.
void LoadQtTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

}  // namespace

void CreateForms() {
    vcl::CreateForm(FormMain);
    vcl::CreateForm(FormYesNo);
    vcl::CreateForm(FormCalendar);
    vcl::CreateForm(FormBC);
}

void DestroyForms() {
    delete FormBC;
    FormBC = nullptr;
    delete FormCalendar;
    FormCalendar = nullptr;
    delete FormYesNo;
    FormYesNo = nullptr;
    delete FormMain;
    FormMain = nullptr;
    GStickerTable = nullptr;
}

int RunTagmill(int argc, char** argv) {
    QApplication app(argc, argv);
    LoadQtTranslation(app);
    CreateForms();
    // Closing the main window ends the program, whatever other window is still open.
    QObject::connect(FormMain, &vcl::TForm::Closed, &app, &QCoreApplication::quit);
    FormMain->show();
    const int code = app.exec();
    DestroyForms();
    return code;
}
