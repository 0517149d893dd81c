#pragma once
// REPLACED BY THE MAIN WINDOW mdiMainMenu: a bare main window with the caption and the status
// panel that start-up gives the real one, so the program can be started and signed on to until
// the main window is built. Nothing else is on it.
#include <QMainWindow>

#include "platform/session.h"

class QLabel;

namespace modHeartStart {

class PlaceholderMainWindow : public QMainWindow {
    Q_OBJECT
public:
    PlaceholderMainWindow();
    static PlaceholderMainWindow& Default() { return session::instance<PlaceholderMainWindow>(); }

    // The window's load: the caption is the signed-on user's name in parentheses.
    void Form_Load(const QString& employeeName);

    // The first panel of the status bar.
    void setStatusPanel1(const QString& text);
    QString StatusPanel1() const;

private:
    QLabel* m_panel1 = nullptr;
};

}  // namespace modHeartStart
