/*
 * A single process-wide notifier stores the chosen units and broadcasts them, and each Units menu
 * both drives it and follows it. Picking a menu item calls Change, which saves and emits only when
 * the units differ from the stored ones. The signal then checks the matching item in every menu
 * that AddUnitsMenu built, so several menu bars stay in step.
 */
#include "u_units_menu.h"

#include "u_units_setting.h"

#include <QActionGroup>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>

TUnitsNotifier& TUnitsNotifier::Instance() {
    // A function-local static built on first use, so every window connects to the same object.
    static TUnitsNotifier notifier;
    return notifier;
}

void TUnitsNotifier::Change(Units units) {
    // Equal units are skipped, so no needless save happens and no signal is sent.
    if (units == StoredUnits())
        return;
    SaveUnits(units);
    emit unitsChanged(units);
}

Units CurrentUnits() {
    return StoredUnits();
}

Units LocaleUnits() {
    QLocale locale = QLocale::system();
    // The C locale counts as inches even if it reports the metric system.
    bool metric =
        locale.language() != QLocale::C && locale.measurementSystem() == QLocale::MetricSystem;
    return metric ? Units::Millimetres : Units::Inches;
}

QMenu* AddUnitsMenu(QMenuBar* menuBar) {
    QMenu* units = menuBar->addMenu("Units");
    units->menuAction()->setObjectName("miUnits");
    // The exclusive group unchecks the other item whenever one is checked.
    auto* group = new QActionGroup(units);
    QAction* inches = units->addAction("Inches");
    inches->setObjectName("miInches");
    QAction* millimetres = units->addAction("Millimetres");
    millimetres->setObjectName("miMillimetres");
    for (QAction* item : {inches, millimetres}) {
        item->setCheckable(true);
        group->addAction(item);
    }
    auto check = [inches, millimetres](Units shown) {
        (shown == Units::Inches ? inches : millimetres)->setChecked(true);
    };
    check(CurrentUnits());
    TUnitsNotifier& notifier = TUnitsNotifier::Instance();
    // The menu is the context object, so this connection ends when the menu is destroyed.
    QObject::connect(&notifier, &TUnitsNotifier::unitsChanged, units, check);
    QObject::connect(inches, &QAction::triggered, units,
                     [] { TUnitsNotifier::Instance().Change(Units::Inches); });
    QObject::connect(millimetres, &QAction::triggered, units,
                     [] { TUnitsNotifier::Instance().Change(Units::Millimetres); });
    return units;
}
