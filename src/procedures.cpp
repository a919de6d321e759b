/*
 * Holds the text helpers and the saving and loading of the main form's settings. One table of rows
 * drives both directions: SettingsText writes a "key: value" line per row, and ApplySettingsText
 * looks each key up again and fills the control. Both reach the controls through FormMain, which
 * must be set first. The file itself is in code page 1251 and lies in the program's directory.
 */
#include "procedures.h"

#include "main.h"
#include "platform/rtl/Cp1251.h"
#include "platform/rtl/SafeFile.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Memo.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFile>
#include <QRadioButton>
#include <QCheckBox>

QString ExeDir() {
    QString path = QCoreApplication::applicationFilePath();
    const qsizetype cut = path.lastIndexOf(u'/');
    path.truncate(cut + 1);
    // The result must end with a slash, as SettingsPath appends the file name directly.
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}

QString SettingsPath() { return ExeDir() + QString::fromUtf16(kSettingsFileName); }

// Accepts only the ASCII digits; an empty text, a sign, a blank or a digit of another script
// fails.
bool IsAllDigits(QStringView text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Writes into the caller's string. 42 at width 5 gives "00042"; 12345 at width 3 keeps all its
// digits; a negative number gives an empty text.
void ZeroPadTo(QString& out, int32_t number, int32_t width) {
    if (number < 0) {
        out.clear();
        return;
    }
    // Ten places hold the largest int32_t, 2147483647. The digits come out last first, so the
    // buffer fills from its end.
    char16_t digits[10];
    int count = 0;
    // The body runs once even for 0, which therefore yields one digit.
    do {
        digits[9 - count++] = char16_t(u'0' + number % 10);
        number /= 10;
    } while (number != 0);
    const qsizetype length = std::max<qsizetype>(width, count);
    out.resize(length);
    char16_t* text = reinterpret_cast<char16_t*>(out.data());
    std::fill(text, text + (length - count), u'0');
    std::copy(digits + 10 - count, digits + 10, text + (length - count));
}

QString ZeroPad(int32_t number, int32_t width) {
    QString text;
    ZeroPadTo(text, number, width);
    return text;
}

// Blocks its caller for ten sleeps while messages are still processed, so other handlers can run
// before it returns. Each round ends on the remembered colour.
void FlashEdit(vcl::TEdit* edit) {
    const QColor remembered = edit->Color();
    for (int i = 0; i < 5; ++i) {
        edit->SetColor(vcl::FromTColor(kFlashColour));
        vcl::ProcessMessages();
        rtl::Sleep(50);
        edit->SetColor(remembered);
        vcl::ProcessMessages();
        rtl::Sleep(50);
    }
}

// Returns the rest of the line after the first match of the key, trimmed of blanks and control
// characters. In "bks: 12" with key "bks:", the value starts at 4, the blank is skipped and "12"
// is returned. A missing key and an empty value both give an empty text.
QString FindSettingValue(const QString& data, const QString& key) {
    const qsizetype at = key.isEmpty() ? -1 : data.indexOf(key, 0, Qt::CaseSensitive);
    if (at < 0) return {};
    const qsizetype from = at + key.size();
    qsizetype to = from;
    while (to < data.size() && data[to] != u'\r' && data[to] != u'\n') ++to;
    qsizetype first = from;
    qsizetype last = to;
    while (first < last && data[first].unicode() <= 32) ++first;
    while (last > first && data[last - 1].unicode() <= 32) --last;
    return data.mid(first, last - first);
}

// Cuts the part before the separator off the front of text: "ab--cd" with "--" returns "ab" and
// leaves "cd". Without a separator the whole text is returned and text becomes empty, which ends a
// caller's loop. The returned view points into the caller's characters, so they must outlive it.
QStringView SplitFirst(QStringView& text, QStringView separator) {
    if (text.isEmpty() || separator.isEmpty()) return {};
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        const QStringView head = text;
        text = {};
        return head;
    }
    const QStringView head = text.first(at);
    text = text.sliced(at + separator.size());
    return head;
}

QString SplitFirst(QString& text, const QString& separator) {
    QStringView rest = text;
    // The head is copied out before text is assigned, because both views point into the old text.
    const QString head = SplitFirst(rest, QStringView(separator)).toString();
    text = rest.toString();
    return head;
}

