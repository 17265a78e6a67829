#include "widgets/ShownItems.h"

#include "texts/ShownText.h"
#include "texts/TextCompare.h"

#include <QComboBox>

#include <algorithm>

namespace ShownItems {

namespace {

// Where a row keeps the text it shows only the beginning of.
constexpr int kWholeTextRole = Qt::UserRole + 700;

} // namespace

void add(QComboBox *menu, const QStringList &texts)
{
    const int first = menu->count();
    // Shared with the list, not copied, unless a text is long.
    QStringList shown = texts;
    QList<int> partial;
    for (int i = 0; i < shown.size(); ++i) {
        if (ShownText::isPartial(texts.at(i))) {
            shown[i] = ShownText::of(texts.at(i));
            partial.append(i);
        }
    }
    menu->addItems(shown);
    for (const int i : std::as_const(partial))
        menu->setItemData(first + i, texts.at(i), kWholeTextRole);
}

void insert(QComboBox *menu, int row, const QString &text)
{
    // Where the row goes: an index past the end appends.
    const int at = std::clamp(row, 0, menu->count());
    if (!ShownText::isPartial(text)) {
        menu->insertItem(at, text);
        return;
    }
    menu->insertItem(at, ShownText::of(text));
    menu->setItemData(at, text, kWholeTextRole);
}

QString text(const QComboBox *menu, int row)
{
    if (row < 0 || row >= menu->count())
        return QString();
    const QVariant whole = menu->itemData(row, kWholeTextRole);
    return whole.isValid() ? whole.toString() : menu->itemText(row);
}

QString current(const QComboBox *menu)
{
    return text(menu, menu->currentIndex());
}

int find(const QComboBox *menu, const QString &wanted)
{
    for (int row = 0; row < menu->count(); ++row) {
        if (text(menu, row) == wanted)
            return row;
    }
    return -1;
}

int findSame(const QComboBox *menu, const QString &wanted)
{
    for (int row = 0; row < menu->count(); ++row) {
        if (routines::sameText(text(menu, row), wanted))
            return row;
    }
    return -1;
}

} // namespace ShownItems
