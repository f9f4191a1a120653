#pragma once
// The banner strip along the bottom of the main window: the maker's two
// banners at the left, which change in turn once the window has loaded them
// (each never to the other's number, always one of 1 to 10), the bank's two
// at the right, and an empty stretch between. A click on any of the four
// banners asks for the maker's site.
#include <QFrame>

class ClickableLabel;
class QLabel;

class BannerStrip : public QFrame {
    Q_OBJECT
public:
    explicit BannerStrip(QWidget* parent = nullptr);

    // The bank's two banners, then the maker's 1 (left) and 2 (right).
    void LoadBanners();
    // A new draw for the left banner, then for the right one; neither changes before LoadBanners.
    void RotateLeft();
    void RotateRight();

    // The maker's banners shown, 0 before LoadBanners.
    int LeftBannerNo() const { return leftBannerNo_; }
    int RightBannerNo() const { return rightBannerNo_; }

signals:
    void bannerClicked();

private:
    void Rotate(int& own, int other, QLabel* image);

    ClickableLabel* Image2;  // the bank's, left of Image3
    ClickableLabel* Image3;  // the bank's, at the right edge
    ClickableLabel* Image4;  // the maker's left banner
    ClickableLabel* Image5;  // the maker's right banner
    int leftBannerNo_ = 0;
    int rightBannerNo_ = 0;
};
