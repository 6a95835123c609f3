/*
 * Sets up the application object: the program's icon from resources at seven sizes, tooltip
 * colours chosen for contrast, and a font engine picked under Wine. The notify override catches
 * standard exceptions escaping event handlers. Those errors, and any a handler passes to
 * ReportError, go to the trap set with SetErrorTrap, or to standard error when none is set.
 */
#include "u_application.h"

#include "tal_sysinfo.h"

#include <QColor>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include <iostream>

namespace {

// The relative luminance of a colour on a screen (sRGB), from 0 for black to 1 for white.
double Luminance(const QColor& colour) {
    auto channel = [](double value) {
        // Each sRGB channel in 0 to 1 is made linear, by a division below the threshold and by the
        // power curve above it; the weights then add the channels by how bright each looks.
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    double la = Luminance(a);
    double lb = Luminance(b);
    // The order of the arguments does not matter; the ratio runs from 1 for equal colours to 21
    // for black on white, as (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The WCAG threshold for normal text.
constexpr double kReadableContrast = 4.5;
const QColor kPaleYellow(255, 255, 225);

} // namespace

QIcon AppIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/trayloft/trayloft_%1.png").arg(size), QSize(size, size));
    return icon;
}

QPalette ReadableToolTips(QPalette tips) {
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QColor base = tips.color(group, QPalette::ToolTipBase);
        QColor text = tips.color(group, QPalette::ToolTipText);
        bool light = Luminance(base) > Luminance(text);
        // A group is kept only with the lighter background and enough contrast; light text on dark
        // is replaced even when it reads well.
        if (light && Contrast(base, text) >= kReadableContrast)
            continue;
        // The background stays if black text reads on it; else pale yellow.
        if (Contrast(base, Qt::black) < kReadableContrast)
            base = kPaleYellow;
        tips.setColor(group, QPalette::ToolTipBase, base);
        // The tooltip's style may draw with any of these.
        for (auto role : {QPalette::ToolTipText, QPalette::WindowText, QPalette::Text})
            tips.setColor(group, role, Qt::black);
    }
    return tips;
}

void ChooseFontEngine() {
    // A platform the user already set wins.
    if (tal_sysinfo::RunsUnderWine() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(AppIcon());
    QToolTip::setPalette(ReadableToolTips(QToolTip::palette()));
}

void TApplication::SetErrorTrap(ErrorTrap trap) {
    trap_ = std::move(trap);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(receiver, error);
    }
    // After a caught error the event counts as not handled.
    return false;
}

void TApplication::ReportError(QObject* sender, const std::exception& error) {
    // The cast gives null with a plain QApplication or no application object, and the message then
    // goes to standard error.
    auto* app = dynamic_cast<TApplication*>(QApplication::instance());
    if (app != nullptr && app->trap_)
        app->trap_(sender, error);
    else
        std::cerr << error.what() << '\n';
}
