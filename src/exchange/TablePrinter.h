#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QPageRanges>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPicture;
class QPainter;
class QRectF;

// The rows a table prints: their texts and the background of each row. The
// printer reads a cell only when its page is printed.
class TableRows
{
public:
    virtual ~TableRows() = default;
    virtual int count() const = 0;
    // Row from 0 to count() - 1, column from 0.
    virtual QString cell(int row, int column) const = 0;
    // The fill of every cell of the row (see PrintColours; the stripe of
    // even rows counts rows from 1, so row 0 here is row number 1 there).
    virtual QColor background(int row) const = 0;
    // Whether the row's texts are a rule of dashes or a dot leader made to
    // run to the end of their column: they are cut there at the printout's
    // size, never set smaller.
    virtual bool leaders(int /*row*/) const { return false; }
};

// A ruled table of text on the pages of a print job: page headers (title,
// date, "Page N"), the column titles in a ruled box, and rows filled with
// their colours, breaking pages by itself. It knows nothing of what the rows
// mean: the ledger, the statistics and the statistics detail print through it.
//
// Positions are in points (1/72 inch) from the top left of the printable
// area, whatever the device's resolution; text is placed by its baseline,
// line n of a page having its baseline at n x lineHeight(). Every page is
// laid out, but only the pages of the page range are drawn, and the sheet
// is advanced only between drawn pages: page 2 of a range 2-3 goes on the
// first sheet. The painter is opened at the first drawn page, so a range
// beyond the last page starts no job at all.
//
// The page and line counters are the caller's to read and move: a caller
// prints its own blocks (the ledger's balances, the statistics' charts)
// between the engine's steps with the drawing calls below, which draw only
// on printed pages.
//
// Without a device (the second and third constructors) nothing is ever
// drawn: the same steps then only lay the table out, for the page count of
// a printout.
//
// A printout can be stopped at the start of a page it prints (see
// setPageStarted): nothing more is drawn, and the steps still to come
// return at once.
//
// Texts are measured and drawn by the part of them that is ever shown
// (ShownText::of): a cell of hundreds of megabytes prints its beginning.
// Every text printed in the table keeps to its column. A column title or a
// text cell too wide for its room is set in a smaller type, just small
// enough to fit, down to smallestSize(); one that does not fit even then is
// cut short with "…" in that type. A date or an amount is never cut: it is
// set as small as its cell needs. The page title does the same between the
// date and the page number.
class TablePrinter
{
public:
    // How the rows are ruled.
    enum class RowRules {
        // Grey rules, each where the settings ask: under every cell
        // (horizontal) and at the left edge and after every column
        // (vertical). The ledger and the statistics.
        Grid,
        // Black rules at the left edge and after every column of every row,
        // always, running 2 points lower than the grid's (as do the table
        // header's vertical rules), no rule between rows, and one closing
        // rule under the last row. The statistics detail.
        Columns,
    };

    struct Table
    {
        // One field per column, joined by ",": "10%" a share of the page
        // width, "1*" (and any field that reads as 0, missing fields too)
        // the width that the others leave less 25 points, each such column
        // the whole of it; a plain number, points.
        QString columnWidths;
        // The column titles joined by TAB; titles beyond the columns are not
        // printed.
        QString headerText;
        int columnCount = 0;
        // Columns from this one on are right-aligned, ending rightInset
        // points left of their right edge; those before it start 3 points in.
        // The right-aligned ones hold amounts.
        int firstRightAligned = 0;
        // The columns of dates (left-aligned, never cut).
        QList<int> dateColumns;
        double rightInset = 3;
        RowRules rules = RowRules::Grid;
        // For RowRules::Grid (the settings' choices).
        bool horizontalRules = false;
        bool verticalRules = false;
    };

    // Prints onto the device within the range (an empty range is every
    // page). The device must outlive the printer.
    TablePrinter(QPagedPaintDevice &device, const QFont &font, const QPageRanges &range = {});
    // Lays out pages of that printable size (points) without drawing.
    TablePrinter(const QSizeF &printableSize, const QFont &font);
    // Lays out the pages of the device without drawing on it, text measured
    // as the device measures it: the same page breaks as a printout onto it.
    struct LayoutOnly
    {
    };
    TablePrinter(LayoutOnly, const QPagedPaintDevice &device, const QFont &font);
    ~TablePrinter();
    TablePrinter(const TablePrinter &) = delete;
    TablePrinter &operator=(const TablePrinter &) = delete;

    // The font of a printout by the name its design gives ("Courrier",
    // "Monaco"), a fixed-pitch face of this system under that name.
    static QFont printFont(const QString &family, int pointSize);

    // ---- What the pages show ------------------------------------------------

    void setTitle(const QString &title) { m_title = title; }
    // The date of the page header; today's, short form of the current
    // locale, unless set.
    void setDate(const QString &date) { m_date = date; }
    void setTable(const Table &table) { m_table = table; }

    // ---- The steps of a printout -------------------------------------------

