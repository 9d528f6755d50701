#pragma once

#include <QApplication>

namespace Platform {

// The program's QApplication: an exception that an event handler lets out is
// reported (ReportCurrentException) and the event counts as not handled,
// instead of unwinding through Qt and ending the program without a word.
class CApplication : public QApplication {
public:
    CApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace Platform
