/*
 * Builds a MoneyFormat from a QLocale. The sign, decimal point and group separator come straight
 * from the locale. The sign's side and the text between sign and amount are read from the locale's
 * own currency text for 1.
 */
#include "u_money_qt.h"

#include "tal_sys_qt.h"

MoneyFormat LocaleMoneyFormat(const QLocale& locale) {
    MoneyFormat format;
    format.sign = FromQt(locale.currencySymbol());
    format.point = FromQt(locale.decimalPoint());
    if (!(locale.numberOptions() & QLocale::OmitGroupSeparator))
        format.group = FromQt(locale.groupSeparator());
    // What stands between the sign and the amount, seen in the locale's own text of 1.
    QString one = locale.toCurrencyString(1.0);
    QString amount = locale.toString(1.0, 'f', 2);
    QString sign = locale.currencySymbol();
    qsizetype at = one.indexOf(amount);
    // With no sign, or an amount not found in that text, the side and gap are left at their
    // defaults.
    if (sign.isEmpty() || at < 0)
        return format;
    qsizetype signAt = one.indexOf(sign);
    format.signFirst = signAt >= 0 && signAt < at;
    format.gap =
        FromQt(format.signFirst ? one.mid(signAt + sign.size(), at - signAt - sign.size())
                                : one.mid(at + amount.size(), signAt - at - amount.size()));
    return format;
}
