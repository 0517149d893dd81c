#include <QApplication>
#include <QTextStream>

#include "platform/settings.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quarnelle");
    settings::load();
    QTextStream(stdout) << "Settings: " << settings::filePath() << "\n";
    return 0;
}
