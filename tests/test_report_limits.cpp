// Settings the report cannot draw end in a clear message before any page is made; everything
// else ends in a preview, however extreme.
#include <QTest>

#include "ErrorCapture.h"
#include "platform/report/Printing.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "test_report_sheet.h"

namespace {

class Limits : public SheetTest {
protected:
    // The message the report refuses the settings with, empty when it lays them out.
    QString outcome(const std::map<QString, QString>& fields) {
        for (vcl::TEdit* e : FormMain->findChildren<vcl::TEdit*>()) {
            if (!design_.contains(e->objectName())) design_[e->objectName()] = e->Text();
            e->SetText(design_[e->objectName()]);
        }
        SetUpSheet(fields);
        try {
            const report::SheetLayout layout = Layout();
            report::RenderPage(rep(), layout, 0, 96);
            report::RenderPage(rep(), layout, layout.PageCount() - 1, 96);
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        return {};
    }
    QMap<QString, QString> design_;
};

}  // namespace

TEST_F(Limits, SettingsThatCannotBeDrawnAreRefusedWithTheReason) {
    struct Case {
        std::map<QString, QString> fields;
        const char* message;  // the start of it; nullptr when the sheet is made
    };
    const Case cases[] = {
        {{{"EditRCNT", "800"}},
         "Колонки не помещаются на странице: при 800 колонках ширина колонки выходит 0 пикс"},
        {{{"EditMAL", "394"}, {"EditMAR", "398"}}, "Колонки не помещаются"},
        {{{"EditMAL", "394"}, {"EditMAR", "396"}, {"EditRCNT", "1"}}, nullptr},  // a 4 px sticker
        {{{"EditSP", "1000"}}, "Колонки не помещаются"},
        {{{"EditSP", "2147483647"}}, "Колонки не помещаются"},
        {{{"EditSP", "20000"}, {"EditRCNT", "1"}}, "Высота дочерней полосы 20000 пикс. не подходит"},
        {{{"EditFSB", "0"}}, "Размер шрифта 0 пт не подходит: допустимо от 1 до 1000 пт"},
        {{{"EditFST", "1000000"}}, "Размер шрифта 1000000 пт не подходит"},
        {{{"EditFSK", "1000"}, {"EditFSB", "1000"}, {"EditFST", "1"}}, nullptr},
        {{{"EditHS", "10001"}}, "Высота полосы 10001 пикс. не подходит: допустимо от 0 до 10000 пикс"},
        {{{"EditHS", "10000"}, {"EditPO", "1000"}}, nullptr},
        {{{"EditOTT", "2000000000"}}, "Отступ надписи сверху 2000000000 пикс. не подходит"},
        {{{"EditOTT", "10000"}, {"EditOTB", "5000"}}, nullptr},
        {{{"EditMAT", "2147483647"}, {"EditMAL", "2147483647"}}, nullptr},  // margins beyond the page: zeroed
        {{{"EditHS", "0"}, {"EditSP", "0"}, {"EditPO", "1000000"}}, nullptr},
    };
    for (const Case& c : cases) {
        const QString got = outcome(c.fields);
        const std::string where =
            c.fields.begin()->first.toStdString() + "=" + c.fields.begin()->second.toStdString();
        if (c.message)
            EXPECT_TRUE(got.startsWith(QString::fromUtf8(c.message))) << where << ": " << got.toStdString();
        else
            EXPECT_EQ(got.toStdString(), "") << where;
    }
}

// Through the print button: the message in the error box captioned with the application title,
// and no preview.
TEST_F(Limits, ARefusedSettingShowsTheErrorBoxAndNoPreview) {
    ErrorCapture errors;
    PreviewCloser preview;
    FormMain->EditFSK->SetText("0");
    QTest::mouseClick(FormMain->BitBtnPrn, Qt::LeftButton);
    ASSERT_EQ(errors.texts.size(), 1);
    EXPECT_EQ(errors.captions[0], vcl::ApplicationTitle());
    EXPECT_EQ(errors.texts[0],
              QString::fromUtf8("Размер шрифта 0 пт не подходит: допустимо от 1 до 1000 пт."));
    EXPECT_EQ(preview.opened, 0);
    EXPECT_FALSE(FormBC->QuickRep1->Running());
}

// Each layout field at the largest value the validation lets through ends in a preview or in
// one message.
TEST_F(Limits, EveryFieldAtItsLargestValueEndsInAPreviewOrAMessage) {
    for (const char* name : {"EditBKSZ", "EditMAL", "EditMAR", "EditMAT", "EditMAB", "EditRCNT", "EditSP",
                             "EditHS", "EditOTB", "EditOTK", "EditOTT", "EditFSB", "EditFSK", "EditFST"}) {
        vcl::TEdit* edit = FormMain->findChild<vcl::TEdit*>(name);
        const QString before = edit->Text();
        edit->SetText("2147483647");
        ErrorCapture errors;
        PreviewCloser preview;
        QTest::mouseClick(FormMain->BitBtnPrn, Qt::LeftButton);
        EXPECT_EQ(preview.opened + errors.texts.size(), 1) << name;
        edit->SetText(before);
    }
}
