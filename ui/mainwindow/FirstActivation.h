#pragma once
// The first activation of a window: queued once, when the window is first
// shown; run once, however often it is asked for; and ended when a step of it
// is left, however that happens (a failure, a close, the last step done),
// unless the step hands the rest on to a later handler.
#include <functional>
#include <utility>

class FirstActivation {
public:
    // ended runs once, as the activation ends; it must not throw.
    explicit FirstActivation(std::function<void()> ended) : ended_(std::move(ended)) {}

    // True the first time only: the activation is to be queued now.
    bool Queue() { return !std::exchange(queued_, true); }
    // True the first time only: the activation is to run now.
    bool Begin() { return !std::exchange(begun_, true); }
    bool Ended() const { return hasEnded_; }

    class Step {
    public:
        explicit Step(FirstActivation& activation) : activation_(activation) {}
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        ~Step() {
            if (!handedOn_) activation_.End();
        }
        // The activation goes on in a later handler, which guards a step of its own.
        void HandOn() { handedOn_ = true; }

    private:
        FirstActivation& activation_;
        bool handedOn_ = false;
    };

private:
    void End() {
        if (std::exchange(hasEnded_, true)) return;
        ended_();
    }

    std::function<void()> ended_;
    bool queued_ = false;
    bool begun_ = false;
    bool hasEnded_ = false;
};
