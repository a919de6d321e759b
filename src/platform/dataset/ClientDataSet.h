#pragma once
// The in-memory table: field definitions, open, empty, append, a cursor over the records and
// reading a field as text by name. Compact by design: integers sit in one array, and text values
// in one character arena per field, a value equal to the previous record's stored only once.
#include <QObject>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <initializer_list>
#include <variant>
#include <vector>

namespace dataset {

enum class FieldType { Integer, String };

struct FieldDef {
    QString Name;
    FieldType DataType;
    int Size;  // characters, for text fields; a longer value is cut to it
    bool Required;
};

// One value of an appended record: null, an integer or a text.
using Value = std::variant<std::monostate, int32_t, QStringView>;

class TClientDataSet : public QObject {
    Q_OBJECT
public:
    explicit TClientDataSet(QObject* owner);

    void AddFieldDef(const QString& name, FieldType type, int size = 0, bool required = false);
    const std::vector<FieldDef>& FieldDefs() const { return defs_; }

    // Makes the storage from the definitions, with no records, and opens the table.
    void CreateDataSet();
    void Open();
    void Close() { active_ = false; }
    bool Active() const { return active_; }

    void EmptyDataSet();
    // Values in field order; missing trailing values are null.
    void AppendRecord(std::initializer_list<Value> values);

    int RecordCount() const { return count_; }

    // The cursor: record numbers run from 1; 0 when the table is empty.
    void First() { SetRecNo(1); }
    void Next();
    bool Eof() const { return eof_; }
    int RecNo() const { return count_ == 0 ? 0 : recNo_; }
    void SetRecNo(int recNo);

    // -1 when there is no such field.
    int FieldIndex(const QString& name) const;
    // The current record's field as text; empty when there is no record or no such field.
    QString FieldAsString(const QString& name) const;
    QString FieldAsString(int recNo, int field) const;

    // Bytes held by the records, for the memory budget.
    size_t StorageBytes() const;

private:
    struct Span {
        uint32_t offset;
        uint32_t length;
    };
    struct Column {
        std::vector<int32_t> integers;
        std::vector<bool> nulls;
        std::vector<char16_t> arena;
        std::vector<Span> spans;
    };
    void appendValue(size_t field, const Value& value);

    std::vector<FieldDef> defs_;
    std::vector<Column> columns_;
    bool active_ = false;
    int count_ = 0;
    int recNo_ = 1;
    bool eof_ = true;
};

}  // namespace dataset
