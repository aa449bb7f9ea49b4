#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/AttributedText.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableViewCell.h"

#include <memory>
#include <string>

// One purchase of a period on the draw page: the buyer's avatar on a timeline, the nickname
// with the buyer's IP text, and how many shares were bought when.
class BuyRecordCell : public kit::TableViewCell {
public:
    static constexpr const char* identifier = "BuyRecordTableViewCellIdentifier";

    BuyRecordCell();

    void setBuyRecordCellData(const kit::Json& record);

    // The nickname (its first occurrence) in blue.
    static kit::AttributedText changeWithString(const std::string& text, const std::string& nickName);
    // The characters between the first "[" and the first "]" in red.
    static kit::AttributedText changeJoinWithString(const std::string& text);

    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<kit::Label>& joinNumLabel() const { return joinNumLabel_; }

private:
    void setUIView();

    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Label> userNameLabel_;
    std::shared_ptr<kit::Label> joinNumLabel_;
};
