// The fill of the sticker table, as the print action does it.
#include "main.h"

#include <benchmark/benchmark.h>

// The table is created outside the timed loop and reused, so only the fills are timed.
static void Fill(benchmark::State& state) {
    dataset::TClientDataSet table(nullptr);
    table.AddFieldDef("num", dataset::FieldType::Integer);
    table.AddFieldDef("bk", dataset::FieldType::String, 100);
    table.AddFieldDef("text", dataset::FieldType::String, 200);
    table.CreateDataSet();
    const QString text = QString::fromUtf8("текст на наклейке");
    const int32_t last = int32_t(state.range(0));
    for (auto _ : state) {
        FillStickerTable(table, 1, last, 8, text);
        benchmark::DoNotOptimize(table.RecordCount());
    }
    // Read after the loop, so this is the storage left by the last fill, in units of 1,048,576
    // bytes.
    state.counters["MB"] = double(table.StorageBytes()) / (1 << 20);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Runs with 1000, 10000, 100000 and 1000000 stickers.
BENCHMARK(Fill)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
