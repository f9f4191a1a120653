#pragma once
// The header panel of the export tab: lowered grey strips, each with its
// white caption and yellow value labels (Label1 … Label11 at their numbers),
// for the exchange file's header values, its layout figures and the
// documents of other kinds than payment orders with their counts.
#include <QFrame>
#include <string>

class LoadedFile;
class QLabel;

class HeaderPanel : public QFrame {
    Q_OBJECT
public:
    explicit HeaderPanel(QWidget* parent = nullptr);

    // The file as loaded, and nothing else: a value it lacks, or every value
    // after a failed load, is shown empty, never the former file's.
    void ShowFile(const LoadedFile& file);

    // The height that shows the first rows of strips whole, the panel's top edge included.
    int RowsHeight(int rows) const;

private:
    void SetValue(int label, const std::string& value);

    QLabel* HeaderLabels[12] = {};  // Label1 … Label11 at their numbers; [0] unused
    QLabel* OtherKindsLabel = nullptr;
};
