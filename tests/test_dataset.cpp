// The in-memory table behind the stickers.
#include "platform/dataset/ClientDataSet.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh three-column table, so no records carry over between tests. Fields are
// defined before CreateDataSet, which also leaves the table open for AppendRecord. Values are then
// read back as text, either by field name at the current record or by record number and column
// index.
struct StickerTable : testing::Test {
    StickerTable() {
        table.AddFieldDef("num", dataset::FieldType::Integer);
        table.AddFieldDef("bk", dataset::FieldType::String, 100);
        table.AddFieldDef("text", dataset::FieldType::String, 200);
        table.CreateDataSet();
    }
    dataset::TClientDataSet table{nullptr};
};

}  // namespace

TEST_F(StickerTable, StartsOpenAndEmptyAndReadsEmptyTextWithoutARecord) {
    EXPECT_TRUE(table.Active());
    EXPECT_EQ(table.RecordCount(), 0);
    // Records are numbered from 1, so 0 means there is no current record.
    EXPECT_EQ(table.RecNo(), 0);
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.FieldAsString("bk"), "");
    table.Open();  // opening an open table changes nothing
    EXPECT_EQ(table.RecordCount(), 0);
}

TEST_F(StickerTable, KeepsRecordsInAppendOrderAndWalksThem) {
    table.AppendRecord({1, QStringView(u"005"), QStringView(u"a")});
    table.AppendRecord({2, QStringView(u"006"), QStringView(u"a")});
    table.AppendRecord({3, QStringView(u"007"), QStringView(u"b")});
    QStringList seen;
    // The mixed "bk" and "BK" lookups show that field names ignore case.
    for (table.First(); !table.Eof(); table.Next())
        seen << table.FieldAsString("num") + ":" + table.FieldAsString("BK") + ":" + table.FieldAsString("text");
    EXPECT_EQ(seen, QStringList({"1:005:a", "2:006:a", "3:007:b"}));
    table.SetRecNo(2);
    EXPECT_EQ(table.FieldAsString("bk"), "006");
    EXPECT_EQ(table.FieldAsString("nosuch"), "");
    // Record 4 is one past the end; like an unknown field name, it reads as empty text.
    EXPECT_EQ(table.FieldAsString(4, 1), "");
}

TEST_F(StickerTable, CutsTextToTheFieldSizeAndKeepsNulls) {
    const QString longBk(150, u'0');
    const QString longText(250, u'я');
    table.AppendRecord({7, QStringView(longBk), QStringView(longText)});
    // A row without values still counts as a record, and its fields read as empty text, the
    // integer one included.
    table.AppendRecord({});
    EXPECT_EQ(table.FieldAsString(1, 1), QString(100, u'0'));
    // The size limit counts characters, not bytes: 200 Cyrillic letters survive.
    EXPECT_EQ(table.FieldAsString(1, 2), QString(200, u'я'));
    EXPECT_EQ(table.FieldAsString(2, 0), "");
    EXPECT_EQ(table.FieldAsString(2, 2), "");
}

TEST_F(StickerTable, EmptyingRemovesEveryRecordAndKeepsTheFields) {
    for (int i = 0; i < 1000; ++i) table.AppendRecord({i, QStringView(u"x"), QStringView(u"same")});
    table.EmptyDataSet();
    EXPECT_EQ(table.RecordCount(), 0);
    table.AppendRecord({5, QStringView(u"y"), QStringView(u"z")});
    EXPECT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(table.FieldAsString(1, 2), "z");
}

TEST_F(StickerTable, AClosedTableTakesNoRecord) {
    table.Close();
    EXPECT_THROW(table.AppendRecord({1}), rtl::Exception);
    table.Open();
    table.AppendRecord({1});
    // A count of 1 shows that the refused append left nothing behind.
    EXPECT_EQ(table.RecordCount(), 1);
}
