#pragma once
// Run-time library routines that the tool's code calls by their classic names.
#include <QString>
#include <cstdint>
#include <exception>

namespace rtl {

// The base of every error that a handler may raise and the error box shows.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Decimal reading of a 32-bit signed integer: optional blanks in front, an optional sign, then
// digits only. Anything else, an empty text or a value outside the 32-bit range raises
// EConvertError "'<text>' is not a valid integer value".
int32_t StrToInt(const QString& text);

QString IntToStr(int64_t value);

// Blocks the thread, as the platform's Sleep does; pending events wait meanwhile.
void Sleep(int milliseconds);

}  // namespace rtl
