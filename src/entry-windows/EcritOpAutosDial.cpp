/*
 * Asks about one account's due operations without blocking the caller. Get() checks the account's
 * month, binds m_link to the host, watches the account window for its end, then shows the dialog
 * and returns. A later OK reads the account back through m_link and calls AjouteOpAuto(), while
 * Cancel only hides. When the watched window closes or is destroyed, accountWindowGone() clears
 * the link, so the account is looked up afresh at the click and not remembered from Get().
 */
#include "entry-windows/EcritOpAutosDial.h"

#include "ledger/Account.h"
#include "ledger/AutoCatchUp.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"
#include "windows/DocumentWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

// A QPointer turns null if the dialog is deleted, so instance() would then build a new one and
// existing() would return nullptr.
QPointer<EcritOpAutosDial> g_instance;

} // namespace

EcritOpAutosDial *EcritOpAutosDial::instance()
{
    if (!g_instance)
        g_instance = new EcritOpAutosDial;
    return g_instance.data();
}

EcritOpAutosDial *EcritOpAutosDial::existing()
{
    return g_instance.data();
}

EcritOpAutosDial::EcritOpAutosDial()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("EcritOpAutosDial"));
    setWindowTitle(QString());
    setFixedSize(484, 162);
    setSizeGripEnabled(false);

    m_question = new QLabel(mDialogs::EcrireAutos(), this);
    m_question->setObjectName(QStringLiteral("STerreur"));
    m_question->setTextFormat(Qt::PlainText);
    m_question->setWordWrap(true);
    m_question->setAlignment(Qt::AlignCenter);
    m_question->setGeometry(79, 39, 354, 31);
    // 12 in the unit of the places: the question holds on one line.
    QFont questionFont = m_question->font();
    questionFont.setPixelSize(12);
    m_question->setFont(questionFont);

    m_labelCompte = new QLabel(this);
    m_labelCompte->setObjectName(QStringLiteral("LabelCompte"));
    m_labelCompte->setTextFormat(Qt::PlainText);
    m_labelCompte->setAlignment(Qt::AlignCenter);
    m_labelCompte->setGeometry(79, 71, 335, 20);

    for (QLabel *label : {m_question, m_labelCompte}) {
        QPalette palette = label->palette();
        // Without a colour group, setColor() covers the active, inactive and disabled states
        // alike, so the text stays black when another window has the focus.
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }

    m_cancel = new QPushButton(mDialogs::bAnnuler(), this);
    m_cancel->setObjectName(QStringLiteral("PushButton2"));
    m_cancel->setGeometry(288, 122, 85, 20);
    // Without this, a push button in a dialog becomes the default one when it gets the focus; OK
    // is to remain the default.
    m_cancel->setAutoDefault(false);
    m_ok = new QPushButton(routines::bOK(), this);
    m_ok->setObjectName(QStringLiteral("PushButton1"));
    m_ok->setGeometry(395, 122, 69, 20);
    m_ok->setAutoDefault(false);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &EcritOpAutosDial::PushButton1_Pressed);
    connect(m_cancel, &QPushButton::clicked, this, &EcritOpAutosDial::PushButton2_Pressed);
}

void EcritOpAutosDial::Get(AccountHost *host)
{
    Account *account = host ? host->account() : nullptr;
    QWidget *accountWindow = host ? host->accountWindow() : nullptr;
    if (!account || !accountWindow)
        return;
    // This check comes before the binding changes, so a question already shown for another account
    // stays bound and visible.
    if (!AutoCatchUp::isRealMonth(account->gDateAuto)) {
        Erreurs::ErreurStr(Erreurs::Erreur21(), accountWindow);
        return;
    }

    // Drops the watches on the previously bound window, or each call would add another pair.
    // Disconnecting an empty connection, as at the first call, does nothing.
    disconnect(m_watch);
    disconnect(m_closingWatch);
    m_link = AccountLink(host);
    m_watch = connect(accountWindow, &QObject::destroyed, this, &EcritOpAutosDial::accountWindowGone);
    // A closed account window lives on until its deletion, and an OK in
    // between would write into an account nobody can save any more.
    if (auto *window = qobject_cast<DocumentWindow *>(accountWindow)) {
        m_closingWatch = connect(window, &DocumentWindow::accountClosed, this,
                                 [this, window] { accountWindowGone(window); });
    }
    m_labelCompte->setText(accountWindow->windowTitle());

    // Modal to the account window it asks about, and to that one only: the
    // reading of the document goes on, and other accounts stay usable.
    if (isVisible())
        hide();
    // The native window must exist before it can be given a transient parent; create() makes it
    // without showing it.
    if (!windowHandle())
        create();
    if (QWindow *handle = windowHandle())
        handle->setTransientParent(accountWindow->window()->windowHandle());
    // Qt ignores a change of modality on a visible window until it is hidden and shown again,
    // hence the hide above.
    setWindowModality(Qt::WindowModal);
    placeOver(accountWindow->window());
    show();
    raise();
    activateWindow();
}

void EcritOpAutosDial::PushButton1_Pressed()
{
    hide();
    // The link may have been cleared since the question was shown; then the account is null and
    // nothing is written.
    AccountHost *bound = m_link.host();
    Account *account = bound ? bound->account() : nullptr;
    if (!account)
        return;
    // At most one alert follows: an invalid month is reported ahead of too many operations.
    const Account::CatchUpResult result = account->AjouteOpAuto();
    if (result.invalidMonth)
        Erreurs::ErreurStr(Erreurs::Erreur21(), bound->accountWindow());
    else if (result.tooManyOperations)
        Erreurs::ErreurStr(Erreurs::Erreur22(), bound->accountWindow());
}

void EcritOpAutosDial::PushButton2_Pressed()
{
    hide();
}

void EcritOpAutosDial::reject()
{
    // Escape and the window's close box answer Cancel.
    PushButton2_Pressed();
}

void EcritOpAutosDial::accountWindowGone(QObject *window)
{
    // A window announces its end before the links to it read empty.
    if (m_link.isBound() && m_link.window() != window)
        return; // bound to another account since
    // Unbinding as well as hiding means that a click still to be handled finds no account.
    m_link.clear();
    hide();
}

void EcritOpAutosDial::placeOver(QWidget *accountWindow)
{
    QRect area;
    if (accountWindow && accountWindow->isVisible())
        area = accountWindow->geometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.left() + (area.width() - width()) / 2, area.top());
}
