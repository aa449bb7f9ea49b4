#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/ui/LayoutAttributes.h"
#include "kit/ui/ReusableView.h"
#include "kit/ui/ScrollView.h"

namespace kit {

// What table and collection views share: views exist only for the pieces in the visible area
// plus a small margin; pieces that leave it go back to a reuse pool by identifier. Where the
// pieces are is computed on every reload: all at once by default, or, for a list that places its
// pieces lazily (tables), only as far down as has been shown.
class ListView : public ScrollView {
public:
    using Factory = std::function<std::shared_ptr<ReusableView>(Rect frame)>;
    using Kind = LayoutAttributes::Kind;

    // Points beyond the visible area that still get views, so a short scroll finds them ready.
    static constexpr double visibleMargin = 50;

    explicit ListView(Rect frame = {});

    // A factory that dequeue() uses when the pool has no view for the identifier.
    void registerReusable(const std::string& identifier, Factory factory);
    // A pooled view (prepared for reuse), else a new one from the registered factory, sized
    // for the piece being built; null when neither exists.
    std::shared_ptr<ReusableView> dequeueReusable(const std::string& identifier);
    template <class T>
    std::shared_ptr<T> dequeueReusable(const std::string& identifier) {
        return std::dynamic_pointer_cast<T>(dequeueReusable(identifier));
    }

    // Asks the data source again for everything, for whole sections, or for some cells.
    void reloadData();
    void reloadSections(const std::vector<int>& sections);
    void reloadCells(const std::vector<IndexPath>& indexPaths);

    const std::vector<LayoutAttributes>& layoutAttributes() const { return attributes_; }
    // The view shown for a piece, if it is in the visible area.
    std::shared_ptr<View> visibleView(Kind kind, IndexPath indexPath) const;
    // Visible pieces of one kind in layout order.
    std::vector<std::pair<IndexPath, std::shared_ptr<View>>> visibleViews(Kind kind) const;
    // The place of a piece, or none when the list has no such piece.
    std::optional<Rect> frameOf(Kind kind, IndexPath indexPath) const;
    // The index path of a shown cell (the cell itself or a view inside it).
    std::optional<IndexPath> indexPathOf(const View& viewInCell) const;
    // How many views the pool holds now (for tests and benchmarks).
    size_t pooledCount() const;
    // A tap on a shown cell (or a view inside it) selects it.
    void tapCell(const View& viewInCell);

protected:
    // Frames of every piece, ordered by their top edge; sets the content height. A lazy list
    // answers none and places its pieces in piecesIn() and piece().
    virtual std::vector<LayoutAttributes> computeLayout(Size& contentSize) = 0;
    // The pieces whose frames meet [top, bottom), in layout order (by default from the frames
    // computeLayout() gave).
    virtual void piecesIn(double top, double bottom, std::vector<LayoutAttributes>& out) const;
    // One piece's place, none when the list has no such piece.
    virtual std::optional<LayoutAttributes> piece(Kind kind, IndexPath indexPath) const;
    // The content size after piecesIn(): a lazy list knows it better once more pieces are placed.
    virtual Size placedContentSize() { return contentSize(); }
    // The view for a piece entering the visible area (null for nothing).
    virtual std::shared_ptr<View> makeView(const LayoutAttributes& attributes) = 0;
    // A tap on a shown cell.
    virtual void cellTapped(IndexPath indexPath) = 0;
    // Top of the pieces (below a table header view).
    virtual double contentTop() const { return 0; }
    // How many cells the last layout counted, in all sections.
    virtual int cellCount() const = 0;
    bool hasRows() const override { return cellCount() > 0; }

    // The shown cell at a place, null when it is not in the visible area or not a `Cell`.
    template <class Cell>
    std::shared_ptr<Cell> shownCell(IndexPath indexPath) const {
        return std::dynamic_pointer_cast<Cell>(visibleView(Kind::Cell, indexPath));
    }
    // The shown cells that are `Cell`s, in layout order.
    template <class Cell>
    std::vector<std::shared_ptr<Cell>> shownCells() const {
        std::vector<std::shared_ptr<Cell>> cells;
        for (auto& [path, view] : visibleViews(Kind::Cell))
            if (auto cell = std::dynamic_pointer_cast<Cell>(view)) cells.push_back(cell);
        return cells;
    }

    // Reloads the pieces for which `stale` answers true; the others keep their views.
    void reload(const std::function<bool(Kind, IndexPath)>& stale);
    void contentAreaChanged() override;

private:
    using Key = std::pair<Kind, IndexPath>;

    void relayout();
    void layoutVisible();
    void retire(const std::shared_ptr<View>& view);

    std::vector<LayoutAttributes> attributes_;
    double tallest_ = 0;
    double laidOutWidth_ = -1;
    std::map<Key, std::shared_ptr<View>> visible_;
    std::map<std::string, std::vector<std::shared_ptr<ReusableView>>> pool_;
    std::map<std::string, Factory> factories_;
    const LayoutAttributes* building_ = nullptr;
    std::vector<LayoutAttributes> inSight_;  // reused by layoutVisible()
    bool laying_ = false;
    bool relayoutPending_ = false;
};

}  // namespace kit
