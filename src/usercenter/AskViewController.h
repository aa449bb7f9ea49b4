/*
 * Declares the consultation page screen, built with a caller-given title through its constructor
 * or create.
 */
#pragma once

#include "usercenter/MenuPageViewController.h"

#include <memory>
#include <string>

// Consultation: the web host's "consult.html".
class AskViewController : public MenuPageViewController {
public:
    explicit AskViewController(std::string titleStr);
    static std::shared_ptr<AskViewController> create(std::string titleStr);
};
