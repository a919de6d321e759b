// The main window with a long sticker text: its start from the settings file and a paste into the
// memo, each up to the window painted and one key typed into the memo answered.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <cstdlib>

#include "app/startup.h"
#include "main.h"
#include "platform/rtl/Cp1251.h"
#include "procedures.h"

namespace {

enum class Kind { NoBlank, Words };

// Windows-1251 Cyrillic letters, without a blank or as words of two to eight letters.
QByteArray StickerText(Kind kind, qsizetype bytes) {
    QByteArray text(bytes, '\0');
    for (qsizetype i = 0; i < bytes; ++i) text[i] = char(0xE0 + i % 32);
    if (kind == Kind::Words)
        for (qsizetype i = 2; i < bytes; i += 3 + i % 7) text[i] = ' ';
    return text;
}

void WriteSettings(const QByteArray& stickerText) {
    QFile file(SettingsPath());
    if (!file.open(QIODevice::WriteOnly)) std::abort();
    file.write(
        "bks: 1\r\nbkpo: 17\r\nbksz: 8\r\ntext: " + stickerText +
        "\r\nmal: 16\r\nmar: 16\r\nmat: 10\r\nmab: 5\r\nhs: 69\r\nrcnt: 5\r\nsp: 0\r\n"
        "units: pixels\r\notb: 2\r\notk: 27\r\nott: 38\r\nfsb: 36\r\nfsk: 6\r\nfst: 7\r\nramka: n\r\n");
}

void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Milliseconds from a key typed into the memo to the window painted again.
double AnswerKey() {
    QElapsedTimer timer;
    timer.start();
    Press(FormMain->EditTE, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::processEvents();
    benchmark::DoNotOptimize(FormMain->grab());
    return double(timer.nsecsElapsed()) / 1e6;
}

// From the forms' creation, which loads the settings file, to the main window painted.
void StartWithText(benchmark::State& state, Kind kind) {
    WriteSettings(StickerText(kind, state.range(0)));
    double keyMs = 0;
    for (auto _ : state) {
        CreateForms();
        FormMain->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(FormMain->grab());
        keyMs += AnswerKey();
        state.PauseTiming();
        DestroyForms();
        state.ResumeTiming();
    }
    QFile::remove(SettingsPath());
    state.counters["key_ms"] = keyMs / double(state.iterations());
}
BENCHMARK_CAPTURE(StartWithText, no_blank, Kind::NoBlank)
    ->Arg(100'000)
    ->Arg(2'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartWithText, words, Kind::Words)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// Ctrl+V into the empty memo of the shown window, to the window painted.
void PasteText(benchmark::State& state, Kind kind) {
    CreateForms();
    FormMain->show();
    QApplication::clipboard()->setText(rtl::cp1251::decode(StickerText(kind, state.range(0))));
    double keyMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FormMain->EditTE->clear();
        QApplication::processEvents();
        state.ResumeTiming();
        Press(FormMain->EditTE, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        benchmark::DoNotOptimize(FormMain->grab());
        keyMs += AnswerKey();
    }
    DestroyForms();
    state.counters["key_ms"] = keyMs / double(state.iterations());
}
BENCHMARK_CAPTURE(PasteText, no_blank, Kind::NoBlank)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteText, words, Kind::Words)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFile::remove(SettingsPath());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
