#pragma once
// The help tab of the main window and the maker's side of the window. On the
// left of the tab the maker's column: the emblem, the contact panel with its
// site and mail links, the scrolling advertisement, which grows downward with
// the window. On the right the help area: the five topic tabs over the
// embedded browser, which shows the help pages of the program folder's
// "help" folder; a page opens another topic by linking to its bare target
// ("1" for topic 1), which the link switch replaces by the topic's page. The
// panel also makes the banner strip, which the window places along its bottom.
//
// Selecting a topic tab from the program's own code is not a choice of the
// user's: only the user's choice is told (topicTabChosen).
#include <QWidget>
#include <string>

class BannerStrip;
class ClickableLabel;
class FittingTabBar;
class HelpBrowser;
class QLabel;
class ScrollingText;

class HelpPanel : public QWidget {
    Q_OBJECT
public:
    // The help pages are those of programDir's "help" folder.
    explicit HelpPanel(const std::string& programDir, QWidget* parent = nullptr);

    // The banner strip, for the window to place along its bottom.
    BannerStrip* Banners() const { return banners_; }

    // The browser goes to topic n's page; the topic tabs stay as they are.
    void ShowPage(int n);
    // Topic tab n selected and its page shown.
    void ShowTopic(int n);
    // The page of the topic tab the user has selected.
    void ShowSelectedTopic();
    // A completed navigation to a topic's link target (the URL equal to it,
    // byte for byte) switches to that topic; any other changes nothing.
    void FollowTopicLink(const QString& url);

signals:
    void topicTabChosen();
    void navigationCompleted(const QString& url);
    void siteLinkClicked();  // the site's address in the contact panel
    void mailLinkClicked();  // the mail address in the contact panel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildHelpArea();
    QWidget* BuildMakerColumn();
    void SelectTopicTab(int n);

    std::string programDir_;
    FittingTabBar* PageControl2;
    HelpBrowser* Web;
    QWidget* Panel19;  // the maker's column
    ScrollingText* SecretPanel1;
    BannerStrip* banners_;
    bool selectingTopicTab_ = false;
};
