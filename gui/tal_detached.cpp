#include "tal_detached.h"

#include <QMetaObject>

#include <mutex>
#include <thread>

// Shared by the owner and every thread it started: the owner's destruction empties it
// under the lock, so that no thread posts to a context that is going away.
struct DetachedWork::Mailbox {
    std::mutex lock;
    QObject* context = nullptr;
};

DetachedWork::DetachedWork() : mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->context = &context_;
}

DetachedWork::~DetachedWork() {
    stop_.request_stop();
    std::lock_guard hold(mailbox_->lock);
    mailbox_->context = nullptr;
}

void DetachedWork::RequestStop() {
    stop_.request_stop();
    stop_ = std::stop_source();
}

void DetachedWork::Start(Work work) {
    std::thread([mailbox = mailbox_, work = std::move(work), stop = stop_.get_token()] {
        Finish finish = work(stop);
        std::lock_guard hold(mailbox->lock);
        if (mailbox->context)
            QMetaObject::invokeMethod(mailbox->context, std::move(finish), Qt::QueuedConnection);
    }).detach();
}
