#pragma once

#include <QObject>

class QSocketNotifier;

namespace zorp::launch {

// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) brought into the event
// loop: the handler only writes the signal's number into a pipe, which the loop reads. A
// signal that was ignored when the program started stays ignored. One instance at a time.
// The signals are caught in session_end_signals_posix.cpp; Windows sends none of them.
// Catches the signals now, before there is an event loop to hear them: what arrives while
// start-up still runs waits in the pipe. SessionEndSignals catches them too where this was
// not called.
void CatchSessionEndSignals();

class SessionEndSignals : public QObject {
    Q_OBJECT
public:
    // Catches the signals at once; they wait until Listen().
    SessionEndSignals();
    ~SessionEndSignals() override;

    void Listen();

signals:
    // Once the receivers have returned, the program ends as the signal would have ended it.
    void Received(int signal);

private:
    void ReadSignal();

    QSocketNotifier *notifier_ = nullptr;
};

} // namespace zorp::launch
