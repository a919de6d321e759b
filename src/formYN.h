#pragma once
// The borderless yes/no confirmation dialog.
#include "platform/vcl/Form.h"

class TFormYesNo : public vcl::TForm {
    Q_OBJECT
public:
    TFormYesNo();
    void FormCreate() override;
};

extern TFormYesNo* FormYesNo;
