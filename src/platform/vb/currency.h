#pragma once
// VB's Currency: a 64-bit count of ten-thousandths, so money adds up without binary fractions.
//
// Where VB would raise Overflow, results saturate at min()/max(); dividing by zero saturates by the
// sign of the dividend (0 / 0 gives 0) and NaN gives 0. Every rounding here is half away from zero:
// VB itself rounds Currency half to even in CInt/CLng, but amounts on our forms and reports were
// always meant as "2.345 → 2.35", so that is what arithmetic and round() do.
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <compare>
#include <concepts>
#include <limits>
#include <optional>

namespace vb {

class Currency {
public:
    static constexpr qint64 TicksPerUnit = 10000;

    constexpr Currency() = default;

    // Whole units: Currency(12) is 12.0000.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    explicit constexpr Currency(T units) : m_ticks(saturate(static_cast<__int128>(units) * TicksPerUnit))
    {
    }

    // Rounded to four places, half away from zero, after taking the double to 15 significant
    // digits so that 2.00005 (stored as 2.0000499999…) still becomes 2.0001.
    explicit Currency(double value);

    static constexpr Currency fromTicks(qint64 ticks)
    {
        Currency c;
        c.m_ticks = ticks;
        return c;
    }

    // Plain decimal text: optional sign, digits, optional point and digits ("1234.5", "-.5", "7.").
    // Blanks around it are ignored; digits past the fourth place are rounded half away from zero.
    // No exponent, no thousands separators. Anything else, or a value out of range, gives nullopt.
    static std::optional<Currency> fromText(QStringView text);

    static constexpr Currency max() { return fromTicks(std::numeric_limits<qint64>::max()); }
    static constexpr Currency min() { return fromTicks(std::numeric_limits<qint64>::min()); }

    constexpr qint64 ticks() const { return m_ticks; }
    double toDouble() const;

    // Shortest plain decimal: "1234.5", "0", "-12.25". Goes into SQL as bound text, so never
    // grouped and never locale-dependent.
    QString toText() const;

    // Half away from zero to 0..4 places; places outside that range are clamped.
    Currency round(int places) const;

    constexpr Currency operator-() const { return fromTicks(saturate(-static_cast<__int128>(m_ticks))); }

    Currency& operator+=(Currency o)
    {
        m_ticks = saturate(static_cast<__int128>(m_ticks) + o.m_ticks);
        return *this;
    }
    Currency& operator-=(Currency o)
    {
        m_ticks = saturate(static_cast<__int128>(m_ticks) - o.m_ticks);
        return *this;
    }
    template <std::integral T>
    Currency& operator*=(T n)
    {
        m_ticks = saturate(static_cast<__int128>(m_ticks) * static_cast<__int128>(n));
        return *this;
    }
    Currency& operator*=(double factor);
    template <std::integral T>
    Currency& operator/=(T n)
    {
        m_ticks = divide(m_ticks, static_cast<__int128>(n));
        return *this;
    }
    Currency& operator/=(double divisor);

    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    template <std::integral T>
    friend Currency operator*(Currency a, T n) { return a *= n; }
    template <std::integral T>
    friend Currency operator*(T n, Currency a) { return a *= n; }
    friend Currency operator*(Currency a, double f) { return a *= f; }
    friend Currency operator*(double f, Currency a) { return a *= f; }
    template <std::integral T>
    friend Currency operator/(Currency a, T n) { return a /= n; }
    friend Currency operator/(Currency a, double d) { return a /= d; }

    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend constexpr bool operator==(Currency, Currency) = default;

private:
    static constexpr qint64 saturate(__int128 v)
    {
        if (v > std::numeric_limits<qint64>::max())
            return std::numeric_limits<qint64>::max();
        if (v < std::numeric_limits<qint64>::min())
            return std::numeric_limits<qint64>::min();
        return static_cast<qint64>(v);
    }
    static qint64 divide(qint64 ticks, __int128 n);

    qint64 m_ticks = 0;
};

}  // namespace vb
