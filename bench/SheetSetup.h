#pragma once
// The four forms as the tool makes them, with the design layout and a range of stickers set up
// through the print action's own steps.
#include "app/startup.h"
#include "main.h"
#include "stickform.h"

#include "platform/report/QuickRep.h"

#include <QString>
#include <cstdio>
#include <fstream>
#include <string>

inline void SetUpSheet(long long stickers) {
    FormMain->EditS->SetText("1");
    FormMain->EditPO->SetText(QString::number(stickers));
    FormMain->FillFromSettings();
    FormMain->SetUpReport();
}

// Resident memory of this process in bytes.
inline long long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}
