#include "usercenter/UserCenterViewController.h"

void UserCenterViewController::viewDidLoad() { view()->setBackgroundColor(kit::Color::rgb(245, 245, 245)); }
