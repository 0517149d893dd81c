#pragma once
// The main window's pictures, drawn in code: the six toolbar buttons, the nurse communication
// button and the window's icon.
#include <QIcon>
#include <QString>

namespace mainPictures {

// The picture of a toolbar button by its name ("tlbRequestEntry" …); a null icon for another name.
QIcon toolbarPicture(const QString& button);
QIcon communicationPicture();
QIcon windowIcon();

}  // namespace mainPictures
