#include "usercenter/UserCenterViewController.h"

#include "ui/Style.h"

void UserCenterViewController::viewDidLoad() { view()->setBackgroundColor(Palette::screenBackground()); }
