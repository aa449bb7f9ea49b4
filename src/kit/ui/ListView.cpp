/*
 * ListView keeps views only for the pieces near the visible bounds. relayout() asks the subclass
 * for every frame and trims views of vanished pieces. layoutVisible() then matches views to the
 * pieces in view: off-screen views are retired into per-identifier pools, and views for pieces
 * that have just appeared come from makeView(). makeView() usually calls dequeueReusable(), which
 * needs building_ set to size new views. The laying_ flag turns a relayout asked for during a
 * data-source call into a single pass once layoutVisible() ends.
 */
#include "kit/ui/ListView.h"

#include <algorithm>
#include <tuple>

namespace kit {
namespace {

// Pieces are laid out section by section: header, cells in order, footer.
auto orderKey(LayoutAttributes::Kind kind, IndexPath path) {
    // Headers rank before cells and cells before footers. Headers and footers ignore the row, so
    // section 2 row 5 as a cell keys (2, 1, 5), and its footer keys (2, 2, 0).
    int rank = kind == LayoutAttributes::Kind::Header ? 0 : kind == LayoutAttributes::Kind::Cell ? 1 : 2;
    return std::make_tuple(path.section, rank, kind == LayoutAttributes::Kind::Cell ? path.row : 0);
}

}  // namespace

ListView::ListView(Rect frame) : ScrollView(frame) {}

void ListView::registerReusable(const std::string& identifier, Factory factory) {
    factories_[identifier] = std::move(factory);
}

std::shared_ptr<ReusableView> ListView::dequeueReusable(const std::string& identifier) {
    auto& pooled = pool_[identifier];
    if (!pooled.empty()) {
        // Pooled views are handed out last-in, first-out.
        auto view = std::move(pooled.back());
        pooled.pop_back();
        view->prepareForReuse();
        return view;
    }
    auto factory = factories_.find(identifier);
    if (factory == factories_.end() || !factory->second) return nullptr;
    // building_ is set only inside layoutVisible(). Outside it a new view gets the list's width
    // and a height of 44.
    Rect frame = building_ ? building_->frame : Rect{0, 0, this->frame().width, 44};
    return factory->second({0, 0, frame.width, frame.height});
}

void ListView::reloadData() {
    reload([](Kind, IndexPath) { return true; });
}

void ListView::reloadSections(const std::vector<int>& sections) {
    reload([&](Kind, IndexPath p) { return std::find(sections.begin(), sections.end(), p.section) != sections.end(); });
}

void ListView::reloadCells(const std::vector<IndexPath>& indexPaths) {
    reload([&](Kind kind, IndexPath p) {
        return kind == Kind::Cell && std::find(indexPaths.begin(), indexPaths.end(), p) != indexPaths.end();
    });
}

void ListView::reload(const std::function<bool(Kind, IndexPath)>& stale) {
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (stale(it->first.first, it->first.second)) {
            // Stale views go to the pool. The layoutVisible() that relayout() ends with then asks
            // makeView() for them again if they are still in sight.
            retire(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    relayout();
}

void ListView::relayout() {
    if (laying_) {
        relayoutPending_ = true;  // asked from inside a data-source call: redo once it returns
        return;
    }
    laidOutWidth_ = frame().width;
    Size content{frame().width, 0};
    attributes_ = computeLayout(content);
    // tallest_ bounds how far above `top` piecesIn() has to look back.
    tallest_ = 0;
    for (auto& a : attributes_) tallest_ = std::max(tallest_, a.frame.height);
    // Views of pieces that no longer exist go back to the pool.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!piece(it->first.first, it->first.second)) {
            retire(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    // The content size is set before placeAccessories() and layoutVisible(), which read it.
    setContentSize(content);
    placeAccessories();  // the rows may have come or gone at the same content height
    layoutVisible();
}

std::optional<LayoutAttributes> ListView::piece(Kind kind, IndexPath indexPath) const {
    auto key = orderKey(kind, indexPath);
    auto it =
        std::lower_bound(attributes_.begin(), attributes_.end(), key,
                         [](const LayoutAttributes& a, const auto& k) { return orderKey(a.kind, a.indexPath) < k; });
    if (it == attributes_.end() || it->kind != kind || orderKey(it->kind, it->indexPath) != key) return std::nullopt;
    return *it;
}

void ListView::piecesIn(double top, double bottom, std::vector<LayoutAttributes>& out) const {
    // Attributes are ordered by their top edge: start where a piece could still reach `top`.
    auto first = std::lower_bound(attributes_.begin(), attributes_.end(), top - tallest_,
                                  [](const LayoutAttributes& a, double y) { return a.frame.y < y; });
    for (auto it = first; it != attributes_.end() && it->frame.y < bottom; ++it)
        if (it->frame.maxY() > top) out.push_back(*it);
}

void ListView::contentAreaChanged() {
    if (frame().width != laidOutWidth_)
        relayout();  // widths of pieces follow the list's width
    else
        layoutVisible();
}

void ListView::layoutVisible() {
    // This guards against re-entry from makeView() or frame changes made while laying out.
    if (laying_) return;
    laying_ = true;
    Rect area = bounds();
    double top = area.minY() - visibleMargin, bottom = area.maxY() + visibleMargin;
    inSight_.clear();
    // Pieces of zero height are collected but get no view below.
    if (area.height > 0) piecesIn(top, bottom, inSight_);
    setContentSize(placedContentSize());
    // wanted points into inSight_, so inSight_ must not change until the loops below finish.
    std::map<Key, const LayoutAttributes*> wanted;
    for (const auto& a : inSight_)
        if (a.frame.height > 0) wanted[{a.kind, a.indexPath}] = &a;
    for (auto it = visible_.begin(); it != visible_.end();) {
        auto found = wanted.find(it->first);
        if (found == wanted.end()) {
            retire(it->second);
            it = visible_.erase(it);
        } else {
            it->second->setFrame(found->second->frame);
            ++it;
        }
    }
    for (auto& [key, attributes] : wanted) {
        if (visible_.count(key)) continue;
        building_ = attributes;
        // building_ lets a dequeueReusable() call inside makeView() size a new view to this piece.
        auto view = makeView(*attributes);
        building_ = nullptr;
        if (!view) continue;
        view->setFrame(attributes->frame);
        view->setHidden(false);
        // Cells sit below headers, and both below refresh controls and other accessories.
        if (key.first == Kind::Cell)
            insertSubview(view, 0);
        else
            addSubview(view);
        visible_[key] = view;
    }
    laying_ = false;
    // A relayout asked for during the pass runs once, now that laying_ is clear.
    if (relayoutPending_) {
        relayoutPending_ = false;
        relayout();
    }
}

void ListView::retire(const std::shared_ptr<View>& view) {
    view->removeFromSuperview();
    // Views with no reuse identifier are simply dropped once taken off screen.
    if (auto reusable = std::dynamic_pointer_cast<ReusableView>(view))
        if (!reusable->reuseIdentifier().empty()) pool_[reusable->reuseIdentifier()].push_back(reusable);
}

std::shared_ptr<View> ListView::visibleView(Kind kind, IndexPath indexPath) const {
    auto it = visible_.find({kind, indexPath});
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::pair<IndexPath, std::shared_ptr<View>>> ListView::visibleViews(Kind kind) const {
    std::vector<std::pair<IndexPath, std::shared_ptr<View>>> result;
    for (auto& [key, view] : visible_)
        if (key.first == kind) result.emplace_back(key.second, view);
    return result;
}

std::optional<Rect> ListView::frameOf(Kind kind, IndexPath indexPath) const {
    if (auto a = piece(kind, indexPath)) return a->frame;
    return std::nullopt;
}

std::optional<IndexPath> ListView::indexPathOf(const View& viewInCell) const {
    // This is a linear scan over shown views, so only cells in the visible area are found.
    for (auto& [key, view] : visible_)
        if (key.first == Kind::Cell && (view.get() == &viewInCell || viewInCell.isDescendantOf(*view)))
            return key.second;
    return std::nullopt;
}

size_t ListView::pooledCount() const {
    size_t n = 0;
    for (auto& [id, views] : pool_) n += views.size();
    return n;
}

void ListView::tapCell(const View& viewInCell) {
    // The list is kept alive in case cellTapped() leads to it being removed and released.
    auto keep = shared_from_this();
    if (auto path = indexPathOf(viewInCell)) cellTapped(*path);
}

}  // namespace kit
