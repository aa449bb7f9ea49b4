// Cost of reloading and scrolling a table: it should follow the rows on screen, not the rows in
// the table (compare the 100-row and 10,000-row arguments).
#include <benchmark/benchmark.h>

#include "kit/ui/TableView.h"

using namespace kit;

namespace {

class Rows : public TableViewDataSource {
public:
    explicit Rows(int count) : count(count) {}
    int count;
    int numberOfRows(TableView&, int) override { return count; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell) cell = TableViewCell::create("row");
        cell->textLabel()->setText(std::to_string(path.row));
        return cell;
    }
};

std::shared_ptr<TableView> makeTable(const std::shared_ptr<Rows>& rows) {
    auto table = TableView::create({0, 0, 375, 603});
    table->setRowHeight(85);
    table->setDataSource(rows);
    table->reloadData();
    return table;
}

void reload(benchmark::State& state) {
    auto rows = std::make_shared<Rows>(static_cast<int>(state.range(0)));
    auto table = makeTable(rows);
    for (auto _ : state) {
        table->reloadData();
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
}
BENCHMARK(reload)->Arg(100)->Arg(10000);

void scrollOneScreen(benchmark::State& state) {
    auto rows = std::make_shared<Rows>(static_cast<int>(state.range(0)));
    auto table = makeTable(rows);
    double end = table->maxContentOffset().y;
    double y = 0;
    for (auto _ : state) {
        y += 603;
        if (y > end) y = 0;
        table->setContentOffset({0, y});
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
}
BENCHMARK(scrollOneScreen)->Arg(100)->Arg(10000);

void scrollByARow(benchmark::State& state) {
    auto rows = std::make_shared<Rows>(static_cast<int>(state.range(0)));
    auto table = makeTable(rows);
    double end = table->maxContentOffset().y;
    double y = 0;
    for (auto _ : state) {
        y += 85;
        if (y > end) y = 0;
        table->setContentOffset({0, y});
    }
}
BENCHMARK(scrollByARow)->Arg(100)->Arg(10000);

}  // namespace
