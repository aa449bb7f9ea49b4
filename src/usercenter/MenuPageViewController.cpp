/*
 * Builds a titled web page; the base copies the title before titleStr_ moves it away.
 */
#include "usercenter/MenuPageViewController.h"

MenuPageViewController::MenuPageViewController(std::string titleStr, std::string address, kit::Color background)
    : WebPageViewController(titleStr, std::move(address), background), titleStr_(std::move(titleStr)) {
    setHidesBottomBarWhenPushed(true);
}
