#pragma once

// Work on threads of their own that nobody waits for, so that a window neither freezes
// while the work runs nor when it closes before the work is done; the work is asked to stop
// when the window is done with it.

#include <QObject>

#include <functional>
#include <memory>
#include <stop_token>

// Runs each piece of work on a thread of its own and hands what it found back to the
// thread of the windows. Several pieces may run at once. The owner's destruction returns
// at once: it asks the work still running to stop, and what that hands back is dropped.
// The work must therefore use only what it was given, never the owner nor any window.
class DetachedWork {
public:
    // What to do on the thread of the windows once the work is done.
    using Finish = std::function<void()>;
    // The work, given the stop request it should end at once on.
    using Work = std::function<Finish(std::stop_token stop)>;

    DetachedWork();
    DetachedWork(const DetachedWork&) = delete;
    DetachedWork& operator=(const DetachedWork&) = delete;
    // Asks every piece of work still running to stop, and drops its Finish.
    ~DetachedWork();

    // Starts `work`; its Finish then runs on the thread of the windows, from the event
    // loop, while this still exists.
    void Start(Work work);

    // Asks every piece of work running to stop; work started afterwards is not asked.
    void RequestStop();

private:
    struct Mailbox;
    QObject context_; // the events to the thread of the windows go through it
    std::shared_ptr<Mailbox> mailbox_;
    std::stop_source stop_;
};
