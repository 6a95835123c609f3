#pragma once

// The message boxes, file dialogs, beep, clipboard and browser of the windows, behind one seam.

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

// Every box and dialog the windows show goes through here, so that tests can answer
// them. Without a seam installed, the real Qt dialogs are shown.
namespace tal_dialogs {

enum class Kind { Plain, Warning, Error };

// The answers a test gives in place of the user.
class Seam {
public:
    virtual ~Seam() = default;
    virtual void message(Kind kind, const QString& caption, const QString& text) = 0;
    // Returns the index of the button chosen, or -1 when the box was dismissed.
    virtual int question(const QString& caption, const QString& text, const QStringList& buttons,
                         int defaultButton) = 0;
    // Returns the chosen folder, or an empty text when cancelled.
    virtual QString folder(const QString& start) = 0;
    virtual void beep() = 0;
    // Returns whether the browser could be started with the address.
    virtual bool openUrl(const QString& address) = 0;
    // Returns the file chosen to write, or an empty text when cancelled.
    virtual QString saveFile(const QString& caption, const QString& start,
                             const QString& filter) = 0;
    // Stands for the print preview of what `paint` draws on `printer`.
    virtual void printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) = 0;
};

// Installs a seam (nullptr restores the real dialogs).
void SetSeam(Seam* seam);

// A plain box with the application name as caption and one OK button.
void Message(const QString& text);

// A box of the given kind and caption with one OK button.
void Message(Kind kind, const QString& caption, const QString& text);

// Asks a question with the buttons given, in order; returns the index of the one
// chosen, or -1 when the box was closed another way.
int Question(const QString& caption, const QString& text, const QStringList& buttons,
             int defaultButton);

// Asks "Yes" or "No"; true for Yes.
bool Confirm(const QString& text);

// The folder-selection dialog; an empty text when cancelled.
QString SelectFolder(QWidget* parent, const QString& start);

// The system beep.
void Beep();

// Opens a web address (already encoded) in the user's browser; false when the browser
// could not be started.
bool OpenUrl(const QString& address);

// The dialog that asks for a file to write, starting at the path `start`; an empty
// text when cancelled. `filter` is a Qt name filter ("PDF files (*.pdf)").
QString SaveFile(QWidget* parent, const QString& caption, const QString& start,
                 const QString& filter);

// The print preview of what `paint` draws on `printer`, from which the user prints.
void PrintPreview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter&)>& paint);

} // namespace tal_dialogs
