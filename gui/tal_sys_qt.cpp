/*
 * Gathers small Qt helpers for the windows. A process-wide switch, read by an application event
 * filter, swallows tooltips. Another filter keeps a memo from taking mouse presses while it looks
 * unchanged. The rest format money in the current locale, make bold labels, and open the licence,
 * local files and the user guide through tal_dialogs::OpenUrl.
 */
#include "tal_sys_qt.h"

#include "tal_dialogs.h"

#include "tal_docs.h"
#include "tal_web.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QUrl>

#include <optional>

namespace {

constexpr const char* kUserGuide = "UserGuide.pdf";

// Read by the hint filter on each tooltip event; set only by SetHints.
bool hintsShown = true;

// Swallows tooltip events while hints are switched off.
class HintFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!hintsShown && event->type() == QEvent::ToolTip)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// Disables its memo on a mouse press in it and enables it when the mouse leaves.
class MemoMouseRefusal : public QObject {
public:
    // Parented to the memo, so it is deleted with it.
    explicit MemoMouseRefusal(QPlainTextEdit* memo) : QObject(memo), memo_(memo) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        bool press = event->type() == QEvent::MouseButtonPress ||
                     event->type() == QEvent::MouseButtonDblClick;
        // Presses arrive at the viewport, so the press is swallowed there and the memo is
        // disabled. The memo's own Leave event enables it again.
        if (watched == memo_->viewport() && press) {
            memo_->setEnabled(false);
            return true;
        }
        if (watched == memo_ && event->type() == QEvent::Leave)
            memo_->setEnabled(true);
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit* memo_;
};

} // namespace

void RefuseMouseInMemo(QPlainTextEdit* memo) {
    memo->setFocusPolicy(Qt::NoFocus);
    QPalette colours = memo->palette();
    // Disabled colours are copied from the active ones, so the memo looks unchanged while a press
    // has disabled it.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::WindowText})
        colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
    memo->setPalette(colours);
    auto* refusal = new MemoMouseRefusal(memo);
    memo->viewport()->installEventFilter(refusal);
    memo->installEventFilter(refusal);
}

std::string LocaleMoneyText(int64_t cents) {
    // Cents become whole units before formatting: 12345 becomes 123.45, shown in the locale's
    // currency format.
    return FromQt(QLocale().toCurrencyString(static_cast<double>(cents) / 100));
}

bool HintsShown() {
    return hintsShown;
}

void InstallHintFilter(QApplication& app) {
    app.installEventFilter(new HintFilter(&app));
}

void SetHints(QAction* show, QAction* hide, bool state) {
    hintsShown = state;
    show->setChecked(state);
    hide->setChecked(!state);
}

QLabel* MakeBoldLabel(QWidget* parent, const QString& name, const QString& text, int pixelSize) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    // A pixel size of zero or less keeps the inherited size.
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    label->setFont(font);
    // Sized to its text here, so callers only need to move it.
    label->adjustSize();
    return label;
}

bool ShowEULA() {
    return tal_dialogs::OpenUrl(ToQt(LicenceAddress()));
}

bool OpenLocalFile(const QString& path) {
    // The path becomes a fully encoded file URL, since OpenUrl takes an already encoded address.
    return tal_dialogs::OpenUrl(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

void ShowUserGuide(const std::vector<std::string>& folders) {
    // Looks through the given folders. If the guide is not found, the user is told to reinstall.
    // If no program opens a found guide, the message shows its native path.
    std::optional<std::string> guide = FindDocument(kUserGuide, folders);
    if (!guide) {
        tal_dialogs::Message("Document not found - reinstall software");
        return;
    }
    QString path = ToQt(*guide);
    if (!OpenLocalFile(path))
        tal_dialogs::Message("No program to open \"" + QDir::toNativeSeparators(path) +
                             "\" was found. Install a PDF viewer, or open the file yourself.");
}
