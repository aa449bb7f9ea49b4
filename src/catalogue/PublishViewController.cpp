#include "catalogue/PublishViewController.h"

void PublishViewController::viewDidLoad() { view()->setBackgroundColor(kit::Color::rgb(245, 245, 245)); }
