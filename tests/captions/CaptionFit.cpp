#include "CaptionFit.h"

#include "support/DrawnTexts.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

constexpr int kUnbounded = 100000;

// The text as drawn: "&" marks the shortcut letter, "&&" is one "&".
QString withoutMnemonics(const QString &text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i; // "&x" shows x, "&&" shows "&"
        shown += text.at(i);
    }
    return shown;
}

QString describe(QWidget *window, QWidget *control, const QString &text, const QSize &needed, const QSize &room)
{
    return QStringLiteral("%1/%2 \"%3\": needs %4 x %5, has %6 x %7")
        .arg(window->objectName(), control->objectName(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

bool fits(const QSize &needed, const QSize &room)
{
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// A plain-text label draws its text in its contents rectangle, less its
// margin and indent, wrapping at word boundaries when it is told to.
void checkLabel(QWidget *window, QLabel *label, QStringList &cut)
{
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap().isNull())
        return;
    QRect area = label->contentsRect();
    area.adjust(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QFontMetrics metrics(label->font());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        area.setWidth(area.width() - indent);

    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    const QRect bounds(0, 0, label->wordWrap() ? area.width() : kUnbounded, kUnbounded);
    const QSize needed = metrics.boundingRect(bounds, flags | Qt::AlignLeft | Qt::AlignTop, text).size();
    if (!fits(needed, area.size()))
        cut << describe(window, label, text, needed, area.size());
}

// A button draws its caption in the contents area its style gives it: a
// push button inside its frame, a check box or radio button beside its
// indicator.
void checkButton(QWidget *window, QAbstractButton *button, QStringList &cut)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement element;
    if (auto *push = qobject_cast<QPushButton *>(button)) {
        element = QStyle::SE_PushButtonContents;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
    } else if (qobject_cast<QCheckBox *>(button)) {
        element = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<QRadioButton *>(button)) {
        element = QStyle::SE_RadioButtonContents;
    } else {
        return;
    }
    QSize room = button->style()->subElementRect(element, &option, button).size();
    if (!option.icon.isNull())
        room.rwidth() -= option.iconSize.width() + 4;
    const QString shown = withoutMnemonics(button->text());
    const QSize needed =
        QFontMetrics(button->font()).boundingRect(QRect(0, 0, kUnbounded, kUnbounded), Qt::AlignLeft, shown).size();
    if (!fits(needed, room))
        cut << describe(window, button, shown, needed, room);
}

// A heading wider than its column must be drawn cut short with "…".
void checkHeader(QWidget *window, QHeaderView *header, QStringList &cut)
{
    const QAbstractItemModel *model = header->model();
    if (!model)
        return;
    const QFontMetrics metrics(header->font());
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QStringList drawn = drawnTexts(header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
            continue;
        const QString text = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        int room = header->sectionSize(section) - margin;
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
            room -= header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
        if (metrics.horizontalAdvance(text) <= room)
            continue;
        const bool elided = std::any_of(drawn.cbegin(), drawn.cend(), [&](const QString &shown) {
            return shown.endsWith(QChar(0x2026)) && text.startsWith(shown.chopped(1));
        });
        if (!elided || drawn.contains(text)) {
            cut << QStringLiteral("%1/%2 heading \"%3\": needs %4, has %5, drawn as %6")
                       .arg(window->objectName(), header->parentWidget()->objectName(), text)
                       .arg(metrics.horizontalAdvance(text))
                       .arg(room)
                       .arg(drawn.join(QLatin1Char('|')));
        }
    }
}

// Where a line edit draws its text (QLineEdit keeps it 2 and 1 pixels
// inside the style's contents area).
QRect lineEditTextArea(QLineEdit *field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return field->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, field)
        .marginsRemoved(field->textMargins())
        .adjusted(2, 1, -2, -1);
}

// An amount in a text field shows whole (in a smaller type where it is too
// wide), never cut or scrolled so that its sign or leading digits hide. A
// field that the user is typing in scrolls as it must.
void checkAmountField(QWidget *window, QLineEdit *field, QStringList &cut)
{
    static const QRegularExpression amount(QStringLiteral("^-?\\d[\\d.,'\\x{00A0}\\x{202F}]*$"));
    const QString text = field->text();
    if (!amount.match(text).hasMatch() || (field->hasFocus() && !field->isReadOnly()))
        return;
    const QRect area = lineEditTextArea(field);
    const int needed = QFontMetrics(field->font()).horizontalAdvance(text);
    if (needed <= area.width())
        return;
    const QStringList drawn = drawnTexts(field);
    if (drawn != QStringList{text}) {
        cut << QStringLiteral("%1/%2 amount \"%3\": needs %4, has %5 and is drawn as %6")
                   .arg(window->objectName(), field->objectName(), text)
                   .arg(needed)
                   .arg(area.width())
                   .arg(drawn.join(QLatin1Char('|')));
    }
}

} // namespace

QStringList cutCaptions(QWidget *window)
{
    QStringList cut;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // Controls of this window only (not of dialogs parented to it), as
        // the user sees them.
        if (control->window() != window || !control->isVisibleTo(window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(control))
            checkLabel(window, label, cut);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            checkButton(window, button, cut);
        else if (auto *header = qobject_cast<QHeaderView *>(control))
            checkHeader(window, header, cut);
        else if (auto *field = qobject_cast<QLineEdit *>(control))
            checkAmountField(window, field, cut);
    }
    return cut;
}
