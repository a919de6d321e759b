// The run-time and form-library stand-ins that the tool's own code leans on.
#include "ErrorCapture.h"
#include "platform/rtl/Cp1251.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ErrorBox.h"

#include <gtest/gtest.h>

TEST(StrToInt, ReadsTheWhole32BitRange) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"0", 0}, {"00017", 17}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
                 {"+5", 5}, {"  42", 42}, {"0000000000002147483647", 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(rtl::StrToInt(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(StrToInt, RaisesTheConversionErrorWithTheTextAsTyped) {
    for (const char* text : {"", "2147483648", "-2147483649", "99999999999999999999", "12a", "1 ", "-", "0x10"}) {
        try {
            rtl::StrToInt(QString::fromLatin1(text));
            ADD_FAILURE() << "no error for " << text;
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(text)));
        }
    }
}

TEST(ErrorBox, AddsAFullStopOnlyAfterCharactersThatSortAfterIt) {
    EXPECT_EQ(vcl::ErrorBoxText("'x' is not a valid integer value"), "'x' is not a valid integer value.");
    EXPECT_EQ(vcl::ErrorBoxText("done."), "done.");
    EXPECT_EQ(vcl::ErrorBoxText("why?"), "why?.");  // '?' sorts after '.'
    EXPECT_EQ(vcl::ErrorBoxText("ends with -"), "ends with -");
    EXPECT_EQ(vcl::ErrorBoxText(""), "");
}

TEST(ErrorBox, AnErrorEscapingAHandlerIsShownWithTheApplicationTitle) {
    ErrorCapture box;
    vcl::RunHandler([] { rtl::StrToInt("abc"); });
    vcl::RunHandler([] {});
    ASSERT_EQ(box.texts.size(), 1);
    EXPECT_EQ(box.texts[0], "'abc' is not a valid integer value.");
    EXPECT_EQ(box.captions[0], vcl::ApplicationTitle());
}

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstPointWithTheRestInLowerCase) {
    EXPECT_EQ(vcl::ApplicationTitleFor("/usr/bin/tagmill"), "tagmill");
    EXPECT_EQ(vcl::ApplicationTitleFor("/opt/TagMill.v2.bin"), "Tagmill");
    EXPECT_EQ(vcl::ApplicationTitleFor("/x/PRINT"), "Print");
}

TEST(Cp1251, EveryByteReadsAsOneCharacterAndWritesBackTheSame) {
    QByteArray all(256, 0);
    for (int i = 0; i < 256; ++i) all[i] = char(i);
    const QString text = rtl::cp1251::decode(all);
    ASSERT_EQ(text.size(), 256);
    QByteArray back;
    ASSERT_TRUE(rtl::cp1251::encode(text, back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(text[0xA8], QChar(0x0401));  // Ё
    EXPECT_EQ(text[0xB9], QChar(0x2116));  // №
    EXPECT_EQ(text[0xC0], QChar(0x0410));  // А
    EXPECT_EQ(text[0xFF], QChar(0x044F));  // я
}

TEST(Cp1251, CharactersOutsideTheCodePageCannotBeWritten) {
    QByteArray out;
    EXPECT_FALSE(rtl::cp1251::encode(QString::fromUtf8("текст 中"), out));
    EXPECT_FALSE(rtl::cp1251::canEncode(QString::fromUtf8("ä")));
    EXPECT_TRUE(rtl::cp1251::canEncode(QString::fromUtf8("Съешь €5 «ещё»")));
}
