#include "calendar.h"

TFormCalendar* FormCalendar = nullptr;

TFormCalendar::TFormCalendar() : vcl::TForm(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormCalendar"));
}

void TFormCalendar::FormCreate() {}
