// The six colours of the lists. A click on a swatch opens the colour panel
// on its colour; every colour the panel then reports is stored at once, so
// that the account windows paint it at their next repaint. OK and Cancel
// leave the colours chosen.
#include "preferences-windows/Preferences.h"

#include "preferences-windows/ColourSwatch.h"
#include "settings/SettingsStore.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"

#include <QColorDialog>
#include <QSignalBlocker>

namespace {

struct ColourSetting
{
    const char *swatchName;
    QColor *setting;
    QString (*panelTitle)();
};

const ColourSetting kColourSettings[] = {
    {"RectCredit", &routines::gColorCredit, &mDialogs::ChoisirCouleurCredit},
    {"RectDebit", &routines::gColorDebit, &mDialogs::ChoisirCouleurDebit},
    {"RectPaires", &routines::gColorPaires, &mDialogs::ChoisirCouleurPaires},
    {"RectPointees", &routines::gColorPointees, &mDialogs::ChoisirCouleurPointees},
    {"RectSoldeNegatif", &routines::gColorSoldeNegatif, &mDialogs::ChoisirCouleurSoldeNegatif},
    {"RectSoldePositif", &routines::gColorSoldePositif, &mDialogs::ChoisirCouleurSoldePositif},
};

const ColourSetting *settingOf(const QString &swatchName)
{
    for (const ColourSetting &entry : kColourSettings) {
        if (swatchName == QLatin1String(entry.swatchName))
            return &entry;
    }
    return nullptr;
}

} // namespace

ColourSwatch *Preferences::swatchNamed(const QString &name) const
{
    return m_content->findChild<ColourSwatch *>(name, Qt::FindDirectChildrenOnly);
}

void Preferences::Swatch_MouseDown(const QString &swatchName)
{
    const ColourSetting *entry = settingOf(swatchName);
    if (!entry || !m_colorPicker1)
        return;
    m_typeOfColor = swatchName;
    {
        // Opening the panel on a colour is no choice of the user's.
        const QSignalBlocker blocker(m_colorPicker1);
        m_colorPicker1->setCurrentColor(*entry->setting);
    }
    m_colorPicker1->setWindowTitle(entry->panelTitle());
    const QRect window = geometry();
    m_colorPicker1->setGeometry(window.left() + window.width() + 20, window.top(), 230, 415);
    m_colorPicker1->show();
    m_colorPicker1->raise();
}

void Preferences::ColorPicker1_ColorSelected(const QColor &colour)
{
    const ColourSetting *entry = settingOf(m_typeOfColor);
    if (!entry) {
        Erreurs::ErreurStr(Erreurs::Erreur17(), this);
        return;
    }
    // The lists paint opaque colours only.
    QColor opaque = colour;
    opaque.setAlpha(255);
    *entry->setting = opaque;
    if (ColourSwatch *swatch = swatchNamed(m_typeOfColor))
        swatch->setFillColour(*entry->setting);
}

bool Preferences::closeColorPanel()
{
    if (!m_colorPicker1 || !m_colorPicker1->isVisible())
        return false;
    m_colorPicker1->close();
    return true;
}
