#pragma once

#include "entry/EntryRules.h"

#include <QString>

#include <optional>

class HeldText;
class QComboBox;
class QLineEdit;

// The part of an operation that the entry window and the dialogs of the
// automatic operations ask for alike: the type, category and preset menus,
// the description and the two amounts, and (where a window has them) the
// cheque number and the reconciliation mark. Each window makes, places and
// wires its own controls and hands them to the form once they exist; the
// form fills the menus, loads and reads the texts and applies a preset the
// same way for every window. It owns no control.
class EntryForm
{
public:
    EntryForm() = default;
    EntryForm(const EntryForm &) = delete;
    EntryForm &operator=(const EntryForm &) = delete;

    // The whole texts that the fields stand for: a text loaded from the
    // ledger, a list or a preset that is longer than the user may type is
    // shown in part and held whole (HeldText). A window without a cheque or
    // a mark field has an empty cheque number or mark.
    QString descriptionText() const;
    QString debitText() const;
    QString creditText() const;
    QString chequeText() const;
    QString markText() const;

    // Choose the first row of the menu equal to the text (letter case
    // aside), or none. The menus show the settings as they stood when
    // filled, while the preferences may change the lists meanwhile: a text
    // is looked up among the menu's own rows, never by its place in the
    // current settings.
    void SelType(const QString &text);
    void SelCategorie(const QString &text);

protected:
    ~EntryForm() = default;

    struct Controls
    {
        QComboBox *type = nullptr;
        QComboBox *category = nullptr;
        QComboBox *presets = nullptr;
        QLineEdit *description = nullptr;
        QLineEdit *debit = nullptr;
        QLineEdit *credit = nullptr;
    };
    // Takes the controls, once made. What the user types into the text
    // fields is held to the length of a text that comes in; longer texts
    // are shown in part and kept.
    void setUpForm(const Controls &controls);
    void holdCheque(QLineEdit *field);
    void holdMark(QLineEdit *field);

    // The type, category and preset menus again from the settings, none of
    // their rows chosen; no handler hears of the filling.
    void fillMenus();

    // The texts of an operation, the description seen from its beginning.
    void showTexts(const QString &description, const QString &category, const QString &debit,
                   const QString &credit);
    void setDescriptionText(const QString &text);
    void setChequeText(const QString &text);
    void setMarkText(const QString &text);

    // The preset that a row of the preset menu names, also when the
    // preferences have moved it since the menu was filled; none for no row
    // or when it is gone.
    std::optional<EntryRules::Preset> presetOfRow(int row) const;
    // Fills the description, category and type from the preset, and each
    // amount where told to: the windows differ in which amounts they keep.
    void applyPreset(const EntryRules::Preset &preset, bool fillDebit, bool fillCredit);

private:
    QComboBox *m_typeMenu = nullptr;
    QComboBox *m_categoryMenu = nullptr;
    QComboBox *m_presetMenu = nullptr;
    QLineEdit *m_descriptionField = nullptr;
    HeldText *m_description = nullptr;
    HeldText *m_debit = nullptr;
    HeldText *m_credit = nullptr;
    HeldText *m_cheque = nullptr;
    HeldText *m_mark = nullptr;
};
