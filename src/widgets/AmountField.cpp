#include "widgets/AmountField.h"

#include "numbers/WholeFigures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// QLineEdit keeps its text this far inside the style's contents area.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// The room QLineEdit takes for a text: its width rounded, a pixel more,
// and, aligned right, one more still for the cursor; with less it scrolls
// the text by the difference, and the sign goes.
int roomFor(const QString &text, const QFont &font)
{
    return qRound(QFontMetricsF(font).horizontalAdvance(text)) + 2;
}
} // namespace

AmountField::AmountField(QWidget *parent) : QLineEdit(parent) {}

QRect AmountField::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.marginsRemoved(textMargins())
        .adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
}

int AmountField::widthFor(const QString &text) const
{
    return roomFor(text, font()) + width() - textArea().width();
}

bool AmountField::beingTyped() const
{
    return hasFocus() && !isReadOnly();
}

bool AmountField::isShrunk() const
{
    return !beingTyped() && roomFor(text(), font()) > textArea().width();
}

void AmountField::paintEvent(QPaintEvent *event)
{
    if (!isShrunk()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::Text));
    WholeFigures::drawWhole(&painter, textArea(), (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                            text());
}
