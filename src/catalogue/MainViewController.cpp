#include "catalogue/MainViewController.h"

void MainViewController::viewDidLoad() { view()->setBackgroundColor(kit::Color::rgb(245, 245, 245)); }
