#pragma once
// What every program of the suite does with its window system before its
// first window: the wheel turns a value only in the control the clerk is
// typing into, and Qt's own texts (file dialogs, Yes/No buttons) are Czech
// like the rest of the suite; the dialogs learn the system's caption height.

class QApplication;
class QCoreApplication;
class QTranslator;

namespace ui {

// Installs the wheel guard and the Czech translations on the application and
// hands the style's title-bar height to the dialogs' window metrics.
void PrepareWindowSystem(QApplication& app);

// From now on a combo box or spin box without the focus leaves the wheel
// to the window under it (the scrolled editor or table), and no longer
// takes the focus from the wheel. Installing it again changes nothing.
void IgnoreWheelUnlessFocused(QApplication& app);

// Qt's Czech texts from its translations folder; null when they are not
// installed (Qt then speaks English). The translator belongs to the app.
QTranslator* InstallCzechQtTranslations(QCoreApplication& app);

}  // namespace ui
