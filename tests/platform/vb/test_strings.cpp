/*
 * Compares the VB string functions with expected results, row by row. The calls run while the
 * table is being built, and the loop then only compares the stored strings.
 */
#include <gtest/gtest.h>

#include "platform/vb/vb.h"

namespace {

TEST(VbStrings, TrimCaseAndSlices)
{
    struct Case {
        const char* what;
        QString actual;
        QString expected;
    };
    const QString s = "abcdef";
    // Positions count from 1, so Mid(s, 3, 2) of "abcdef" is "cd", and a start of 0 is read as 1.
    // Lengths are cut to what is there: Mid(s, 5, 10) gives "ef". Negative lengths give an empty
    // text.
    const std::vector<Case> cases = {
        {"Trim", vb::Trim("  a b  "), "a b"},
        {"Trim keeps tabs", vb::Trim(" \ta\n "), "\ta\n"},
        {"Trim all spaces", vb::Trim("   "), ""},
        {"LTrim", vb::LTrim("  a  "), "a  "},
        {"RTrim", vb::RTrim("  a  "), "  a"},
        {"UCase", vb::UCase(QString::fromUtf8("émile 9b")), QString::fromUtf8("ÉMILE 9B")},
        {"LCase", vb::LCase(QString::fromUtf8("ÉMILE 9B")), QString::fromUtf8("émile 9b")},
        {"Left", vb::Left(s, 2), "ab"},
        {"Left past end", vb::Left(s, 9), s},
        {"Left 0", vb::Left(s, 0), ""},
        {"Left negative", vb::Left(s, -1), ""},
        {"Right", vb::Right(s, 2), "ef"},
        {"Right past end", vb::Right(s, 9), s},
        {"Right negative", vb::Right(s, -3), ""},
        {"Mid to end", vb::Mid(s, 3), "cdef"},
        {"Mid", vb::Mid(s, 3, 2), "cd"},
        {"Mid first", vb::Mid(s, 1, 1), "a"},
        {"Mid last", vb::Mid(s, 6), "f"},
        {"Mid start past end", vb::Mid(s, 7), ""},
        {"Mid start past end with length", vb::Mid(s, 7, 2), ""},
        {"Mid length past end", vb::Mid(s, 5, 10), "ef"},
        {"Mid start 0", vb::Mid(s, 0, 2), "ab"},
        {"Mid length 0", vb::Mid(s, 2, 0), ""},
        {"Mid negative length", vb::Mid(s, 2, -1), ""},
        {"Mid of empty", vb::Mid("", 1), ""},
    };
    // Converted to std::string so that a failure prints readable text.
    for (const Case& c : cases)
        EXPECT_EQ(c.actual.toStdString(), c.expected.toStdString()) << c.what;
    EXPECT_EQ(vb::Len(s), 6);
    EXPECT_EQ(vb::Len(""), 0);
}

}  // namespace
