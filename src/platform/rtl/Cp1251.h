#pragma once
// The Windows-1251 code page, by our own table so that every byte maps to one character and back:
// the bytes the code page leaves undefined (0x98) map to the C1 control of the same number, so a
// file read and written again keeps every byte.
#include <QByteArray>
#include <QString>

namespace rtl::cp1251 {

QString decode(const QByteArray& bytes);

// False when a character of the text has no byte in the code page; `out` is then left unspecified.
bool encode(QStringView text, QByteArray& out);

bool canEncode(QChar c);
bool canEncode(QStringView text);

}  // namespace rtl::cp1251
