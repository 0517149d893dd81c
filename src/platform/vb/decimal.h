#pragma once
// Internal to the VB helpers: a number as decimal digits, so rounding happens on the digits a user
// would write rather than on a binary approximation of them.
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <string>

namespace vb::detail {

struct Decimal {
    bool negative = false;
    std::string digits;  // '0'..'9', no leading or trailing zeros; empty means zero
    int exponent = 0;    // value = digits × 10^exponent

    bool isZero() const { return digits.empty(); }
};

// A finite double taken to 15 significant digits, as VB does before formatting.
Decimal fromDouble(double v);
Decimal fromInteger(qint64 v);
Decimal fromTicks(qint64 ticks);  // ten-thousandths

// Keeps `places` digits after the point, half away from zero.
void roundHalfAway(Decimal& d, int places);

// Whole number of ten-thousandths; nullopt when out of qint64. Digits past the fourth place are
// dropped, so round first.
std::optional<qint64> toTicks(const Decimal& d);

// The integer and fraction digits of d as text; fraction padded with zeros to `places` digits
// (d must already be rounded to at most that many places). intDigits is empty for zero.
void split(const Decimal& d, int places, std::string& intDigits, std::string& fracDigits);

// A double to the nearest integer, half away from zero, ignoring binary noise below 15
// significant digits; used for Currency arithmetic with double operands. nullopt for NaN and for
// results outside qint64.
std::optional<qint64> roundToInteger(long double v);

// Numeric text as IsNumeric accepts it (blanks around, sign, commas between integer digits, point,
// exponent, &H/&O). nullopt when the text is not a complete number.
std::optional<double> parseNumericText(QStringView text);

}  // namespace vb::detail
