/*
 * Sets the application's style, default font and default locale, and makes or scales fonts whose
 * sizes are held in pixels. applyProgramLook needs an existing QApplication; the font functions
 * change only the font they are given or return.
 */
#include "platform/ui/look.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QLocale>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>

#include "platform/program_log.h"

namespace ui {

const char* programFontFamily() { return "DejaVu Sans"; }

// 9 points become 12 pixels, and 8 points (10.67) become 11. The floor of 1 is there because Qt
// rejects a pixel size of 0.
void setPoints(QFont& f, double points) { f.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0)))); }

QFont programFont(double points)
{
    QFont f(programFontFamily());
    f.setStyleHint(QFont::SansSerif);
    setPoints(f, points);
    return f;
}

QFont scaledFont(QFont f, double factor)
{
    // pixelSize() is -1 for a font sized in points, which then takes the other branch.
    if (f.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * factor))));
    else
        f.setPointSizeF(f.pointSizeF() * factor);
    return f;
}

void applyProgramLook()
{
    if (QStyle* fusion = QStyleFactory::create("Fusion"))
        QApplication::setStyle(fusion);
    // Pixels, not points: a point size grows with the display's DPI setting, and the windows'
    // fixed sizes do not.
    QFont font(programFontFamily());
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    QLocale::setDefault(QLocale::c());
    // QFontInfo reports the font Qt really matched, whereas QFont would only repeat the requested
    // family.
    const QString found = QFontInfo(font).family();
    if (found.compare(programFontFamily(), Qt::CaseInsensitive) != 0)
        programlog::write("start-up", "font", QString("The font %1 is not installed; %2 is used, and some windows may not fit.")
                                                   .arg(programFontFamily(), found));
}

}  // namespace ui
