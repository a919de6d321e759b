#pragma once
// The four forms as the start-up makes them, with no settings file beside the test program
// unless a test writes one first.
#include "app/startup.h"
#include "procedures.h"

#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

class FormsTest : public testing::Test {
protected:
    void SetUp() override { QFile::remove(SettingsPath()); }
    void TearDown() override {
        DestroyForms();
        QFile::remove(SettingsPath());
    }
    // Writes the bytes as the settings file, then makes the forms.
    void StartWith(const QByteArray& settingsFile) {
        QFile file(SettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(settingsFile);
        file.close();
        CreateForms();
    }
    void Start() { CreateForms(); }
};

// Closes the report's preview as soon as it opens, counting how often it did; `whileOpen` runs
// first, with the preview on the screen.
class PreviewCloser {
public:
    PreviewCloser();
    ~PreviewCloser();
    int opened = 0;
    std::function<void()> whileOpen;

private:
    class QTimer* timer_;
};
