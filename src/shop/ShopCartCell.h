/*
 * Declares the cart row: its reuse identifier, the quantity field's tag, the constructor that lays
 * the row out and setShopCartInfo that fills it. Accessors give the holder the buttons, the
 * quantity field and the title label.
 */
#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextField.h"

#include <memory>

// One cart line: picture, title, total and open shares, minus / quantity / plus, delete.
class ShopCartCell : public kit::TableViewCell {
public:
    // The reuse identifier handed to the base table cell.
    static constexpr const char* identifier = "ShopCartCellIdentifier";
    // The tag set on the quantity field at construction.
    static constexpr int quantityTag = 10000;

    explicit ShopCartCell(kit::Rect frame);

    // Each call overwrites every text and identifier that the previous line set, so a reused cell
    // keeps nothing from before.
    void setShopCartInfo(const kit::Json& line);

    const std::shared_ptr<kit::Button>& deleteButton() const { return deleteButton_; }
    const std::shared_ptr<kit::Button>& subNumButton() const { return subNumButton_; }
    const std::shared_ptr<kit::Button>& addNumButton() const { return addNumButton_; }
    const std::shared_ptr<kit::TextField>& editNumText() const { return editNumText_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }

private:
    // Called once, from the constructor.
    void initDetailsView();

    std::shared_ptr<kit::ImageView> commodityImageView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> totalNumLabel_;
    std::shared_ptr<kit::Label> surplusLabel_;
    std::shared_ptr<kit::Button> deleteButton_;
    std::shared_ptr<kit::Button> subNumButton_;
    std::shared_ptr<kit::Button> addNumButton_;
    // Holds the quantity; it reads "10" until a line is set.
    std::shared_ptr<kit::TextField> editNumText_;
};
