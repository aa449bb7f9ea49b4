#pragma once

#include <functional>

// What a paid top-up shows, whoever takes its success: the untitled "充值成功" dialog.
class TopUpSucceeded {
public:
    TopUpSucceeded() = delete;

    // `closed` runs when the dialog is answered.
    static void show(std::function<void()> closed);
};
