// The settings store into the controls when the window opens, and back
// from the controls into the store on OK.
#include "preferences-windows/Preferences.h"

#include "widgets/AmountColumnDelegate.h"
#include "document/StoredGeometry.h"
#include "preferences-windows/ColourSwatch.h"
#include "preferences/PreferenceRules.h"
#include "preferences-windows/ReorderableList.h"
#include "preferences/TextRowsModel.h"
#include "settings/SettingsStore.h"
#include "sounds/Sounds.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"
#include "widgets/HeldText.h"
#include "widgets/ScreenFit.h"
#include "widgets/ShownItems.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using PreferenceRules::ListPosition;

namespace {

// The entries in use of a list of the store: never more than it holds.
QList<QStringList> rowsOf(const QStringList &entries, int count)
{
    const int used = int(qBound(qsizetype(0), qsizetype(count), entries.size()));
    QList<QStringList> rows;
    for (int i = 0; i < used; ++i)
        rows << QStringList{entries.at(i)};
    return rows;
}

// A list of the store takes the rows in their order, with one spare entry.
void storeList(QStringList &entries, int &count, const QStringList &rows)
{
    count = int(rows.size());
    entries = rows;
    entries.resize(rows.size() + 1);
}

void fillPopup(QComboBox *popup, const QStringList &rows)
{
    // A null text when no row is chosen.
    const QString chosen = ShownItems::current(popup);
    const QSignalBlocker blocker(popup);
    popup->clear();
    // The blank first row stands for "none".
    popup->addItem(QStringLiteral(" "));
    ShownItems::add(popup, rows);
    // A choice made before stays when its row is still there, so that a
    // look at another tab does not empty the preset being edited.
    popup->setCurrentIndex(chosen.isNull() ? -1 : ShownItems::find(popup, chosen));
}

} // namespace

void Preferences::Event_Opening()
{
    // Amounts line up on their decimals, 20 pixels short of the column's edge.
    auto *amounts = new AmountColumnDelegate(m_listLibelles);
    for (const int column : {PreferenceRules::Debit, PreferenceRules::Credit}) {
        m_libelles->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        m_listLibelles->setItemDelegateForColumn(column, amounts);
    }
    loadLists();
    for (QPushButton *button : {m_butTypeNew, m_butTypeModif, m_butTypeDel, m_butLibNew, m_butLibModif, m_butLibDel,
                                m_butCatNew, m_butCatModif, m_butCatDel})
        button->setEnabled(false);
    loadColours();
    loadOptions();
    rebuildDescriptionPopups();
    loadSounds();
    placeWindow();
    m_opened = shown();
}

Preferences::Shown Preferences::shown() const
{
    Shown now;
    now.lists = pendingLists();
    for (const QAbstractButton *box : std::initializer_list<const QAbstractButton *>{
             m_cbSaisieDateJour, m_cbSaveAuto, m_cbLignesHori, m_cbLignesVerti, m_cbNoPrintColor, m_cbRepereDateJour,
             m_rbDebutListe, m_rbNonPointee, m_rbFinListe, m_rbDateJour})
        now.boxes << box->isChecked();
    for (const ColourSwatch *swatch :
         {m_rectCredit, m_rectDebit, m_rectPaires, m_rectPointees, m_rectSoldeNegatif, m_rectSoldePositif})
        now.colours << swatch->fillColour();
    return now;
}

bool Preferences::hasUnconfirmedChange() const
{
    return shown() != m_opened;
}

void Preferences::loadLists()
{
    m_categories->setRows(rowsOf(routines::ListeCategories, routines::NbCategories));
    m_types->setRows(rowsOf(routines::ListeNature, routines::nbNature));
    QList<QStringList> presets;
    for (const QStringList &record : rowsOf(routines::ListeLibelles, routines::NbLibelles))
        presets << PreferenceRules::recordToRow(record.first());
    m_libelles->setRows(presets);
    updateChequeButton();
}

void Preferences::loadColours()
{
    m_rectCredit->setFillColour(routines::gColorCredit);
    m_rectDebit->setFillColour(routines::gColorDebit);
    m_rectPaires->setFillColour(routines::gColorPaires);
    m_rectPointees->setFillColour(routines::gColorPointees);
    m_rectSoldeNegatif->setFillColour(routines::gColorSoldeNegatif);
    m_rectSoldePositif->setFillColour(routines::gColorSoldePositif);
}

