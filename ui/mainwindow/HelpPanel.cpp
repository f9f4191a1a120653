#include "ui/mainwindow/HelpPanel.h"

#include "core/base/FileSystem.h"
#include "core/base/ProgramFiles.h"
#include "ui/base/ImageList.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/BannerStrip.h"
#include "ui/mainwindow/ClickableLabel.h"
#include "ui/mainwindow/FittingTabBar.h"
#include "ui/mainwindow/HelpBrowser.h"
#include "ui/mainwindow/MakerInfo.h"
#include "ui/mainwindow/ScrollingText.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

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
constexpr int kTopicCount = 5;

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

void MakeSilver(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette silver = widget->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    widget->setPalette(silver);
}

ClickableLabel* ContactLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, bool centred) {
    auto* label = new ClickableLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    if (centred) label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

void SetPixelSize(QLabel* label, int pixels) {
    QFont font = label->font();
    font.setPixelSize(pixels);
    label->setFont(font);
}

void MakeLink(QLabel* label) {
    QFont font = label->font();
    font.setPixelSize(11);
    font.setUnderline(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: navy;"));
    label->setCursor(Qt::PointingHandCursor);
}

// The contact panel: the maker's name, address and telephones, and its site and mail links.
QFrame* ContactPanel(QWidget* column, ClickableLabel*& site, ClickableLabel*& mail) {
    auto* panel22 = new QFrame(column);
    panel22->setObjectName(QStringLiteral("Panel22"));
    panel22->setFrameShape(QFrame::Panel);
    panel22->setFrameShadow(QFrame::Raised);
    panel22->setGeometry(8, 224, 241, 91);
    QLabel* name = ContactLabel(panel22, "Label12", QString::fromUtf8(maker::Name), {8, 8, 225, 15}, true);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    name->setFont(bold);
    // Windows' Tahoma needs a pixel more at this size than the designed 15.
    name->resize(name->width(), std::max(name->height(), name->fontMetrics().height()));
    name->setStyleSheet(QStringLiteral("color: navy;"));
    SetPixelSize(ContactLabel(panel22, "Label13", QString::fromUtf8(maker::PostalAddress), {4, 24, 233, 15}, true), 11);
    SetPixelSize(ContactLabel(panel22, "Label14", QString::fromUtf8(maker::Phones), {4, 40, 233, 15}, true), 11);
    site = ContactLabel(panel22, "Label15", QString::fromUtf8(maker::SiteAddress).remove(QStringLiteral("http://")),
                        {8, 56, 225, 15}, true);
    MakeLink(site);
    SetPixelSize(ContactLabel(panel22, "Label17", QStringLiteral("e-mail:"), {30, 72, 40, 15}, false), 11);
    mail = ContactLabel(panel22, "Label16", QString::fromUtf8(maker::InfoMailAddress), {70, 72, 165, 15}, false);
    MakeLink(mail);
    return panel22;
}

}  // namespace

HelpPanel::HelpPanel(const std::string& programDir, QWidget* parent)
    : QWidget(parent), programDir_(programDir), banners_(new BannerStrip(this)) {  // this panel's until the window places it
    setObjectName(QStringLiteral("Tab1"));
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(BuildMakerColumn());
    row->addWidget(BuildHelpArea(), 1);
    QFrame* panel1 = BevelPanel("Panel1", QFrame::Raised, 2, inner);
    panel1->setLineWidth(2);
    MakeSilver(panel1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel1);
}

QWidget* HelpPanel::BuildHelpArea() {
    PageControl2 = new FittingTabBar;  // all five topics in view at any width of the window
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->setDrawBase(false);
    for (const HelpTopic& topic : kTopics)
        PageControl2->AddTab(ImageListIcon(topic.icon), QString::fromUtf8(topic.caption));
    connect(PageControl2, &QTabBar::currentChanged, this, [this] {
        if (!selectingTopicTab_) emit topicTabChosen();
    });

    Web = new HelpBrowser;
    Web->setObjectName(QStringLiteral("Web"));
    connect(Web, &HelpBrowser::NavigateComplete, this, &HelpPanel::navigationCompleted);
    QFrame* panel20 = BevelPanel("Panel20", QFrame::Sunken, 1, Web);
    QFrame* panel18 = BevelPanel("Panel18", QFrame::Raised, 2, panel20);

    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("Panel17"));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(3, 3, 3, 3);
    column->setSpacing(0);
    column->addWidget(PageControl2);
    column->addWidget(panel18, 1);
    return area;
}

QWidget* HelpPanel::BuildMakerColumn() {
    Panel19 = new QWidget;
    Panel19->setObjectName(QStringLiteral("Panel19"));
    Panel19->setFixedWidth(255);
    MakeSilver(Panel19);

    auto* panel15 = new QFrame(Panel19);
    panel15->setObjectName(QStringLiteral("Panel15"));
    panel15->setFrameShape(QFrame::Panel);
    panel15->setFrameShadow(QFrame::Sunken);
    panel15->setLineWidth(2);
    panel15->setGeometry(6, 8, 243, 209);
    auto* emblem = new QLabel(panel15);
    emblem->setObjectName(QStringLiteral("Image1"));
    emblem->setGeometry(4, 4, 236, 200);
    emblem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    emblem->setPixmap(ProgramPicture(QStringLiteral(":/emblem/EMBLEM"), emblem));

    ClickableLabel* site = nullptr;
    ClickableLabel* mail = nullptr;
    ContactPanel(Panel19, site, mail);
    connect(site, &ClickableLabel::clicked, this, &HelpPanel::siteLinkClicked);
    connect(mail, &ClickableLabel::clicked, this, &HelpPanel::mailLinkClicked);

    QStringList lines;
    for (const char* line : maker::Advertisement) lines << QString::fromUtf8(line);
    SecretPanel1 = new ScrollingText(lines, 50, Panel19);
    SecretPanel1->setObjectName(QStringLiteral("SecretPanel1"));
    SecretPanel1->setGeometry(8, 320, 241, 26);
    Panel19->installEventFilter(this);
    return Panel19;
}

bool HelpPanel::eventFilter(QObject* watched, QEvent* event) {
    // The advertisement grows downward with the window.
    if (watched == Panel19 && event->type() == QEvent::Resize)
        SecretPanel1->setGeometry(8, 320, 241, std::max(26, Panel19->height() - 320 - 8));
    return QWidget::eventFilter(watched, event);
}

void HelpPanel::SelectTopicTab(int n) {
    selectingTopicTab_ = true;
    PageControl2->setCurrentIndex(n);
    selectingTopicTab_ = false;
}

void HelpPanel::ShowPage(int n) { Web->Navigate(FromCp1251(ProgramFile(programDir_, {"help", kTopics[n].page}))); }

void HelpPanel::ShowTopic(int n) {
    SelectTopicTab(n);
    ShowPage(n);
}

void HelpPanel::ShowSelectedTopic() { ShowPage(PageControl2->currentIndex()); }

void HelpPanel::FollowTopicLink(const QString& url) {
    const std::string reported = ToCp1251(url);
    // Five separate tests: a URL equals at most one target.
    for (int n = 0; n < kTopicCount; ++n) {
        const std::string target = programDir_ + "help" + kPathSeparator + static_cast<char>('0' + n);
        if (reported == target) ShowTopic(n);
    }
}
