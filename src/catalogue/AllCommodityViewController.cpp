#include "catalogue/AllCommodityViewController.h"

void AllCommodityViewController::viewDidLoad() { view()->setBackgroundColor(kit::Color::rgb(245, 245, 245)); }