    // Title in bold, date at the left, "Page N" ending 10 points from the
    // right edge, all on line 1; then the line counter is
    // kLineAfterPageHeader. The title is centred on the page when it stays
    // kTitleClearance points clear of the date and of the page number;
    // otherwise it is centred in the room between them, set smaller to fit
    // it, down to smallestSize(), then cut short with "…".
    void printPageHeader();
    static constexpr double kTitleClearance = 10;
    static constexpr int kLineAfterPageHeader = 3;
    // The next page, with its page header. The rows break pages this way
    // (and then add the table header); a caller's own block that does not
    // fit in what is left of a page does the same.
    void breakPage();
    // The column titles centred in a box ruled with a 2-point pen, on the
    // current line, each inside the box's rules: one too wide for them is
    // set smaller, then cut short with "…"; then one line further.
    void printTableHeader();
    // The rows, one line each: before each row, when its baseline would fall
    // below the page, a new page with its page header and table header.
    // Only the first `columns` columns of each row are printed when given
    // (the header keeps all of them). Nothing at all without rows.
    void printRows(const TableRows &rows, std::optional<int> columns = std::nullopt);

    // Prints the document (the steps above, through `document`) that many
    // times in one job, each copy from page 1 on sheets of its own: the
    // copies of a printer that does not make them itself.
    void printCopies(int copies, const std::function<void()> &document);

    // Ends the printout: the job is complete once this returns true; false
    // when the device could not be painted on or written.
    bool finish();

    // Called as each page that is printed starts, before anything is drawn
    // on it; when it answers false the printout stops there. It may run the
    // event loop: the rows and the device must stay as they are meanwhile.
    void setPageStarted(std::function<bool()> pageStarted) { m_pageStarted = std::move(pageStarted); }
    bool stopped() const { return m_stopped; }
    // Whether the job was opened on the device: something was drawn.
    bool begun() const { return m_begun; }

    // ---- Counters -------------------------------------------------------------

    int page() const { return m_page; }
    int line() const { return m_line; }
    void setLine(int line) { m_line = line; }
    // Whether the current page is drawn.
    bool isPrinted() const;

    // ---- Measures and drawing, in points ---------------------------------------

    double pageWidth() const { return m_pageSize.width(); }
    double pageHeight() const { return m_pageSize.height(); }
    double lineHeight() const;
    double textWidth(const QString &text) const;
    bool bold() const { return m_bold; }
    void setBold(bool bold) { m_bold = bold; }
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour) { m_colour = colour; }
    double penSize() const { return m_penSize; }
    void setPenSize(double size) { m_penSize = size; }

    // Each draws in the current state, and only on a printed page.
    void drawText(const QString &text, double x, double baseline);
    void drawLine(double x1, double y1, double x2, double y2);
    void fillRect(double x, double y, double width, double height);
    // What the picture recorded within (0, 0) and `source` (in its own
    // units), scaled into the target; what lies outside is not drawn.
    void drawPicture(const QRectF &target, const QPicture &picture, const QSizeF &source);

    // ---- The layout rules ------------------------------------------------------

    // The smallest type a title or a text cell is set in before it is cut
    // short: this share of the printout's size, 4.5 points at the 9 of every
    // printout. Low enough that at the ledger's and the detail's default
    // widths, on A4 and Letter, every column title and every type and
    // category name of the default settings prints whole ("Progressive
    // Balance" needs 4.8 points on A4), high enough to be read.
    static constexpr double kSmallestShare = 0.5;
    double smallestSize() const;

    // Widths of the columns in whole points for a page of that width.
    static QList<int> columnWidths(const QString &widths, int columns, double pageWidth);

    // x of the left edge of the table.
    static constexpr double kLeft = 15;

private:
    // The painter on the current page, opening the job or advancing the
    // sheet when the page changed since the last drawing; nullptr when the
    // page is not printed or the device refused to be painted on.
    QPainter *painterForPage();
    const QFontMetricsF &metrics() const;
    // The text cut short to at most that width (points), ending with "…".
    QString elided(const QString &text, double room) const;
    // A text as it fits a room (points) in the current type or smaller: a
    // size from the current one down to `smallest` that it fits whole in,
    // else cut short with "…" at `smallest`; with no smallest size (0) it
    // is never cut and goes as small as it must.
    struct Fitted
    {
        QString text;
        QFont font;
        double width = 0;
    };
    Fitted fitted(const QString &shown, double room, double smallest) const;
    // Width in points of a text in that font, as the device measures it.
    double widthIn(const QString &text, const QFont &font) const;
    void drawGridRule(double x1, double y1, double x2, double y2);
    void drawTextInFont(const QString &text, double x, double baseline, const QFont &font);
    enum class CellText {
        Text,    // smaller, down to the smallest size, then cut
        Whole,   // a date or an amount: as small as it must
        Leaders, // cut at the printout's size
    };
    // A row's cell text, from x in a column of that width, the amounts
    // right-aligned.
    void drawCell(const QString &text, double x, int width, bool rightAligned, CellText kind, double baseline);

    void setMeasures(const QPaintDevice &device);

    QPagedPaintDevice *m_device = nullptr;
    // What text is measured on: the device, or a 72-dpi image without one.
    const QPaintDevice *m_measureDevice = nullptr;
    QPageRanges m_range;
    std::unique_ptr<QPainter> m_painter;
    std::function<bool()> m_pageStarted;
    bool m_failed = false;
    bool m_stopped = false;
    bool m_begun = false;
    int m_sheetPage = 0; // page on the sheet in hand, 0 before the first
    double m_scaleX = 1;
    double m_scaleY = 1;
    QSizeF m_pageSize;

    QFont m_plainFont;
    QFont m_boldFont;
    std::unique_ptr<QFontMetricsF> m_plainMetrics;
    std::unique_ptr<QFontMetricsF> m_boldMetrics;

    QString m_title;
    QString m_date;
    Table m_table;

    int m_page = 1;
    int m_line = 1;
    bool m_bold = false;
    double m_penSize = 1;
    QColor m_colour = Qt::black;
};
