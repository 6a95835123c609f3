#pragma once

// One piece of slow work (a download) on a thread of its own, so that the windows keep
// answering while it runs.

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

// Runs work on a thread of its own and hands what it found back to the thread of the
// windows. One piece of work at a time; the owner's destruction stops and waits for it.
class BackgroundJob {
public:
    // What to do on the thread of the windows once the work is done.
    using Finish = std::function<void()>;
    // The work, given the job so that it can Post and ask StopRequested.
    using Work = std::function<Finish(BackgroundJob& job)>;

    BackgroundJob() = default;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    // Asks the work to stop and waits until it has.
    ~BackgroundJob();

    // Starts `work`; its Finish then runs on the thread of the windows, from the event
    // loop. Only while no work is Running.
    void Start(Work work);

    // From the start until the work's Finish has run.
    bool Running() const { return running_; }

    // Asks the work to stop; the work decides what its Finish then does.
    void RequestStop() { stop_ = true; }
    bool StopRequested() const { return stop_; }

    // From the work: runs `step` on the thread of the windows, from the event loop.
    void Post(std::function<void()> step);

private:
    QObject context_; // the events to the thread of the windows go through it
    std::thread thread_;
    std::atomic<bool> stop_{false};
    bool running_ = false;
};
