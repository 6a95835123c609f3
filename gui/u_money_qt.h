#pragma once

// The Qt side of prices: the money format of a locale, as the core reads and writes it.

#include "u_money.h"

#include <QLocale>

// How `locale` writes money, as QLocale::toCurrencyString writes it: its sign, before or
// after the amount and with what between them, its decimal separator and its thousands
// separator (none where the locale leaves groups out).
MoneyFormat LocaleMoneyFormat(const QLocale& locale = QLocale());
