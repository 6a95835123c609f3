/*
 * Runs one piece of work on its own thread and posts its Finish to the windows' thread.
 */
#include "tal_background.h"

#include <QMetaObject>

BackgroundJob::~BackgroundJob() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void BackgroundJob::Start(Work work) {
    running_ = true;
    stop_ = false;
    thread_ = std::thread([this, work = std::move(work)] {
        Finish finish = work(*this);
        Post([this, finish] {
            // Joined here before running_ clears, since Start assigning to a still-joinable
            // std::thread would terminate the program.
            thread_.join();
            running_ = false;
            finish();
        });
    });
}

void BackgroundJob::Post(std::function<void()> step) {
    QMetaObject::invokeMethod(&context_, std::move(step), Qt::QueuedConnection);
}
