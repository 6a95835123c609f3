#pragma once

// The Qt side of the maker's system routines: hints, text conversion and bold labels.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QAction;
class QApplication;
class QLabel;
class QPlainTextEdit;
class QWidget;

// The Qt side of the maker's system routines.

inline QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string FromQt(const QString& text) {
    return text.toStdString();
}

// Cents in the currency format of the user's locale: "$86.40", "86,40 €".
std::string LocaleMoneyText(int64_t cents);

// The program-wide hint switch: while it is off, no control shows its hint.
bool HintsShown();

// Installs the filter that holds back hints while the switch is off.
void InstallHintFilter(QApplication& app);

// Sets the hint switch and the check marks of a window's "Show" and "Hide" items.
void SetHints(QAction* show, QAction* hide, bool state);

// A bold label sized to its text; `pixelSize` 0 keeps the font's size.
QLabel* MakeBoldLabel(QWidget* parent, const QString& name, const QString& text, int pixelSize = 0);

// Makes a read-only memo refuse the mouse: a press or a double-click in it disables it,
// so that it starts no selection and places no caret, and it takes input again once
// the mouse has left it. It never takes the keyboard focus, and it keeps its colours
// while disabled.
void RefuseMouseInMemo(QPlainTextEdit* memo);

// Opens the licence page of this application in the default browser; false when no
// browser could be started.
bool ShowEULA();

// Opens a file or folder of this computer with the program that the desktop opens it with;
// false when none could be started.
bool OpenLocalFile(const QString& path);

// Opens the user guide, UserGuide.pdf in the first of `folders` that holds it (see
// DocumentFolders), with the program that opens PDF files. Says when it is in none of
// them, and names the file when no program could open it.
void ShowUserGuide(const std::vector<std::string>& folders);
