/*
 * Converts integers to and from decimal text and pauses the thread. StrToInt passes blanks, a sign
 * and digits in one walk and throws at the first thing that does not fit.
 */
#include "SysUtils.h"

#include <QThread>
#include <limits>

namespace rtl {

int32_t StrToInt(const QString& text) {
    auto fail = [&] { return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text)); };
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Blanks alone or a bare sign end here too.
    if (i == n) throw fail();
    // Accumulate as a negative number so that the smallest int32 reads too.
    int64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') throw fail();
        value = value * 10 - (c - u'0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value < std::numeric_limits<int32_t>::min()) throw fail();
    }
    if (!negative) {
        // "2147483648" passes the loop but fails here; with a minus it is accepted.
        if (value < -int64_t(std::numeric_limits<int32_t>::max())) throw fail();
        value = -value;
    }
    return static_cast<int32_t>(value);
}

QString IntToStr(int64_t value) { return QString::number(value); }

void Sleep(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

}  // namespace rtl
