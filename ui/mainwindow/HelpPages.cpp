// The help tab: the topic tabs, the embedded browser and the link switch by
// which a page opens another topic through its bare target ("1" for topic 1).
#include "core/base/FileSystem.h"
#include "core/base/ProgramFiles.h"
#include "ui/base/GuardedHandler.h"
#include "ui/base/ImageList.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/FittingTabBar.h"
#include "ui/mainwindow/HelpBrowser.h"
#include "ui/mainwindow/MainForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

struct HelpTopic {
    const char* tabName;
    const char* caption;
    int icon;
    const char* page;
};

const HelpTopic kTopics[5] = {
    {"Tab11", "Общие сведения", 4, "index.htm"},
    {"Tab12", "Выгрузка платежных поручений из программы 1С", 4, "export.htm"},
    {"TabSheet1", "Подготовка и загрузка платежных поручений в систему Банк-клиент", 4, "export2.htm"},
    {"TabSheet2", "Настройка программы", 2, "property.htm"},
    {"TabSheet3", "Управление log-файлом", 12, "logfile.htm"},
};

QFrame* BevelPanel(const char* name, QFrame::Shadow shadow, int border, QWidget* content) {
    auto* panel = new QFrame;
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(shadow);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(border, border, border, border);
    layout->addWidget(content);
    return panel;
}

}  // namespace

QWidget* TfmMain::BuildHelpTab() {
    PageControl2 = new FittingTabBar;  // all five topics in view at any width of the window
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->setDrawBase(false);
    for (const HelpTopic& topic : kTopics)
        PageControl2->AddTab(ImageListIcon(topic.icon), QString::fromUtf8(topic.caption));
    connect(PageControl2, &QTabBar::currentChanged, this, Guarded([this] {
        if (!selectingTopicTab_) PageControl2Change();
    }));

    Web = new HelpBrowser;
    Web->setObjectName(QStringLiteral("Web"));
    connect(Web, &HelpBrowser::NavigateComplete, this, Guarded(this, &TfmMain::WebNavigateComplete2));
    QFrame* panel20 = BevelPanel("Panel20", QFrame::Sunken, 1, Web);
    QFrame* panel18 = BevelPanel("Panel18", QFrame::Raised, 2, panel20);

    Panel17 = new QWidget;
    Panel17->setObjectName(QStringLiteral("Panel17"));
    auto* helpArea = new QVBoxLayout(Panel17);
    helpArea->setContentsMargins(3, 3, 3, 3);
    helpArea->setSpacing(0);
    helpArea->addWidget(PageControl2);
    helpArea->addWidget(panel18, 1);

    Panel19 = new QWidget;
    Panel19->setObjectName(QStringLiteral("Panel19"));
    Panel19->setFixedWidth(255);
    BuildHelpColumn();

    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(Panel19);
    row->addWidget(Panel17, 1);
    QFrame* panel1 = BevelPanel("Panel1", QFrame::Raised, 2, inner);
    panel1->setLineWidth(2);
    panel1->setAutoFillBackground(true);
    QPalette silver = panel1->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    panel1->setPalette(silver);

    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel1);
    return tab;
}

void TfmMain::SelectTopicTab(int n) {
    // The program's own selection is not a change by the user.
    selectingTopicTab_ = true;
    PageControl2->setCurrentIndex(n);
    selectingTopicTab_ = false;
}

void TfmMain::NavigateHelpPage(int n) {
    Web->Navigate(FromCp1251(ProgramFile(programDir_, {"help", kTopics[n].page})));
}

void TfmMain::ShowHelpTopic(int n) {
    PageControl1->setCurrentWidget(Tab1);
    SelectTopicTab(n);
    NavigateHelpPage(n);
}

void TfmMain::PageControl2Change() { NavigateHelpPage(PageControl2->currentIndex()); }

void TfmMain::WebNavigateComplete2(const QString& url) {
    const std::string reported = ToCp1251(url);
    for (int n = 0; n < 5; ++n) {
        const std::string target = programDir_ + "help" + kPathSeparator + static_cast<char>('0' + n);
        if (reported == target) {
            SelectTopicTab(n);
            NavigateHelpPage(n);
        }
    }
}

void TfmMain::mHelpClick() { ShowHelpTopic(0); }
void TfmMain::N12Click() { ShowHelpTopic(0); }
void TfmMain::N13Click() { ShowHelpTopic(1); }
void TfmMain::N14Click() { ShowHelpTopic(2); }
void TfmMain::N15Click() { ShowHelpTopic(3); }
void TfmMain::log3Click() { ShowHelpTopic(4); }
