#include "ui/mainwindow/ProblemsList.h"

#include "core/checks/CheckTexts.h"
#include "ui/base/TextCodec.h"
#include "ui/mainwindow/CheckColours.h"

ProblemsList::ProblemsList(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("ProblemsList"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setMargin(3);
    // Long messages wrap within the grid's width; the list is as tall as its lines.
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(QString::fromUtf8("Замечания проверки к документу в таблице"));
    setAutoFillBackground(true);
    hide();  // until a document with problems is shown
}

void ProblemsList::ShowProblems(const DocumentProblems& problems) {
    const std::vector<ProblemLine> lines = ProblemLines(problems);
    QStringList texts;
    bool errors = false;
    for (const ProblemLine& line : lines) {
        texts << FromCp1251(line.text);
        errors |= line.level == CheckLevel::Error;
    }
    setText(texts.join(QLatin1Char('\n')));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, errors ? kErrorColour : kWarningColour);
    setPalette(colours);
    setVisible(!lines.empty());
}
