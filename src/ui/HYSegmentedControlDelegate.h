#pragma once

// Told which tab of a title strip was tapped (index from 0).
class HYSegmentedControlDelegate {
public:
    virtual ~HYSegmentedControlDelegate() = default;
    virtual void segmentedControlSelectAtIndex(int index) = 0;
};
