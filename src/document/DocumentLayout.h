#pragma once

// Which lines and fields an account document of a given version has. The
// version is the number on the first line: -1 to -599 for the versioned
// layouts, the more negative the newer; 0 to 599 for the oldest layout, in
// which that number is the count of operations and no header precedes them.
// A line or field that a layout introduced exists in every later one.
struct DocumentLayout
{
    static constexpr int kCurrentVersion = -500;

    int version = kCurrentVersion;

    static bool accepted(long long version) { return version > -600 && version < 600; }

    bool versioned() const { return version < 0; }
    bool hasSortLine() const { return version <= -350; }
    bool hasColumnWidths() const { return version <= -180; }
    bool hasOrderField() const { return version <= -300; }
    // Amounts in file form and the balance lines read by their first field;
    // older layouts hold amounts in any notation and whole balance lines.
    bool fileFormAmounts() const { return version <= -224; }
    // Yearly lines with the day, twelve month marks and chosen months;
    // older ones hold one date a year.
    bool nineFieldYearly() const { return version <= -170; }
    // Position and size lines of the automatic-operation lists, statistics
    // and budget windows; of the statistics detail window.
    bool hasWindowSizes() const { return version <= -371; }
    bool hasDetailWindow() const { return version <= -381; }
    // The automatic month line holds the month; older ones a flag read
    // against the entry date.
    bool autoMonthIsMonth() const { return version <= -210; }
    bool hasBudget() const { return version <= -290; }
    // Categories written as two-letter codes.
    bool hasCategoryCodes() const { return version >= -279; }
    // Debit and credit cells to bring to the display form after reading.
    bool reformatsAmounts() const { return version > -210; }
};
