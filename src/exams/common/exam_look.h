#pragma once
// The result windows' one look: the colours their pages, panels and captions are drawn in, named
// once here, and the few ways a control takes them. A window names the colour it wants by the
// role it plays (a page, a heading, a row name), never by a value of its own.
#include <QColor>
#include <QPalette>

class QLabel;
class QWidget;

namespace exams::look {

inline const QColor kPage(62, 118, 210);          // the blue ground of the detail pages
inline const QColor kNavy(0, 0, 128);             // the framed panels (Holter, stress echo)
inline const QColor kBand(3, 119, 169);           // the treadmill's band captions
inline const QColor kCaption(255, 255, 0);        // captions and ticks on a blue ground
inline const QColor kHeading(192, 192, 0);        // the headings of the duplex grids
inline const QColor kRowName(255, 224, 192);      // a grid row's name
inline const QColor kBox(221, 221, 221);          // the entry boxes on a blue page
inline const QColor kFindings(128, 64, 0);        // the duplex findings band
inline const QColor kFindingsText(0, 255, 0);     // its text
inline const QColor kConclusion(107, 29, 40);     // the interpretation heading's text
inline const QColor kCyan(192, 255, 255);         // the dobutamine stage headings
inline const QColor kGreen(0, 255, 0);
inline const QColor kWhite(255, 255, 255);        // the treadmill protocol dialog's ground
inline const QColor kTitle(255, 255, 128);        // its title, on the band's blue
inline const QColor kChoice(255, 128, 128);       // its protocols' names

// Sets one colour of w's palette.
void paint(QWidget* w, QPalette::ColorRole role, const QColor& c);
// w filled with ground, its text in text (invalid: left as it is).
void fill(QWidget* w, const QColor& ground, const QColor& text = QColor());
// A label in a plain box on its own ground, black unless text is given.
void boxed(QLabel* l, const QColor& ground, const QColor& text = Qt::black);

}  // namespace exams::look
