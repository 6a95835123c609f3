#pragma once

// Work on threads of their own that nobody waits for, so that a window neither freezes
// while the work runs nor when it closes before the work is done.

#include <QObject>

#include <functional>
#include <memory>

// Runs each piece of work on a thread of its own and hands what it found back to the
// thread of the windows. Several pieces may run at once. The owner's destruction returns
// at once: work still running goes on to its end, and what it hands back is dropped.
// The work must therefore use only what it was given, never the owner nor any window.
class DetachedWork {
public:
    // What to do on the thread of the windows once the work is done.
    using Finish = std::function<void()>;
    using Work = std::function<Finish()>;

    DetachedWork();
    DetachedWork(const DetachedWork&) = delete;
    DetachedWork& operator=(const DetachedWork&) = delete;
    // Drops the Finish of every piece of work still running.
    ~DetachedWork();

    // Starts `work`; its Finish then runs on the thread of the windows, from the event
    // loop, while this still exists.
    void Start(Work work);

private:
    struct Mailbox;
    QObject context_; // the events to the thread of the windows go through it
    std::shared_ptr<Mailbox> mailbox_;
};
