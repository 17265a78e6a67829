#include "entry-windows/SaveChanges.h"

#include "settings/SettingsStore.h"
#include "sounds/Sounds.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

QPointer<SaveChanges> g_instance;

constexpr int kWidth = 418;
// The question alone: its buttons, 20 high, at 80, and 42 under them.
constexpr int kButtonsTop = 80;
constexpr int kBelowButtons = 62;
// Why the save failed: under the question, as wide as the room beside the
// icon; a path of any length is cut at this height rather than push the
// buttons off the screen.
constexpr QRect kWhyBox(70, 52, 335, 0);
constexpr int kMostWhyHeight = 240;

} // namespace

SaveChanges *SaveChanges::instance()
{
    if (!g_instance)
        g_instance = new SaveChanges;
    return g_instance.data();
}

SaveChanges *SaveChanges::existing()
{
    return g_instance.data();
}

SaveChanges::SaveChanges() : ConfirmationDialog("SaveChanges", QSize(kWidth, kButtonsTop + kBelowButtons))
{
    addQuestion(mDialogs::efEnregistrerModif(), QRect(70, 20, 303, 30));
    m_whyNotSaved = addQuestion(QString(), kWhyBox);
    m_whyNotSaved->setObjectName(QStringLiteral("WhyNotSaved"));
    m_whyNotSaved->hide();
    QPushButton *save = addButton("Save", mDialogs::bEnregistrer(), QRect(287, kButtonsTop, 105, 20),
                                  QStringLiteral("Save"));
    m_buttons << save
              << addButton("Cancel", mDialogs::bAnnuler(), QRect(154, kButtonsTop, 121, 20), QStringLiteral("Cancel"));
    addCautionIcon();
    m_buttons << addButton("NoSave", mDialogs::bNePasEnregistrer(), QRect(13, kButtonsTop, 135, 20),
                           QStringLiteral("NoSave"));
    save->setDefault(true);
    // The opening of the dialog sounds the alert once, when it is created.
    Erreurs::JoueSon(routines::gSonorisation.value(routines::SoundAlert));
}

void SaveChanges::setWhyNotSaved(const QString &whyNotSaved)
{
    int buttonsTop = kButtonsTop;
    if (whyNotSaved.isEmpty()) {
        m_whyNotSaved->clear();
        m_whyNotSaved->hide();
    } else {
        m_whyNotSaved->setText(wrappablePath(whyNotSaved));
        const int height = std::min(m_whyNotSaved->heightForWidth(kWhyBox.width()), kMostWhyHeight);
        m_whyNotSaved->setGeometry(kWhyBox.adjusted(0, 0, 0, height));
        m_whyNotSaved->show();
        buttonsTop = std::max(kButtonsTop, kWhyBox.top() + height + 14);
    }
    for (QPushButton *button : std::as_const(m_buttons))
        button->move(button->x(), buttonsTop);
    setFixedSize(kWidth, buttonsTop + kBelowButtons);
}

QString SaveChanges::ask(QWidget *parent, const QString &whyNotSaved)
{
    setWhyNotSaved(whyNotSaved);
    // The alert of that very failure, left up by an earlier save, would
    // only say it again beside the question.
    if (ErreurWindow *alert = ErreurWindow::instance();
        alert && alert->isVisible() && !whyNotSaved.isEmpty() && alert->message() == whyNotSaved)
        alert->hide();
    const QString answer = ConfirmationDialog::ask(parent);
    setWhyNotSaved(QString());
    return answer;
}