namespace {

const QString kLineBreakMark = QStringLiteral("\\n");

enum class Row { Numeric, Text, Units, Frame };

struct SettingRow {
    const char* key;
    Row kind;
    // Set only for Numeric rows; the other kinds name their control in the switches, so this null
    // pointer must not be followed there.
    vcl::TEdit* TFormMain::*edit;
    // Used on loading when a Numeric value is missing or not all digits.
    const char* loadDefault;
};

// The file's lines, in order.
const SettingRow kRows[] = {
    {"bks", Row::Numeric, &TFormMain::EditS, "1"},
    {"bkpo", Row::Numeric, &TFormMain::EditPO, "17"},
    {"bksz", Row::Numeric, &TFormMain::EditBKSZ, "8"},
    {"text", Row::Text, nullptr, ""},
    {"mal", Row::Numeric, &TFormMain::EditMAL, "32"},
    {"mar", Row::Numeric, &TFormMain::EditMAR, "32"},
    {"mat", Row::Numeric, &TFormMain::EditMAT, "10"},
    {"mab", Row::Numeric, &TFormMain::EditMAB, "10"},
    {"hs", Row::Numeric, &TFormMain::EditHS, "40"},
    {"rcnt", Row::Numeric, &TFormMain::EditRCNT, "5"},
    {"sp", Row::Numeric, &TFormMain::EditSP, "0"},
    {"units", Row::Units, nullptr, ""},
    {"otb", Row::Numeric, &TFormMain::EditOTB, "2"},
    {"otk", Row::Numeric, &TFormMain::EditOTK, "27"},
    {"ott", Row::Numeric, &TFormMain::EditOTT, "38"},
    {"fsb", Row::Numeric, &TFormMain::EditFSB, "36"},
    {"fsk", Row::Numeric, &TFormMain::EditFSK, "6"},
    {"fst", Row::Numeric, &TFormMain::EditFST, "7"},
    {"ramka", Row::Frame, nullptr, ""},
};

// The memo's lines on one line of the file, joined by the two characters backslash and n.
QString JoinStickerText(const QStringList& lines) {
    QString joined;
    for (const QString& line : lines) {
        if (!joined.isEmpty()) joined += kLineBreakMark;
        joined += line;
    }
    return joined;
}

// Turns each mark back into CR LF, which the memo's SetText takes as a line end.
QString SplitStickerText(const QString& value) {
    QString result;
    QStringView rest = value;
    while (!rest.isEmpty()) {
        if (!result.isEmpty()) result += QStringLiteral("\r\n");
        result += SplitFirst(rest, kLineBreakMark);
    }
    return result;
}

}  // namespace

QString SettingsText() {
    const TFormMain& form = *FormMain;
    QString text;
    for (const SettingRow& row : kRows) {
        QString value;
        switch (row.kind) {
        // Written as it stands in the box; the digits are checked on loading.
        case Row::Numeric: value = (form.*row.edit)->Text(); break;
        case Row::Text: value = JoinStickerText(form.EditTE->Lines()); break;
        case Row::Units: value = form.RadioMM->isChecked() ? QStringLiteral("mm") : QStringLiteral("pixels"); break;
        case Row::Frame: value = form.CheckRAM->isChecked() ? QStringLiteral("y") : QStringLiteral("n"); break;
        }
        text += QLatin1String(row.key) + QStringLiteral(": ") + value + QStringLiteral("\r\n");
    }
    return text;
}

void ApplySettingsText(const QString& data) {
    TFormMain& form = *FormMain;
    for (const SettingRow& row : kRows) {
        // The colon belongs to the key, so "bks:" cannot match the start of "bksz:".
        const QString value = FindSettingValue(data, QLatin1String(row.key) + u':');
        switch (row.kind) {
        case Row::Numeric:
            (form.*row.edit)->SetText(IsAllDigits(value) ? value : QString::fromLatin1(row.loadDefault));
            break;
        case Row::Text: form.EditTE->SetText(SplitStickerText(value)); break;
        // Any value but "mm", a missing one included, selects pixels.
        case Row::Units: (value == QLatin1String("mm") ? form.RadioMM : form.RadioPIX)->setChecked(true); break;
        // Only "n" clears the box; a missing line leaves it checked.
        case Row::Frame: form.CheckRAM->setChecked(value != QLatin1String("n")); break;
        }
    }
}

void LoadSettingsFrom(const QString& path) {
    QFile file(path);
    // A file that cannot be opened leaves the form as it is, whereas an empty one puts the
    // defaults in.
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    file.close();
    ApplySettingsText(rtl::cp1251::decode(bytes));
}

// The old file is replaced only once the whole new text is on disk; on any failure it stays.
bool SaveSettingsTo(const QString& path, QString* error) {
    rtl::SafeFile file(path);
    QByteArray bytes;
    // Encoding comes before opening, so a text the code page cannot hold is never written, even in
    // part.
    if (!rtl::cp1251::encode(SettingsText(), bytes))
        file.Cancel(QString::fromUtf8("в настройках есть знаки, которых нет в кодировке Windows-1251"));
    else if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    // Every path comes here, and the result of Commit alone decides; the error text is fetched
    // only after it fails.
    if (file.Commit()) return true;
    if (error) *error = file.ErrorText();
    return false;
}

void LoadSettings() { LoadSettingsFrom(SettingsPath()); }

void SaveSettings() {
    QString error;
    // Called from a handler under RunHandler, this ends in the error box.
    if (!SaveSettingsTo(SettingsPath(), &error)) throw rtl::Exception(error);
}
