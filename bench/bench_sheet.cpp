// Laying out, drawing and printing the sticker sheet, through the tool's own code paths.
#include "SheetSetup.h"

#include "platform/report/Layout.h"
#include "platform/report/Preview.h"
#include "platform/report/Printing.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Resident memory once the forms stand, before any sheet is made.
long long startResident = 0;

// The fill and the layout together, as a print click does them before the first page shows.
void FillAndLayout(benchmark::State& state) {
    for (auto _ : state) {
        SetUpSheet(state.range(0));
        FormBC->QuickRep1->PrepareLayout();
        report::SheetLayout layout(*FormBC->QuickRep1);
        benchmark::DoNotOptimize(layout.PageCount());
    }
    state.counters["rss_growth_MB"] = double(ResidentBytes() - startResident) / (1 << 20);
}
BENCHMARK(FillAndLayout)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

void Layout(benchmark::State& state) {
    SetUpSheet(state.range(0));
    for (auto _ : state) {
        FormBC->QuickRep1->PrepareLayout();
        report::SheetLayout layout(*FormBC->QuickRep1);
        benchmark::DoNotOptimize(layout.PageCount());
    }
}
BENCHMARK(Layout)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

// From the fill's end to the first page drawn in the preview window.
void PreviewFirstPage(benchmark::State& state) {
    SetUpSheet(state.range(0));
    for (auto _ : state) {
        report::PreviewWindow window(*FormBC->QuickRep1);
        window.resize(1280, 1000);
        window.show();
        window.MakePages();
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(PreviewFirstPage)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

void DrawPage(benchmark::State& state) {
    SetUpSheet(80);
    FormBC->QuickRep1->PrepareLayout();
    report::SheetLayout layout(*FormBC->QuickRep1);
    for (auto _ : state) benchmark::DoNotOptimize(report::RenderPage(*FormBC->QuickRep1, layout, 0, int(state.range(0))));
}
BENCHMARK(DrawPage)->Arg(96)->Arg(600)->Unit(benchmark::kMillisecond);

void PrintToPdf(benchmark::State& state) {
    SetUpSheet(state.range(0) * 80);
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("sheet.pdf"));
        benchmark::DoNotOptimize(report::PrintToPrinter(*FormBC->QuickRep1, printer));
    }
    state.counters["pages"] = double(state.range(0));
}
BENCHMARK(PrintToPdf)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CreateForms();
    startResident = ResidentBytes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}
