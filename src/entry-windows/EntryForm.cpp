/*
 * Gives several windows one way to fill, load and read the same set of controls. A window first
 * passes its controls to setUpForm(), and holdCheque() or holdMark() if it has those fields; the
 * other methods then work through the stored pointers. Texts pass through HeldText in both
 * directions, and menu choices are made by looking up a row's text.
 */
#include "entry-windows/EntryForm.h"

#include "settings/SettingsStore.h"
#include "texts/Limits.h"
#include "widgets/HeldText.h"
#include "widgets/ShownItems.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Entries 0 to count - 1 of a settings list.
QStringList firstEntries(const QStringList &list, int count)
{
    // The count is clamped at both ends: 5 for a list of 3 gives 3 entries, and -1 gives none,
    // where mid() would take -1 as everything to the end.
    return list.mid(0, qMin<qsizetype>(qMax(count, 0), list.size()));
}

// A combo box selects its first row by itself when filled; the menu starts
// with no row chosen.
void fill(QComboBox *menu, const QStringList &rows)
{
    // Clearing and adding rows can each change the current index. With signals blocked until the
    // function returns, no handler mistakes that for a choice by the user.
    const QSignalBlocker blocker(menu);
    menu->clear();
    ShownItems::add(menu, rows);
    menu->setCurrentIndex(-1);
}

HeldText *hold(QLineEdit *field)
{
    // The line edit would cut a longer text set on it directly, so longer texts must go in through
    // the HeldText.
    field->setMaxLength(int(Limits::kMaximumInputLength));
    return new HeldText(field);
}

QString textOf(const HeldText *held)
{
    // Once setUpForm() has run, only the cheque and the mark can still be null here.
    return held ? held->text() : QString();
}

} // namespace

void EntryForm::setUpForm(const Controls &controls)
{
    // Must run before the menus or texts are used: apart from the cheque and mark setters, the
    // methods that write use these pointers unchecked.
    m_typeMenu = controls.type;
    m_categoryMenu = controls.category;
    m_presetMenu = controls.presets;
    m_descriptionField = controls.description;
    m_description = hold(controls.description);
    m_debit = hold(controls.debit);
    m_credit = hold(controls.credit);
}

void EntryForm::holdCheque(QLineEdit *field)
{
    m_cheque = hold(field);
}

void EntryForm::holdMark(QLineEdit *field)
{
    m_mark = hold(field);
}

QString EntryForm::descriptionText() const
{
    return textOf(m_description);
}

QString EntryForm::debitText() const
{
    return textOf(m_debit);
}

QString EntryForm::creditText() const
{
    return textOf(m_credit);
}

QString EntryForm::chequeText() const
{
    return textOf(m_cheque);
}

QString EntryForm::markText() const
{
    return textOf(m_mark);
}

void EntryForm::setDescriptionText(const QString &text)
{
    m_description->setText(text);
}

void EntryForm::setChequeText(const QString &text)
{
    if (m_cheque)
        m_cheque->setText(text);
}

void EntryForm::setMarkText(const QString &text)
{
    if (m_mark)
        m_mark->setText(text);
}

void EntryForm::SelType(const QString &text)
{
    m_typeMenu->setCurrentIndex(ShownItems::findSame(m_typeMenu, text));
}

void EntryForm::SelCategorie(const QString &text)
{
    m_categoryMenu->setCurrentIndex(ShownItems::findSame(m_categoryMenu, text));
}

void EntryForm::fillMenus()
{
    fill(m_categoryMenu, firstEntries(routines::ListeCategories, routines::NbCategories));
    QStringList descriptions;
    // Rows keep the order of the settings list, one for each preset, so a row number still leads
    // to its preset while the list is unchanged.
    for (const QString &preset : firstEntries(routines::ListeLibelles, routines::NbLibelles))
        descriptions.append(EntryRules::presetDescription(preset));
    fill(m_presetMenu, descriptions);
    fill(m_typeMenu, firstEntries(routines::ListeNature, routines::nbNature));
}

void EntryForm::showTexts(const QString &description, const QString &category, const QString &debit,
                          const QString &credit)
{
    m_description->setText(description);
    // setText() leaves the cursor at the end, which would scroll a long description to its tail.
    m_descriptionField->setCursorPosition(0);
    SelCategorie(category);
    m_debit->setText(debit);
    m_credit->setText(credit);
}

std::optional<EntryRules::Preset> EntryForm::presetOfRow(int row) const
{
    // Both the row number and the text it shows are passed, as the number alone may point at
    // another preset once the settings have changed.
    return EntryRules::presetForRow(row, ShownItems::text(m_presetMenu, row), routines::ListeLibelles,
                                    routines::NbLibelles);
}

void EntryForm::applyPreset(const EntryRules::Preset &preset, bool fillDebit, bool fillCredit)
{
    m_description->setText(preset.description);
    m_descriptionField->setCursorPosition(0);
    SelCategorie(preset.category);
    SelType(preset.type);
    // An empty preset amount also overwrites the field; only a false flag keeps what is there.
    if (fillDebit)
        m_debit->setText(preset.debit);
    if (fillCredit)
        m_credit->setText(preset.credit);
}
