#pragma once
// The embedded browser of the help pages: it navigates to a path and reports
// every completed navigation, later, through the event loop, with the URL as
// a path in the platform's native form (a link to the bare target "1" from a
// help page reports the help folder + separator + "1"). Where a page is not
// there, the pane says which page (or which folder) is missing and what to
// do; the navigation is still reported. A page is laid out only where it can
// be seen: one opened while the browser is hidden (the first page, opened as
// the program starts with the export tab in front) is read when the browser
// is first shown, or its text first asked for.
#include <QUrl>
#include <QWidget>

class QTextBrowser;

class HelpBrowser : public QWidget {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    void Navigate(const QString& path);
    QUrl CurrentUrl() const { return current_; }
    QString ShownText() const;
    QTextBrowser* View() const { return view_; }

signals:
    void NavigateComplete(const QString& url);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Open(const QUrl& url);
    // Puts the page opened last in the pane, where it is not there yet.
    void ShowOpened();
    void FollowLink(const QUrl& link);

    QTextBrowser* view_;
    QUrl current_;
    bool opened_ = false;  // current_ is not in the pane yet
};
