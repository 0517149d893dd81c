/*
 * Runs vb::Val and vb::IsNumeric over tables of inputs and compares each result with the expected
 * one. The two functions differ in strictness: Val takes the number a text starts with and gives 0
 * when there is none, while IsNumeric accepts a text only when all of it is a number. The loops
 * stream the input into the failure message, so a failing row can be told from the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/vb/vb.h"

namespace {

TEST(VbVal, ReadsTheLeadingNumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double expected;
    };
    // A four-digit hex value wraps at 16 bits: &HFFFF is 65535 - 65536 = -1, and a trailing &
    // keeps it at 65535. Eight digits wrap at 32 bits, and nine no longer wrap.
    const std::vector<Case> cases = {
        {"  12 34abc", 1234},
        {" 1615 198th Street N.E.", 1615198},
        {"\t\n42", 42},
        {"- 5", -5},                // blanks go before anything is read
        {"+7", 7},
        {"1.2.3", 1.2},
        {"-.5x", -0.5},
        {"1,000", 1},
        {"$5", 0},
        {"--5", 0},
        {"abc", 0},
        {"", 0},
        {".", 0},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"2.5D2", 250},
        {"1e", 1},                  // a bare exponent mark ends the number
        {"1e+x", 1},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0},
        {"0.0000e99999999999", 0},
        {"&HFF", 255},
        {"&hff", 255},
        {"&HFFFF", -1},             // VB reads it as a 16-bit Integer
        {"&H8000", -32768},
        {"&HFFFF&", 65535},
        {"&H10000", 65536},
        {"&H7FFFFFFF", 2147483647},
        {"&HFFFFFFFF", -1},
        {"&H100000000", 4294967296.0},
        {"&O17", 15},
        {"& o 1 7", 15},
        {"&H", 0},
        {"&HG", 0},
        {"-&HFF", 0},
        {"5&H", 5},
    };
    // EXPECT_EQ compares doubles exactly, so 1.2 and 0.01 must come out as the very values of the
    // literals.
    for (const Case& c : cases)
        EXPECT_EQ(vb::Val(QString::fromLatin1(c.text)), c.expected) << c.text;
    // Needs its own check because -0.0 == 0.0 holds, so a row in the table could not see the sign.
    EXPECT_FALSE(std::signbit(vb::Val("-0")));
}

TEST(VbIsNumeric, Text)
{
    struct Case {
        const char* text;
        bool numeric;
    };
    // Blanks may surround the number but not split it: "1 2" fails here although Val drops inner
    // blanks. Commas must stand between digits, before the point.
    const std::vector<Case> cases = {
        {"12", true},
        {" 12 ", true},
        {"\t7\r\n", true},
        {"-3.5", true},
        {"+.5", true},
        {"5.", true},
        {"1,234.5", true},
        {"1,2", true},              // VB does not check the grouping
        {"1e3", true},
        {"1.5E-3", true},
        {"2D2", true},
        {"&HFF", true},
        {"", false},
        {"   ", false},
        {"12abc", false},
        {"abc", false},
        {".", false},
        {"-", false},
        {"1e", false},
        {"1e+", false},
        {",123", false},
        {"123,", false},
        {"1,,2", false},
        {"1.2,5", false},
        {"1.2.3", false},
        {"1 2", false},
        {"- 5", false},
        {"$5", false},
        {"&H", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::IsNumeric(QString::fromLatin1(c.text)), c.numeric) << '"' << c.text << '"';
}

TEST(VbIsNumeric, Variants)
{
    struct Case {
        QVariant value;
        bool numeric;
    };
    // A null value is not numeric even when its type is int. Strings and byte arrays are judged by
    // their text.
    const std::vector<Case> cases = {
        {QVariant(), false},
        {QVariant(QMetaType::fromType<int>()), false},  // an SQL NULL
        {QVariant(QString()), false},
        {QVariant(3), true},
        {QVariant(2.5), true},
        {QVariant(true), true},
        {QVariant(qulonglong(1)), true},
        {QVariant::fromValue(vb::Currency(1)), true},
        {QVariant(QString(" 1,234 ")), true},
        {QVariant(QByteArray("-7")), true},
        {QVariant(QString("x")), false},
        {QVariant(QDate(2026, 3, 5)), false},
        {QVariant(QStringList{"1"}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::IsNumeric(c.value), c.numeric) << c.value.typeName() << ' ' << c.value.toString().toStdString();
}

}  // namespace
