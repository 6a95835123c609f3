#include "tal_sys_qt.h"

#include "tal_dialogs.h"

#include "tal_web.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace {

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

} // namespace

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
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    label->setFont(font);
    label->adjustSize();
    return label;
}

bool ShowEULA() {
    return tal_dialogs::OpenUrl(ToQt(LicenceAddress()));
}
