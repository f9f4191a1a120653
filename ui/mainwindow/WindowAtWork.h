#pragma once
// A window while it works on its loaded file (a load, an export run, the
// register): the wait cursor, what is being done in a status panel, and the
// commands that would change the file disabled. Work may nest; the window is
// itself again when the outermost ends.
#include <QString>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QWidget;

class WindowAtWork {
public:
    // statusPanel shows what is being done, and afterwards what it showed before.
    explicit WindowAtWork(QLabel* statusPanel);
    WindowAtWork(const WindowAtWork&) = delete;
    WindowAtWork& operator=(const WindowAtWork&) = delete;

    // The commands disabled while the window works.
    void AddCommands(const std::vector<QWidget*>& controls, const std::vector<QAction*>& actions);

    // An empty what leaves the status panel as it is.
    void Begin(const std::string& what);
    void Show(const std::string& what);
    void End();
    bool Working() const { return depth_ > 0; }

    // Work for the length of a scope, or the end of work begun earlier, in another handler.
    class Scope {
    public:
        Scope(WindowAtWork& work, const std::string& what) : work_(work) { work_.Begin(what); }
        static Scope Ending(WindowAtWork& work) { return Scope(work); }
        Scope(Scope&& other) noexcept : work_(other.work_) { other.ends_ = false; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        Scope& operator=(Scope&&) = delete;
        ~Scope() {
            if (ends_) work_.End();
        }

    private:
        explicit Scope(WindowAtWork& work) : work_(work) {}
        WindowAtWork& work_;
        bool ends_ = true;
    };

private:
    void Enable(bool enabled);

    QLabel* statusPanel_;
    std::vector<QWidget*> controls_;
    std::vector<QAction*> actions_;
    int depth_ = 0;
    QString textBefore_;  // of the status panel, shown again when the work ends
};
