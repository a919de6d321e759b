#pragma once
// The borderless calendar date picker.
#include "platform/vcl/Form.h"

class TFormCalendar : public vcl::TForm {
    Q_OBJECT
public:
    TFormCalendar();
    void FormCreate() override;
};

extern TFormCalendar* FormCalendar;
