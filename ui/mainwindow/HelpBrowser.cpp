#include "ui/mainwindow/HelpBrowser.h"

#include "ui/base/GuardedHandler.h"
#include "ui/base/Seams.h"
#include "ui/base/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {

// A URL as the program compares it: a local file as a native path, anything
// else as it is written.
QString ReportedForm(const QUrl& url) {
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString();
}

// What the pane says in place of a help page that is not there: which page,
// or which folder where the whole folder is gone, and what to do.
QString MissingPageText(const QString& path) {
    const QFileInfo page(path);
    const QString folder = QDir::toNativeSeparators(page.absolutePath());
    if (!QFileInfo(page.absolutePath()).isDir())
        return QString::fromUtf8("Нет папки справки «%1». Справка входит в установку программы: восстановите папку "
                                 "help рядом с программой или установите программу заново.")
            .arg(folder);
    return QString::fromUtf8("Нет страницы справки «%1». Справка входит в установку программы: восстановите этот "
                             "файл в папке help рядом с программой или установите программу заново.")
        .arg(QDir::toNativeSeparators(path));
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QWidget(parent), view_(new QTextBrowser(this)) {
    view_->setObjectName(QStringLiteral("WebView"));
    view_->setOpenLinks(false);  // every link comes through FollowLink
    view_->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    connect(view_, &QTextBrowser::anchorClicked, this, Guarded(this, &HelpBrowser::FollowLink));
}

void HelpBrowser::Navigate(const QString& path) { Open(QUrl::fromLocalFile(path)); }

QString HelpBrowser::ShownText() const {
    const_cast<HelpBrowser*>(this)->ShowOpened();
    return view_->toPlainText();
}

void HelpBrowser::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ShowOpened();
}

void HelpBrowser::Open(const QUrl& url) {
    current_ = url;
    opened_ = true;
    if (isVisible()) ShowOpened();
    // Completion is reported as a browser reports it: after the call has returned.
    // Only the signal is sent from here; its receivers connect guarded.
    QTimer::singleShot(0, this, [this, reported = ReportedForm(url)] { emit NavigateComplete(reported); });
}

void HelpBrowser::ShowOpened() {
    if (!std::exchange(opened_, false)) return;
    if (current_.isLocalFile() && QFileInfo(current_.toLocalFile()).isFile()) {
        view_->setSearchPaths({QFileInfo(current_.toLocalFile()).absolutePath()});
        view_->setSource(current_);
    } else if (current_.isLocalFile()) {
        view_->setPlainText(MissingPageText(current_.toLocalFile()));
    } else {
        view_->clear();
    }
}

void HelpBrowser::FollowLink(const QUrl& link) {
    const QUrl target = current_.resolved(link);
    if (target.isLocalFile()) {
        Open(target);
        return;
    }
    // Web and mail addresses go to the system, as one URL, never a command line.
    AppSeams().shellOpen(ToCp1251(target.toString()));
}
