// Cost of a table: it should follow the rows on screen, not the rows in the table. The main
// figure reloads a table at its top and scrolls it by one screen, alternating a 100-row and a
// 10,000-row table, with the table's fixed row height and with heights given by a delegate; the
// ratio of the two is printed (the aim is at most 2).
#include <benchmark/benchmark.h>

#include <chrono>

#include "kit/ui/TableView.h"

using namespace kit;

namespace {

constexpr double kScreenHeight = 603;

class Rows : public TableViewDataSource, public TableViewDelegate {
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
    // Two heights, as a list of plain and of tall rows has.
    double heightForRow(TableView&, IndexPath path) override { return path.row % 3 == 0 ? 120 : 85; }
};

struct Table {
    std::shared_ptr<Rows> rows;
    std::shared_ptr<TableView> view;
    Table(int count, bool delegateHeights) : rows(std::make_shared<Rows>(count)) {
        view = TableView::create({0, 0, 375, kScreenHeight});
        view->setRowHeight(85);
        view->setDataSource(rows);
        if (delegateHeights) view->setDelegate(rows);
        view->reloadData();
    }
    // Seconds for a reload at the top (as after pulling to refresh) and a scroll by one screen.
    double reloadAndScroll() {
        view->setContentOffset({0, 0});
        auto start = std::chrono::steady_clock::now();
        view->reloadData();
        view->setContentOffset({0, kScreenHeight});
        benchmark::DoNotOptimize(view->visibleCells().size());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// range(0): 0 for the table's row height, 1 for heights from a delegate.
void reloadAndScrollOneScreen(benchmark::State& state) {
    bool delegateHeights = state.range(0) == 1;
    Table small(100, delegateHeights), large(10'000, delegateHeights);
    double smallSeconds = 0, largeSeconds = 0;
    for (auto _ : state) {
        smallSeconds += small.reloadAndScroll();
        largeSeconds += large.reloadAndScroll();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["rows_100_us"] = smallSeconds / n * 1e6;
    state.counters["rows_10000_us"] = largeSeconds / n * 1e6;
    state.counters["ratio"] = largeSeconds / smallSeconds;
}
BENCHMARK(reloadAndScrollOneScreen)->ArgName("delegate_heights")->Arg(0)->Arg(1);

void scrollByARow(benchmark::State& state) {
    Table table(static_cast<int>(state.range(0)), false);
    double end = table.view->maxContentOffset().y;
    double y = 0;
    for (auto _ : state) {
        y += 85;
        if (y > end) y = 0;
        table.view->setContentOffset({0, y});
    }
}
BENCHMARK(scrollByARow)->Arg(100)->Arg(10000);

}  // namespace
