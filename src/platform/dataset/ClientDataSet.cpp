/*
 * Keeps the records column by column: an append hands one value to each column, and reading a
 * field turns a record number and a field index back into text. An integer is found directly by
 * its row, while a text row holds a span, an offset and a length into its column's character
 * arena. Records can be appended only while the table is open, and each append also moves the
 * cursor to the new record.
 */
#include "ClientDataSet.h"

#include "rtl/SysUtils.h"

#include <algorithm>
#include <limits>

namespace dataset {

TClientDataSet::TClientDataSet(QObject* owner) : QObject(owner) {}

void TClientDataSet::AddFieldDef(const QString& name, FieldType type, int size, bool required) {
    defs_.push_back({name, type, size, required});
}

void TClientDataSet::CreateDataSet() {
    columns_.assign(defs_.size(), Column{});
    count_ = 0;
    active_ = true;
    First();
}

void TClientDataSet::Open() {
    if (active_) return;
    // Close leaves the columns alone, so reopening finds the earlier records; storage is made here
    // only when the column count differs from the definitions.
    if (columns_.size() != defs_.size()) columns_.assign(defs_.size(), Column{});
    active_ = true;
    First();
}

void TClientDataSet::EmptyDataSet() {
    // Capacity is kept: the next fill of the same size allocates nothing.
    for (Column& c : columns_) {
        c.integers.clear();
        c.nulls.clear();
        c.arena.clear();
        c.spans.clear();
    }
    count_ = 0;
    First();
}

void TClientDataSet::appendValue(size_t field, const Value& value) {
    Column& c = columns_[field];
    const FieldDef& def = defs_[field];
    if (def.DataType == FieldType::Integer) {
        const int32_t* number = std::get_if<int32_t>(&value);
        c.integers.push_back(number ? *number : 0);
        // A null still takes a slot, holding 0, so that both arrays stay indexed by row.
        c.nulls.push_back(number == nullptr);
        return;
    }
    QStringView text;
    if (const QStringView* v = std::get_if<QStringView>(&value)) text = *v;
    // Cut before the comparison below: with a size of 3, "ABCD" followed by "ABCE" becomes "ABC"
    // twice and is stored once.
    if (def.Size > 0 && text.size() > def.Size) text = text.first(def.Size);
    if (!c.spans.empty()) {
        const Span last = c.spans.back();
        if (QStringView(c.arena.data() + last.offset, last.length) == text) {
            c.spans.push_back(last);
            return;
        }
    }
    // Spans hold 32-bit offsets, so the arena must not outgrow them.
    if (c.arena.size() + size_t(text.size()) > std::numeric_limits<uint32_t>::max())
        throw rtl::Exception(QStringLiteral("Insufficient memory for this operation"));
    const Span span{uint32_t(c.arena.size()), uint32_t(text.size())};
    c.arena.insert(c.arena.end(), text.utf16(), text.utf16() + text.size());
    c.spans.push_back(span);
}

void TClientDataSet::AppendRecord(std::initializer_list<Value> values) {
    if (!active_) throw rtl::Exception(QStringLiteral("Cannot perform this operation on a closed dataset"));
    auto it = values.begin();
    // The columns drive the loop, so surplus values are ignored.
    for (size_t field = 0; field < columns_.size(); ++field) {
        appendValue(field, it != values.end() ? *it : Value{});
        if (it != values.end()) ++it;
    }
    ++count_;
    recNo_ = count_;
    eof_ = false;
}

void TClientDataSet::Next() {
    // On the last record the position stays and only eof_ changes.
    if (recNo_ < count_)
        ++recNo_;
    else
        eof_ = true;
}

void TClientDataSet::SetRecNo(int recNo) {
    // An empty table keeps position 1 with eof_ set, so a loop that tests Eof first never runs.
    recNo_ = std::clamp(recNo, 1, std::max(count_, 1));
    eof_ = count_ == 0;
}

int TClientDataSet::FieldIndex(const QString& name) const {
    for (size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].Name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString TClientDataSet::FieldAsString(const QString& name) const { return FieldAsString(RecNo(), FieldIndex(name)); }

QString TClientDataSet::FieldAsString(int recNo, int field) const {
    // A name that FieldIndex does not find arrives here as -1 and reads as empty text.
    if (recNo < 1 || recNo > count_ || field < 0 || size_t(field) >= columns_.size()) return {};
    const Column& c = columns_[size_t(field)];
    const size_t row = size_t(recNo - 1);
    if (defs_[size_t(field)].DataType == FieldType::Integer)
        return c.nulls[row] ? QString() : QString::number(c.integers[row]);
    const Span s = c.spans[row];
    return QString(reinterpret_cast<const QChar*>(c.arena.data() + s.offset), s.length);
}

size_t TClientDataSet::StorageBytes() const {
    // Counts capacity, not size, so memory kept by EmptyDataSet still shows.
    size_t bytes = 0;
    for (const Column& c : columns_)
        bytes += c.integers.capacity() * sizeof(int32_t) + c.nulls.capacity() / 8 +
                 c.arena.capacity() * sizeof(char16_t) + c.spans.capacity() * sizeof(Span);
    return bytes;
}

}  // namespace dataset
