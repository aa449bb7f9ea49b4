#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/ui/CollectionViewCell.h"
#include "kit/ui/FlowLayout.h"
#include "kit/ui/IndexPath.h"
#include "kit/ui/ListView.h"

namespace kit {

class CollectionView;

// Supplies a collection view's items. Held weakly by the collection view.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItems(CollectionView& collection, int section) = 0;
    // A filled cell: CollectionView::dequeueReusableCell with a registered identifier.
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& collection, IndexPath indexPath) = 0;
    // A section header or footer (kind Header or Footer) when its height is not 0.
    virtual std::shared_ptr<ReusableView> viewForSupplementary(CollectionView&, LayoutAttributes::Kind, IndexPath) {
        return nullptr;
    }
};

// Sizes and spacing of the flow layout per section or item, and selection. Held weakly.
// The defaults answer the collection view's FlowLayout.
class CollectionViewDelegate {
public:
    virtual ~CollectionViewDelegate() = default;
    virtual Size sizeForItem(CollectionView& collection, IndexPath indexPath);
    virtual EdgeInsets insetForSection(CollectionView& collection, int section);
    virtual double minimumLineSpacing(CollectionView& collection, int section);
    virtual double minimumInteritemSpacing(CollectionView& collection, int section);
    // Headers and footers span the width; only their heights count.
    virtual double headerHeight(CollectionView& collection, int section);
    virtual double footerHeight(CollectionView& collection, int section);
    virtual void didSelectItem(CollectionView&, IndexPath) {}
};

// A vertically scrolling grid laid out by a flow layout.
class CollectionView : public ListView {
public:
    explicit CollectionView(Rect frame = {}, FlowLayout layout = {});
    static std::shared_ptr<CollectionView> create(Rect frame = {}, FlowLayout layout = {});

    std::string_view kind() const override { return "CollectionView"; }

    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) { delegate_ = std::move(delegate); }

    const FlowLayout& flowLayout() const { return layout_; }
    void setFlowLayout(FlowLayout layout);

    // Cells and supplementary views are made by factories registered per identifier.
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>(Rect frame)>;
    void registerCell(const std::string& identifier, CellFactory factory);
    void registerSupplementary(const std::string& identifier, Factory factory) {
        registerReusable(identifier, std::move(factory));
    }
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier) {
        return dequeueReusable<CollectionViewCell>(identifier);
    }
    template <class T>
    std::shared_ptr<T> dequeueReusableCell(const std::string& identifier) {
        return dequeueReusable<T>(identifier);
    }
    std::shared_ptr<ReusableView> dequeueReusableSupplementary(const std::string& identifier) {
        return dequeueReusable(identifier);
    }

    void reloadItems(const std::vector<IndexPath>& indexPaths) { reloadCells(indexPaths); }

    int numberOfSections() const { return static_cast<int>(itemCounts_.size()); }
    int numberOfItems(int section) const;
    std::shared_ptr<CollectionViewCell> cellForItem(IndexPath indexPath) const {
        return shownCell<CollectionViewCell>(indexPath);
    }
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const { return shownCells<CollectionViewCell>(); }
    std::optional<IndexPath> indexPathForCell(const View& cell) const { return indexPathOf(cell); }
    std::optional<Rect> frameForItem(IndexPath indexPath) const { return frameOf(Kind::Cell, indexPath); }
    std::shared_ptr<View> supplementaryView(Kind kind, int section) const { return visibleView(kind, {section, 0}); }
    // What a user's tap on the item does: the delegate's didSelectItem.
    void selectItem(IndexPath indexPath);

protected:
    std::vector<LayoutAttributes> computeLayout(Size& contentSize) override;
    std::shared_ptr<View> makeView(const LayoutAttributes& attributes) override;
    void cellTapped(IndexPath indexPath) override { selectItem(indexPath); }
    int cellCount() const override;

private:
    FlowLayout layout_;
    std::vector<int> itemCounts_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
};

}  // namespace kit
