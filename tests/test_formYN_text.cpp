// Splitting a question given as one text with "|" between its lines.
#include "formYN.h"

#include <gtest/gtest.h>

namespace {

// Checks three text helpers without creating a dialog: q1310, which trims a question and turns "|"
// into CR LF, SplitAtAnyChar, which moves the part before the first delimiter from one string into
// another, and CharInString. One separator at the end closes the last line instead of opening an
// empty one, so "a|" gives "a" and "a||" gives "a\r\n".
TEST(Q1310, TurnsSeparatorsIntoLineBreaksOfTheTrimmedText) {
    struct Case {
        const char* text;
        const char* lines;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n\x01 ", ""},
        {"abc", "abc"},
        {"a|b|c", "a\r\nb\r\nc"},
        {"a|", "a"},
        {"a|b|", "a\r\nb"},
        {"a||", "a\r\n"},
        {"|a", "\r\na"},
        {"a||b", "a\r\n\r\nb"},
        {"|", ""},
        {"||", "\r\n"},
        {"|||", "\r\n\r\n"},
        {"  a | b  ", "a \r\n b"},
        {" | ", ""},
        {"x\r\ny|z", "x\r\ny\r\nz"},
        // Only codes up to 32 are trimmed: a no-break space stays.
        {"\u00A0a", "\u00A0a"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TFormYesNo::q1310(text), QString::fromUtf8(c.lines)) << '"' << c.text << '"';
    }
}

TEST(SplitAtAnyChar, CutsAtTheFirstDelimiterAndConsumesExactlyOne) {
    const QString delims = QStringLiteral(",;");
    QString s = QStringLiteral("ab,cd;ef");
    // Starts with other text, so that a head that is not overwritten shows up.
    QString head = QStringLiteral("stale");
    // The rest of one step is the input of the next; an empty rest gives an empty head.
    const std::pair<const char*, const char*> steps[] = {{"ab", "cd;ef"}, {"cd", "ef"}, {"ef", ""}, {"", ""}};
    for (const auto& [expectedHead, rest] : steps) {
        SplitAtAnyChar(s, delims, head);
        EXPECT_EQ(head, QString::fromLatin1(expectedHead));
        EXPECT_EQ(s, QString::fromLatin1(rest));
    }

    // Neighbouring delimiters are not merged: the first leaves an empty head.
    s = QStringLiteral(",,x");
    SplitAtAnyChar(s, delims, head);
    EXPECT_EQ(head, QString());
    EXPECT_EQ(s, QStringLiteral(",x"));

    s = QStringLiteral("a,b");
    SplitAtAnyChar(s, QString(), head);
    EXPECT_EQ(head, QStringLiteral("a,b")) << "no delimiters: all of it is the head";
    EXPECT_EQ(s, QString());
}

TEST(CharInString, ComparesCharactersExactly) {
    EXPECT_TRUE(CharInString(u'b', QStringLiteral("abc")));
    EXPECT_FALSE(CharInString(u'B', QStringLiteral("abc")));
    EXPECT_FALSE(CharInString(u'a', QString()));
}

}  // namespace
