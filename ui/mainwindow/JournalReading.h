#pragma once
// The journal of the orders sent as a window reads it: on a worker thread, so
// that a journal of a large company's 400 days (hundreds of megabytes) never
// holds the window, once the file has been loaded and again whenever the
// journal has been written since it was read (by a run). Until it is read the
// documents sent before are not known: the check summary says so, and a
// command that must know them (an export, the register of payments) waits for
// the read with the window at work, and never goes on as if nothing had been
// sent. What is wrong with the journal is told once it is read, unless the
// window is busy or a box is up (the load tells it then, as it ends).
#include "core/sentorders/SentOrdersLookup.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

class LoadedDocuments;
class QWidget;
class WindowAtWork;

class JournalReading : public QObject {
    Q_OBJECT
public:
    // shown: the documents have been looked up anew, their marks are to be
    // shown. work: the window's, at work while a command waits for the read.
    // paintedFirst: a widget the window paints after a load or a run (its
    // status panel); a read begins once it has been painted, so that it does
    // not slow the window's drawing of what it shows now.
    JournalReading(LoadedDocuments& documents, WindowAtWork& work, QWidget* paintedFirst, std::function<void()> shown,
                   QObject* parent = nullptr);

    // Runs a look-up just begun (LoadedDocuments::LoadLookingUpLater).
    void Run(std::shared_ptr<SentOrdersLookup::Reading> reading);
    // Runs then once the documents are looked up in the journal as it is now
    // (DocumentsWindow::whenSentKnown).
    void WhenCurrent(std::function<void()> then);

private:
    void Taken(SentOrdersLookup::Reading& reading);
    // Begins reading the journal again where it has been written since it was read.
    void ReadAgainIfChanged();
    // The window may show a box now: it is not at work and no other box is up.
    bool MayTell() const;
    void TellProblem();
    void RunWaiting();

    LoadedDocuments& documents_;
    WindowAtWork& work_;
    QWidget* paintedFirst_;
    std::function<void()> shown_;
    std::vector<std::function<void()>> waiting_;  // the commands waiting for the read, in order
    bool atWork_ = false;                         // the window is at work for them
};
