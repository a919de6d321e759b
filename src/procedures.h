#pragma once
// Text routines of the tool and its settings file "tagmill.cfg.ini" beside the executable.
#include <QString>
#include <QStringView>
#include <cstdint>

namespace vcl {
class TEdit;
}

inline constexpr char16_t kSettingsFileName[] = u"tagmill.cfg.ini";
// Light red (red 255, green 160, blue 160) of an invalid field's flash.
inline constexpr uint32_t kFlashColour = 10526975;

// The executable's folder, ending in the path separator.
QString ExeDir();
QString SettingsPath();

// True for a non-empty text of the digits 0 to 9 only.
bool IsAllDigits(QStringView text);

// The decimal digits of a non-negative number with zeros in front up to the width; never
// shortened; empty for a negative number.
QString ZeroPad(int32_t number, int32_t width);
// The same into a text the caller keeps, so that a loop reuses its storage.
void ZeroPadTo(QString& out, int32_t number, int32_t width);

// Blinks an edit box light red five times (about half a second), letting window messages through.
void FlashEdit(vcl::TEdit* edit);

// The rest of the line after the first occurrence of the key anywhere in the data, with every
// character of code 0 to 32 trimmed from both ends; empty when the key does not occur.
QString FindSettingValue(const QString& data, const QString& key);

// Cuts the text at the first occurrence of the separator: returns the head before it and leaves
// the text holding what follows it. Without a match the head is the whole text and the text empties.
QString SplitFirst(QString& text, const QString& separator);
QStringView SplitFirst(QStringView& text, QStringView separator);

// Load the settings file into the controls of FormMain / write them to it. A save that fails
// raises an error saying which file could not be written and why; the old file stays as it was.
void LoadSettings();
void SaveSettings();
// The same with the file's path given; the two above use SettingsPath(). A failed save returns
// false with the error box's text in `error`.
void LoadSettingsFrom(const QString& path);
bool SaveSettingsTo(const QString& path, QString* error = nullptr);

// The file's whole text for the controls as they stand, and the reverse; the file routines are
// these plus reading and writing bytes.
QString SettingsText();
void ApplySettingsText(const QString& data);
