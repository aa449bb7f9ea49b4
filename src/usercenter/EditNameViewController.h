#pragma once

#include "kit/foundation/Json.h"
#include "kit/ui/TextField.h"
#include "net/Answer.h"
#include "ui/HeaderedViewController.h"

#include <memory>
#include <string>

// Edits the nickname: checks the typed text, sends it, and once the server has accepted it
// stores it and returns to the profile. A name accepted after the editor was left is stored
// all the same, with no dialog.
class EditNameViewController : public HeaderedViewController {
public:
    EditNameViewController();
    static std::shared_ptr<EditNameViewController> create();

    void saveButtonClick();
    // Ends editing and leaves.
    void leftItemClick() override;

    const std::shared_ptr<kit::TextField>& userNameText() const { return userNameText_; }

protected:
    void buildContent() override;

private:
    void nickNameArrived(const std::string& sent, const Answer& answer);

    std::shared_ptr<kit::TextField> userNameText_;
};