void Preferences::loadOptions()
{
    switch (PreferenceRules::listPositionOf(routines::gDebutOrFin)) {
    case ListPosition::Start:
        m_rbDebutListe->setChecked(true);
        break;
    case ListPosition::FirstUnpointed:
        m_rbNonPointee->setChecked(true);
        break;
    case ListPosition::Today:
        m_rbDateJour->setChecked(true);
        break;
    case ListPosition::End:
        m_rbFinListe->setChecked(true);
        break;
    }
    m_cbSaisieDateJour->setChecked(routines::gSaisieDateJour);
    m_cbRepereDateJour->setChecked(routines::gRepereDateJour);
    m_cbSaveAuto->setChecked(routines::gSauvegardeAuto);
    m_cbLignesHori->setChecked(routines::gLignesHori);
    m_cbLignesVerti->setChecked(routines::gLignesVerti);
    m_cbNoPrintColor->setChecked(routines::gNoPrintColor);
}

void Preferences::loadSounds()
{
    // Loaded once, when the window opens: OK stores what the choosers
    // show, so they hold the stored sounds before anything can be pressed,
    // and a choice stays until OK or Cancel, whatever tab is looked at.
    m_pInitialisation = true;
    m_shownSounds.clear();
    for (int slot = 0; slot < m_son.size(); ++slot) {
        m_son.at(slot)->setCurrentIndex(PreferenceRules::soundRowOf(routines::gSonorisation.value(slot)));
        m_shownSounds << m_son.at(slot)->currentIndex();
    }
    m_heldMusique->setText(routines::gSonorisation.value(routines::SoundStartupMusic));
    m_pInitialisation = false;
}

void Preferences::placeWindow()
{
    if (layout())
        layout()->activate();
    // The preferences keep the place; the window's size is its own.
    ScreenFit::place(this, {StoredGeometry::keptRect(routines::gPrefsLeft, routines::gPrefsTop, width(), height()), 0,
                            [](const QRect &place) {
                                routines::gPrefsTop = place.top();
                                routines::gPrefsLeft = place.left();
                            }});
}

void Preferences::TabPanel1_PanelChanged()
{
    rebuildDescriptionPopups();
}

void Preferences::rebuildDescriptionPopups()
{
    fillPopup(m_menuCategories, m_categories->firstColumn());
    fillPopup(m_menuTypes, m_types->firstColumn());
}

PreferencesFile::Lists Preferences::pendingLists() const
{
    PreferencesFile::Lists lists;
    lists.categories = m_categories->firstColumn();
    lists.types = m_types->firstColumn();
    for (int row = 0; row < m_libelles->rowCount(); ++row)
        lists.presets << PreferenceRules::rowToRecord(m_libelles->row(row));
    for (const QComboBox *son : m_son)
        lists.sounds << son->currentText();
    lists.sounds << m_heldMusique->text();
    return lists;
}

bool Preferences::fitsWith(const std::function<void(PreferencesFile::Lists &)> &change)
{
    // Written in full, as the program would write it: the bound is on the
    // file, comments included.
    PreferencesFile::Lists lists = pendingLists();
    change(lists);
    if (PreferencesFile::fitsTheBound(PreferencesFile::writeWith(lists).size()))
        return true;
    Erreurs::ErreurStr(Erreurs::PreferencesTooLarge().arg(PreferencesFile::boundText()), this);
    return false;
}

void Preferences::ButtonOK_Pressed()
{
    const QStringList types = m_types->firstColumn();
    storeList(routines::ListeNature, routines::nbNature, types);
    storeList(routines::ListeCategories, routines::NbCategories, m_categories->firstColumn());
    QStringList presets;
    for (int row = 0; row < m_libelles->rowCount(); ++row)
        presets << PreferenceRules::rowToRecord(m_libelles->row(row));
    storeList(routines::ListeLibelles, routines::NbLibelles, presets);
    // Cheque numbers are managed exactly while the stored types hold the
    // cheque type.
    routines::gPrefCheque = PreferenceRules::chequeFlagOf(types);

    ListPosition position = ListPosition::End;
    if (m_rbDebutListe->isChecked())
        position = ListPosition::Start;
    else if (m_rbNonPointee->isChecked())
        position = ListPosition::FirstUnpointed;
    else if (m_rbDateJour->isChecked())
        position = ListPosition::Today;
    routines::gDebutOrFin = PreferenceRules::storedListPosition(position);

    routines::gSaisieDateJour = m_cbSaisieDateJour->isChecked();
    routines::gSauvegardeAuto = m_cbSaveAuto->isChecked();
    routines::gLignesHori = m_cbLignesHori->isChecked();
    routines::gLignesVerti = m_cbLignesVerti->isChecked();
    routines::gNoPrintColor = m_cbNoPrintColor->isChecked();
    routines::gRepereDateJour = m_cbRepereDateJour->isChecked();

    if (routines::gSonorisation.size() < 7)
        routines::gSonorisation.resize(7);
    for (int slot = 0; slot < m_son.size(); ++slot)
        routines::gSonorisation[slot] = m_son.at(slot)->currentText();
    routines::gSonorisation[routines::SoundStartupMusic] = m_heldMusique->text();

    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundEntryValidated));
    closeColorPanel();
    close();
}
