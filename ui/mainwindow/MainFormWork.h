#pragma once
// The scopes of the main window's work and activation, for its own source files.
#include "ui/mainwindow/MainForm.h"

class TfmMain::WorkScope {
public:
    WorkScope(TfmMain& window, const std::string& what) : window_(window) { window_.BeginWork(what); }
    // The end of the work the window began earlier, in another handler.
    static WorkScope Ending(TfmMain& window) { return WorkScope(window); }
    WorkScope(WorkScope&& other) noexcept : window_(other.window_) { other.ends_ = false; }
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;
    WorkScope& operator=(WorkScope&&) = delete;
    ~WorkScope() {
        if (ends_) window_.EndWork();
    }

private:
    explicit WorkScope(TfmMain& window) : window_(window) {}
    TfmMain& window_;
    bool ends_ = true;
};

class TfmMain::ActivationStep {
public:
    explicit ActivationStep(TfmMain& window) : window_(window) {}
    ActivationStep(const ActivationStep&) = delete;
    ActivationStep& operator=(const ActivationStep&) = delete;
    ~ActivationStep() {
        if (!handedOn_) window_.EndActivation();
    }
    // The activation goes on in a later handler.
    void HandOn() { handedOn_ = true; }

private:
    TfmMain& window_;
    bool handedOn_ = false;
};
