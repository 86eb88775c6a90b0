#pragma once

#include <QString>

namespace ketora {

struct ChildBill;

// The result list of a billing run, as text.

// The header: 26 spaces, then "Hours   CoPay  Overtime  SubPay".
QString resultHeaderLine();
// A child's line: a space, the first 12 characters of "last name, first name", a tab, the
// hours to one decimal ("00.0", halves up), then the care, the extras and the subsidy in
// currency format filling 9, 10 and 10 characters. `ketora-cli bill` prints it as it stands.
QString resultLine(const ChildBill &child);

// A line of the result list as a list in a fixed-pitch font shows it: the header and the
// children's lines in the same columns, the name first and the hours and each amount
// right-aligned under its heading, whatever the length of the name or of the amounts (up to
// $99,999.99). Other lines (the blank ones, the totals) stand as they are.
QString resultLineInColumns(const QString &line);

} // namespace ketora
