#include "formYN.h"

TFormYesNo* FormYesNo = nullptr;

TFormYesNo::TFormYesNo() : vcl::TForm(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormYesNo"));
}

void TFormYesNo::FormCreate() {}
