#pragma once

// The units every window measures in, and the "Units" menu that changes them.

#include "u_units.h"

#include <QObject>

class QMenu;
class QMenuBar;

// Tells every window when the units change, so that each shows its sizes in them at once.
class TUnitsNotifier : public QObject {
    Q_OBJECT
public:
    static TUnitsNotifier& Instance();

    // Stores the units and tells every window, when they differ from the stored ones.
    void Change(Units units);

signals:
    void unitsChanged(Units units);
};

// The units shown now: those of the settings store.
Units CurrentUnits();

// The units of the user's locale: millimetres where it measures in the metric system,
// inches elsewhere and for the untranslated "C" locale.
Units LocaleUnits();

// Adds "Units" > "Inches", "Millimetres" to the end of `menuBar`, checked as the units are
// now and following every change.
QMenu* AddUnitsMenu(QMenuBar* menuBar);
