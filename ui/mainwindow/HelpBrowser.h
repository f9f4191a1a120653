#pragma once
// The embedded browser of the help pages: it navigates to a path and reports
// every completed navigation, later, through the event loop, with the URL as
// a path in the platform's native form (a link to the bare target "1" from a
// help page reports the help folder + separator + "1"). Where a page is not
// there, the pane says which page (or which folder) is missing and what to
// do; the navigation is still reported.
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

private:
    void Open(const QUrl& url);
    void FollowLink(const QUrl& link);

    QTextBrowser* view_;
    QUrl current_;
};
