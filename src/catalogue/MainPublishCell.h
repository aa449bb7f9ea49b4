#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/CollectionViewCell.h"
#include "kit/ui/CountdownLabel.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

#include <array>
#include <memory>

// The home screen's announcement cell: up to three of the latest announcements, each a tile with
// a picture, a title and a winner line that counts down to the announcement and then names the
// winner. A tile's countdown belongs to the record it shows: a new fill or a reuse stops it.
class MainPublishCell : public kit::CollectionViewCell {
public:
    static constexpr const char* identifier = "publishcellIdentifier";
    static constexpr int firstTileTag = 55550;
    static constexpr int tileCount = 3;

    explicit MainPublishCell(kit::Rect frame);
    static std::shared_ptr<MainPublishCell> create(kit::Rect frame);
    std::string_view kind() const override { return "MainPublishCell"; }

    // Fills the tiles from the first three draw records of `list`.
    void setPublishInfo(const kit::Json& list, bool reducedMode);
    void prepareForReuse() override;

    const std::shared_ptr<kit::View>& bgView() const { return tiles_[0].view; }
    const std::shared_ptr<kit::View>& bgView1() const { return tiles_[1].view; }
    const std::shared_ptr<kit::View>& bgView2() const { return tiles_[2].view; }
    const std::shared_ptr<kit::View>& tileView(int index) const { return tiles_.at(index).view; }
    // The winner line doubles as the tile's countdown label.
    const std::shared_ptr<kit::CountdownLabel>& winnerLabel(int index) const { return tiles_.at(index).winnerLabel; }
    const std::shared_ptr<kit::Label>& titleLabel(int index) const { return tiles_.at(index).titleLabel; }
    const std::shared_ptr<kit::ImageView>& commodityImage(int index) const { return tiles_.at(index).commodityImage; }
    const std::shared_ptr<kit::View>& lineView1() const { return lineView1_; }

private:
    struct Tile {
        std::shared_ptr<kit::View> view;
        std::shared_ptr<kit::ImageView> commodityImage;
        std::shared_ptr<kit::CountdownLabel> winnerLabel;
        std::shared_ptr<kit::Label> titleLabel;
        double announcedFontSize = 11;
    };

    void initDetailsView();
    void fillTile(int index, const kit::Json& record, bool reducedMode);
    void stopCountdowns();

    std::array<Tile, tileCount> tiles_;
    std::shared_ptr<kit::View> lineView_;
    std::shared_ptr<kit::View> lineView1_;
};
