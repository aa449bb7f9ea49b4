// textOf over a list of 1000 draw records, the way list cells read every field.
#include <benchmark/benchmark.h>

#include "kit/foundation/Json.h"

namespace {

// The records mix strings, integers, a fraction, a large integer, a null and a bool, so each kind
// of value passes through textOf.
kit::Json makeRecords() {
    kit::Json records = kit::Json::array();
    for (int i = 0; i < 1000; ++i) {
        records.push_back({{"p_id", std::to_string(1000 + i)},
                           {"pn_id", 500000 + i},
                           {"title", "第" + std::to_string(i) + "期 商品"},
                           {"num", 388},
                           {"re_num", "120"},
                           {"price", 1.5 * i},
                           {"announce_countdown", 1700000000LL + i},
                           {"announce_name", nullptr},
                           {"is_free", i % 2 == 0}});
    }
    return records;
}

void textOfEveryField(benchmark::State& state) {
    const kit::Json records = makeRecords();
    // "missing" is in no record, so every record also times a failed lookup.
    static const char* kKeys[] = {"p_id",          "pn_id",   "title",  "num", "re_num", "price", "announce_countdown",
                                  "announce_name", "is_free", "missing"};
    for (auto _ : state) {
        size_t length = 0;
        for (const auto& record : records) {
            // The summed lengths go to DoNotOptimize so that these calls are not dropped.
            for (const char* key : kKeys) length += kit::textOf(record, key).size();
        }
        benchmark::DoNotOptimize(length);
    }
    // Each item is one record read for ten keys, so each iteration counts 1000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}

}  // namespace

BENCHMARK(textOfEveryField)->Unit(benchmark::kMicrosecond);
