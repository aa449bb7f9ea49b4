#pragma once

#include "shop/AddressForm.h"
#include "ui/HeaderedViewController.h"
#include "ui/KeyboardWatch.h"

#include "kit/foundation/Json.h"
#include "kit/net/JsonResult.h"
#include "kit/ui/Label.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"
#include "kit/ui/ViewController.h"

#include <memory>
#include <string>

class Answer;

// The delivery address of won prizes: name, mobile, optional landline, region (from the region
// picker) and street, filled from the stored profile. Saving checks the form in a fixed order,
// sends it, shows the server's message and leaves once the server accepted the address. The
// form rises while the keyboard would cover the street address.
class AddressViewController : public HeaderedViewController {
public:
    static constexpr const char* saveIdentifier = "saveAddress";
    static constexpr const char* regionIdentifier = "region";

    static std::shared_ptr<AddressViewController> create(std::string titleStr);
    explicit AddressViewController(std::string titleStr);

    // The title the opener gave (its menu item's).
    const std::string& titleStr() const { return titleStr_; }

    void showRegionPicker();
    void saveButtonClick();

    // The form as typed.
    AddressForm form() const;
    const std::shared_ptr<kit::TextField>& userNameText() const { return userNameText_; }
    const std::shared_ptr<kit::TextField>& accountText() const { return accountText_; }
    const std::shared_ptr<kit::TextField>& phoneText() const { return phoneText_; }
    const std::shared_ptr<kit::Label>& addressText() const { return addressText_; }
    const std::shared_ptr<kit::TextView>& detailsText() const { return detailsText_; }
    int keyboardHeight() const { return keyboardHeight_; }
    double pushLength() const { return pushLength_; }

protected:
    void buildContent() override;

private:
    void initForm();
    void requestSaveAddress(const AddressForm& form);
    void saveArrived(const Answer& answer);
    void keyboardWillShow(const kit::Json& keyboard);
    void keyboardWillHide();
    void moveForm(double lift);
    void endEditing();

    const std::string titleStr_;
    std::shared_ptr<kit::TextField> userNameText_;
    std::shared_ptr<kit::TextField> accountText_;
    std::shared_ptr<kit::TextField> phoneText_;
    std::shared_ptr<kit::Label> addressText_;
    std::shared_ptr<kit::TextView> detailsText_;
    int keyboardHeight_ = 0;
    double pushLength_ = 0;
    KeyboardWatch keyboard_;
};
